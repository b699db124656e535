// How planhost's process keeps the memory the add-on frees.
#pragma once

namespace planhost {

// The memory freed stays with the process for the next allocations, as a
// CAD host's own memory manager keeps its pools: by default glibc hands a
// large freed block, and the free top of its heap, back to the system at
// once, and the next estimate faults every page of it in again (a quarter
// of a large take-off's time). Set once for the process; the first host
// made sets it.
void KeepFreedMemory();

}  // namespace planhost

#include "MemoryPolicy.h"

// Any C library header tells whether this is glibc.
#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace planhost {

namespace {

// Blocks up to this size come from the heap, not mapped one by one ...
constexpr int kMappedFrom = 32 << 20;
// ... and this much free heap top stays with the process.
constexpr int kKeptTop = 64 << 20;

}  // namespace

void KeepFreedMemory() {
#if defined(__GLIBC__)
    static const bool set = mallopt(M_MMAP_THRESHOLD, kMappedFrom) == 1 && mallopt(M_TRIM_THRESHOLD, kKeptTop) == 1;
    (void)set;
#endif
}

}  // namespace planhost

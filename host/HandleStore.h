// The host's memory handles. Every handle the add-on gets is a block owned
// here; a pointer that is not a live handle is refused instead of followed,
// so a double free or a stray pointer from the add-on cannot corrupt memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostApi.h"

namespace planhost {

class HandleStore {
public:
    HandleStore() = default;
    HandleStore(const HandleStore&) = delete;
    HandleStore& operator=(const HandleStore&) = delete;

    // A cleared block; null when the size is beyond what the host hands out.
    // A block's data stays where it is while other blocks come and go; only
    // Resize moves it.
    ApiHandle New(size_t size) { return NewStartingWith(nullptr, 0, size); }
    ApiHandle NewFrom(const void* data, size_t size) { return NewStartingWith(data, size, size); }
    // A block of size bytes that starts with the first data_size bytes of
    // data (no more than fit) and is cleared after them.
    ApiHandle NewStartingWith(const void* data, size_t data_size, size_t size);
    ApiErr Resize(ApiHandle handle, size_t size);
    size_t Size(ApiHandle handle) const;
    void* Data(ApiHandle handle) const;
    // Frees a live handle; false for anything else (null included).
    bool Free(ApiHandle handle);

    bool IsLive(ApiHandle handle) const;
    size_t LiveCount() const { return m_live; }
    // A handle freed twice or never handed out: counted for the transcript.
    size_t StrayFrees() const { return m_stray_frees; }
    void FreeAll();

    // The block's bytes as a string (for texts); empty for a dead handle.
    std::string Bytes(ApiHandle handle) const;

private:
    // Blocks live in slots that are used again once freed; a handle names
    // its slot and the slot's use, so a handle is never handed out twice
    // and a stale one finds its slot in another use. A freed slot keeps a
    // small buffer for the next block that fits in it: the memos the add-on
    // reads one after another take the same few buffers in turn.
    struct Slot {
        std::unique_ptr<unsigned char[]> bytes;
        size_t size = 0;
        size_t capacity = 0;
        uint32_t use = 0;
        bool live = false;
    };
    Slot* Find(ApiHandle handle) const;
    void Release(Slot& slot);

    mutable std::vector<Slot> m_slots;
    std::vector<uint32_t> m_free_slots;
    size_t m_live = 0;
    size_t m_kept_bytes = 0;
    size_t m_stray_frees = 0;
};

}  // namespace planhost

// The host's memory handles. Every handle the add-on gets is a block owned
// here; a pointer that is not a live handle is refused instead of followed,
// so a double free or a stray pointer from the add-on cannot corrupt memory.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "HostApi.h"

namespace planhost {

class HandleStore {
public:
    HandleStore() = default;
    HandleStore(const HandleStore&) = delete;
    HandleStore& operator=(const HandleStore&) = delete;

    // A cleared block; null when the size is beyond what the host hands out.
    ApiHandle New(size_t size);
    ApiHandle NewFrom(const void* data, size_t size);
    ApiErr Resize(ApiHandle handle, size_t size);
    size_t Size(ApiHandle handle) const;
    void* Data(ApiHandle handle) const;
    // Frees a live handle; false for anything else (null included).
    bool Free(ApiHandle handle);

    bool IsLive(ApiHandle handle) const;
    size_t LiveCount() const { return m_blocks.size(); }
    // A handle freed twice or never handed out: counted for the transcript.
    size_t StrayFrees() const { return m_stray_frees; }
    void FreeAll();

    // The block's bytes as a string (for texts); empty for a dead handle.
    std::string Bytes(ApiHandle handle) const;

private:
    struct Block {
        std::unique_ptr<unsigned char[]> bytes;
        size_t size = 0;
    };
    const Block* Find(ApiHandle handle) const;

    std::unordered_map<ApiHandle, Block> m_blocks;
    size_t m_next_key = 1;
    size_t m_stray_frees = 0;
};

}  // namespace planhost

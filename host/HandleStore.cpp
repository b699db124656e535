#include "HandleStore.h"

#include <cstdint>
#include <cstring>

namespace planhost {

namespace {

// Large enough for any plan; a request beyond it is an add-on fault.
constexpr size_t kMaxHandleSize = size_t(1) << 30;
constexpr uintptr_t kHandleKeyBase = uintptr_t(0x48560000) << 16;

}  // namespace

ApiHandle HandleStore::New(size_t size) {
    if (size > kMaxHandleSize) return nullptr;
    Block block;
    // At least one byte, so that the data pointer is never null.
    block.bytes.reset(new unsigned char[size == 0 ? 1 : size]());
    block.size = size;
    // Keys are never reused, so a stale handle is recognised as such even
    // after its memory went to a new block. The add-on never dereferences
    // a handle; it asks for the data pointer.
    ApiHandle key = reinterpret_cast<ApiHandle>(kHandleKeyBase + (m_next_key++ << 4));
    m_blocks.emplace(key, std::move(block));
    return key;
}

ApiHandle HandleStore::NewFrom(const void* data, size_t size) {
    ApiHandle handle = New(size);
    if (handle != nullptr && size > 0) std::memcpy(Data(handle), data, size);
    return handle;
}

const HandleStore::Block* HandleStore::Find(ApiHandle handle) const {
    auto it = m_blocks.find(handle);
    return it == m_blocks.end() ? nullptr : &it->second;
}

ApiErr HandleStore::Resize(ApiHandle handle, size_t size) {
    auto it = m_blocks.find(handle);
    if (it == m_blocks.end()) return API_ERR_BADPARS;
    if (size > kMaxHandleSize) return API_ERR_MEMFULL;
    Block& block = it->second;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[size == 0 ? 1 : size]());
    std::memcpy(bytes.get(), block.bytes.get(), block.size < size ? block.size : size);
    // The handle stays the same key while its data moves, as real handles do.
    block.bytes = std::move(bytes);
    block.size = size;
    return API_OK;
}

size_t HandleStore::Size(ApiHandle handle) const {
    const Block* block = Find(handle);
    return block == nullptr ? 0 : block->size;
}

void* HandleStore::Data(ApiHandle handle) const {
    const Block* block = Find(handle);
    return block == nullptr ? nullptr : block->bytes.get();
}

bool HandleStore::Free(ApiHandle handle) {
    if (handle == nullptr) return false;
    if (m_blocks.erase(handle) == 0) {
        ++m_stray_frees;
        return false;
    }
    return true;
}

bool HandleStore::IsLive(ApiHandle handle) const { return Find(handle) != nullptr; }

void HandleStore::FreeAll() { m_blocks.clear(); }

std::string HandleStore::Bytes(ApiHandle handle) const {
    const Block* block = Find(handle);
    if (block == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(block->bytes.get()), block->size);
}

}  // namespace planhost

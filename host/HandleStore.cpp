#include "HandleStore.h"

#include <algorithm>
#include <cstring>

namespace planhost {

namespace {

// Large enough for any plan; a request beyond it is an add-on fault.
constexpr size_t kMaxHandleSize = size_t(1) << 30;
// A handle is this base plus its slot and its slot's use, in steps of 16
// (never a pointer the add-on could mistake for data).
constexpr uintptr_t kHandleKeyBase = uintptr_t(0x48560000) << 16;
constexpr int kSlotBits = 24;
constexpr uint32_t kMaxSlots = uint32_t(1) << kSlotBits;
// A slot whose uses ran out is never used again.
constexpr uint32_t kLastUse = UINT32_MAX;
// Freed buffers are kept up to this size each and this much in all.
constexpr size_t kKeptBuffer = size_t(64) << 10;
constexpr size_t kKeptInAll = size_t(4) << 20;

static_assert(sizeof(uintptr_t) >= 8, "a handle holds its slot and the slot's use");

ApiHandle KeyOf(uint32_t slot, uint32_t use) {
    return reinterpret_cast<ApiHandle>(kHandleKeyBase +
                                       (((uintptr_t(use) << kSlotBits) | uintptr_t(slot)) << 4));
}

}  // namespace

ApiHandle HandleStore::NewStartingWith(const void* data, size_t data_size, size_t size) {
    if (size > kMaxHandleSize) return nullptr;
    uint32_t index;
    if (!m_free_slots.empty()) {
        index = m_free_slots.back();
        m_free_slots.pop_back();
    } else {
        if (m_slots.size() >= kMaxSlots) return nullptr;
        index = uint32_t(m_slots.size());
        m_slots.emplace_back();
    }
    Slot& slot = m_slots[index];
    // At least one byte, so that the data pointer is never null.
    const size_t bytes = size == 0 ? 1 : size;
    m_kept_bytes -= slot.capacity;
    if (slot.capacity < bytes) {
        slot.bytes.reset(new unsigned char[bytes]);
        slot.capacity = bytes;
    }
    // Each byte is written once: a block of array cells is mostly copied.
    const size_t copied = data == nullptr ? 0 : std::min(data_size, size);
    if (copied > 0) std::memcpy(slot.bytes.get(), data, copied);
    std::memset(slot.bytes.get() + copied, 0, bytes - copied);
    slot.size = size;
    slot.live = true;
    ++slot.use;
    ++m_live;
    // The add-on never dereferences a handle; it asks for the data pointer.
    return KeyOf(index, slot.use);
}

HandleStore::Slot* HandleStore::Find(ApiHandle handle) const {
    const uintptr_t key = reinterpret_cast<uintptr_t>(handle);
    if (key < kHandleKeyBase || (key - kHandleKeyBase) % 16 != 0) return nullptr;
    const uintptr_t named = (key - kHandleKeyBase) >> 4;
    const uintptr_t index = named & (kMaxSlots - 1);
    const uintptr_t use = named >> kSlotBits;
    if (index >= m_slots.size()) return nullptr;
    Slot& slot = m_slots[index];
    return slot.live && slot.use == use ? &slot : nullptr;
}

ApiErr HandleStore::Resize(ApiHandle handle, size_t size) {
    Slot* slot = Find(handle);
    if (slot == nullptr) return API_ERR_BADPARS;
    if (size > kMaxHandleSize) return API_ERR_MEMFULL;
    const size_t bytes = size == 0 ? 1 : size;
    std::unique_ptr<unsigned char[]> moved(new unsigned char[bytes]());
    std::memcpy(moved.get(), slot->bytes.get(), std::min(slot->size, size));
    // The handle stays the same key while its data moves, as real handles do.
    slot->bytes = std::move(moved);
    slot->size = size;
    slot->capacity = bytes;
    return API_OK;
}

size_t HandleStore::Size(ApiHandle handle) const {
    const Slot* slot = Find(handle);
    return slot == nullptr ? 0 : slot->size;
}

void* HandleStore::Data(ApiHandle handle) const {
    const Slot* slot = Find(handle);
    return slot == nullptr ? nullptr : slot->bytes.get();
}

void HandleStore::Release(Slot& slot) {
    slot.live = false;
    --m_live;
    if (slot.capacity > kKeptBuffer || m_kept_bytes + slot.capacity > kKeptInAll) {
        slot.bytes.reset();
        slot.capacity = 0;
    }
    m_kept_bytes += slot.capacity;
    if (slot.use != kLastUse) m_free_slots.push_back(uint32_t(&slot - m_slots.data()));
}

bool HandleStore::Free(ApiHandle handle) {
    if (handle == nullptr) return false;
    Slot* slot = Find(handle);
    if (slot == nullptr) {
        ++m_stray_frees;
        return false;
    }
    Release(*slot);
    return true;
}

bool HandleStore::IsLive(ApiHandle handle) const { return Find(handle) != nullptr; }

void HandleStore::FreeAll() {
    // Backwards, so that the first slots are the first used again.
    for (size_t i = m_slots.size(); i-- > 0;) {
        if (m_slots[i].live) Release(m_slots[i]);
    }
}

std::string HandleStore::Bytes(ApiHandle handle) const {
    const Slot* slot = Find(handle);
    if (slot == nullptr) return std::string();
    return std::string(reinterpret_cast<const char*>(slot->bytes.get()), slot->size);
}

}  // namespace planhost

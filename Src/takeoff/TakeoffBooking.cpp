// Booking quantities on the rows of the product master, and looking rows and
// bookings up by their four keys.
#include <cstring>

#include "Hollvik/Hollvik.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kNoMasterRowMessage = "検索パラ-メータが不正です。";
// The largest size_t value, so a miss cannot be mistaken for row 0.
constexpr size_t kNoRow = static_cast<size_t>(-1);

// Scans from the front and returns the first match; if two rows share all four keys, the later one
// is never found.
size_t FindMasterRow(const std::vector<MasterRecord>& master, int line, int color, int item, int size) {
    for (size_t i = 0; i < master.size(); ++i) {
        const MasterRecord& row = master[i];
        if (row.line == line && row.color == color && row.item == item && row.size == size) return i;
    }
    return kNoRow;
}

// The sums are 32-bit and not guarded against overflow; they wrap instead
// of leaving the result undefined.
int32_t Wrapped(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

}  // namespace

// A zero quantity returns before the lookup, so it gives no warning. Negative quantities reduce a
// booking, and an entry that reaches zero stays in the map.
bool Hollvik::AddTakeoff(int line, int color, int item, int size, int32_t qty) {
    if (qty == 0) return false;

    size_t index = FindMasterRow(m_master, line, color, item, size);
    if (index == kNoRow) {
        ShowWarning(kNoMasterRowMessage);
        return false;
    }

    const MasterRecord& row = m_master[index];
    // Widening first keeps the product exact until Wrapped cuts it: 50000 * 50000 = 2500000000
    // becomes -1794967296.
    int32_t amount = Wrapped(int64_t(row.price) * qty);
    // The key is a position, so reordering m_master would attach existing bookings to other
    // products.
    auto entry = m_takeoff.find(index);
    if (entry == m_takeoff.end()) {
        TakeoffRow booked;
        std::memcpy(booked.name, row.name, sizeof booked.name);
        // Ends the name even if the master's array is full.
        booked.name[sizeof booked.name - 1] = '\0';
        booked.unit_price = row.price;
        booked.qty = qty;
        booked.amount = amount;
        m_takeoff.emplace(index, booked);
    } else {
        entry->second.qty = Wrapped(int64_t(entry->second.qty) + qty);
        entry->second.amount = Wrapped(int64_t(entry->second.amount) + amount);
    }
    return true;
}

// On failure this warns and leaves *out unchanged.
bool Hollvik::FindMaster(int line, int color, int item, int size, MasterRecord* out) {
    size_t index = FindMasterRow(m_master, line, color, item, size);
    if (index == kNoRow) {
        ShowWarning(kNoMasterRowMessage);
        return false;
    }
    if (out != nullptr) *out = m_master[index];
    return true;
}

// Clears *out first, so a false result leaves an empty row. Unlike FindMaster it shows no warning,
// and false covers both an unknown product and one without bookings.
bool Hollvik::GetTakeoff(int line, int color, int item, int size, TakeoffRow* out) {
    if (out != nullptr) *out = TakeoffRow{};
    size_t index = FindMasterRow(m_master, line, color, item, size);
    if (index == kNoRow) return false;
    auto entry = m_takeoff.find(index);
    if (entry == m_takeoff.end()) return false;
    if (out != nullptr) *out = entry->second;
    return true;
}

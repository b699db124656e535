#include "JsonNumber.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

namespace planhost {

namespace {

// Whole numbers below this have as many digits before the point as
// nlohmann::json writes without an exponent, and are exact doubles.
constexpr double kPlainWholeLimit = 1e15;

// The slot of a number is the top bits of a hash of its bits.
constexpr int kRecentSlotBits = 12;
constexpr size_t kRecentSlots = size_t(1) << kRecentSlotBits;

}  // namespace

char* WriteJsonNumber(char* out, double value) {
    if (!std::isfinite(value)) {
        std::memcpy(out, "null", 4);
        return out + 4;
    }
    // Whole numbers (counts, flags, most of a plan's zeros and ones) are their
    // digits and ".0"; the general shortest-form search is for the rest.
    const double magnitude = std::fabs(value);
    if (magnitude < kPlainWholeLimit && magnitude == std::trunc(magnitude)) {
        if (std::signbit(value)) *out++ = '-';
        out = std::to_chars(out, out + kJsonNumberRoom, static_cast<long long>(magnitude)).ptr;
        *out++ = '.';
        *out++ = '0';
        return out;
    }
    return nlohmann::detail::to_chars(out, out + kJsonNumberRoom, value);
}

RecentJsonNumbers::RecentJsonNumbers() : m_entries(kRecentSlots) {}

std::string_view RecentJsonNumbers::Form(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    Entry& entry = m_entries[size_t((bits * 0x9E3779B97F4A7C15ULL) >> (64 - kRecentSlotBits))];
    if (entry.size != 0 && entry.bits == bits) return std::string_view(entry.text, entry.size);
    const size_t size = size_t(WriteJsonNumber(m_scratch, value) - m_scratch);
    if (size > sizeof entry.text) return std::string_view(m_scratch, size);
    entry.bits = bits;
    entry.size = uint8_t(size);
    std::memcpy(entry.text, m_scratch, size);
    return std::string_view(entry.text, entry.size);
}

}  // namespace planhost

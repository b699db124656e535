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

}  // namespace planhost

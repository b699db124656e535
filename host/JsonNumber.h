// A double written the way nlohmann::json writes it ("0.0", "-1.5",
// "0.015499999999999958", "1e+16", "null" for what is not finite), into a
// caller's buffer: the plan file writes tens of thousands of numbers.
#pragma once

#include <cstddef>

namespace planhost {

// Room enough for every double in this form.
constexpr size_t kJsonNumberRoom = 32;

// Writes value at out (at least kJsonNumberRoom bytes) and returns the end.
char* WriteJsonNumber(char* out, double value);

}  // namespace planhost

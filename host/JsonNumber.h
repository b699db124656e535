// A double written the way nlohmann::json writes it ("0.0", "-1.5",
// "0.015499999999999958", "1e+16", "null" for what is not finite), into a
// caller's buffer: the plan file writes tens of thousands of numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace planhost {

// Room enough for every double in this form.
constexpr size_t kJsonNumberRoom = 32;

// Writes value at out (at least kJsonNumberRoom bytes) and returns the end.
char* WriteJsonNumber(char* out, double value);

// The forms of the numbers written last, by their bits: a plan repeats its
// coordinates, widths and levels many times, and the shortest-form search is
// the dearest part of writing a number.
class RecentJsonNumbers {
public:
    RecentJsonNumbers();
    // value in the form WriteJsonNumber gives; valid until the next call.
    std::string_view Form(double value);

private:
    struct Entry {
        uint64_t bits = 0;
        uint8_t size = 0;  // 0: empty
        char text[23];  // an entry is 32 bytes; the few longer forms are not kept
    };
    std::vector<Entry> m_entries;
    char m_scratch[kJsonNumberRoom];
};

}  // namespace planhost

/*
 * Groups the digits in one pass from the left, through a bounded writer that drops what does not
 * fit.
 */
#include "Hollvik/NumberText.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr size_t kGroupDigits = 3;

class BoundedWriter {
public:
    BoundedWriter(char* out, size_t size) : m_out(out), m_size(size) {}
    void Put(char c) {
        // One byte stays free for the zero that Finish writes: with size 4, "1,234" becomes "1,2".
        if (m_used + 1 < m_size) m_out[m_used++] = c;
    }
    void Finish() {
        if (m_size > 0) m_out[m_used] = '\0';
    }

private:
    char* m_out;
    size_t m_size;
    size_t m_used = 0;
};

}  // namespace

void FormatThousands(const char* digits, char* out, size_t out_size) {
    if (out == nullptr || out_size == 0) return;
    BoundedWriter writer(out, out_size);
    if (digits == nullptr) {
        writer.Finish();
        return;
    }
    // The sign is no digit: grouping it would give "-,123".
    if (*digits == '-' || *digits == '+') writer.Put(*digits++);
    size_t length = std::strlen(digits);
    for (size_t j = 0; j < length; ++j) {
        // A comma falls where the digits still to come are a multiple of three: length 7 leaves
        // remainder 1, so before j = 1 and j = 4. The test j > 0 keeps "123" from becoming ",123".
        if (j > 0 && length >= kGroupDigits && j % kGroupDigits == length % kGroupDigits) writer.Put(',');
        writer.Put(digits[j]);
    }
    writer.Finish();
}

std::string FormatAmount(long value) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%ld", value);
    char grouped[48];
    FormatThousands(digits, grouped, sizeof grouped);
    return grouped;
}

// Number texts of the take-off table: "%ld" with a comma every three digits.
#pragma once

#include <cstddef>
#include <string>

// Copies a "%ld" text into out, a comma before every third digit from the
// right ("1234567" -> "1,234,567"). A leading sign stays in front of the
// digits ("-1234" -> "-1,234", "-123" -> "-123"). The result is cut to
// out_size - 1 bytes and always ended by a zero byte.
void FormatThousands(const char* digits, char* out, size_t out_size);

// "%ld" of value through FormatThousands.
std::string FormatAmount(long value);

// Private-profile (ini file) reads with the Windows rules: section and key
// compared without case, blanks around keys and values trimmed, a value in
// matching quotes loses them, the default when the file, the section or the
// key is missing, the value cut to the buffer size less one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace planhost {

// file_text: the ini file's bytes, or nullopt when it cannot be read.
// Returns the number of bytes copied (without the ending zero).
uint32_t ReadProfileString(const std::optional<std::string>& file_text, const char* section, const char* key,
                           const char* default_value, char* buffer, uint32_t size);

// Equality without case for ASCII letters; the second byte of a cp932
// character is compared as it is.
bool EqualNoCase(const std::string& a, const std::string& b);

}  // namespace planhost

// Paths beside the host program, built as Windows paths from the module file
// name the system reports. The path is cp932 text: a byte 0x5C may be the
// second byte of a double-byte character ("表" is 0x95 0x5C) and is then no
// backslash.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

// Position of the last backslash of the text that is not the second byte of
// a double-byte character; npos when there is none.
std::size_t FindLastBackslash(const char* text, std::size_t length);

// True when the text's last character is a backslash (and not the second
// byte of a double-byte character).
bool EndsWithBackslash(const char* text, std::size_t length);

// The folder of the host program (its path cut before the last backslash)
// followed by tail, e.g. "\\Add-Ons\\hollvik.ini". None when the program's
// path is not known whole or has no folder.
std::optional<std::string> HostFolderPath(const char* tail);

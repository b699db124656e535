// Text and path conversions at the host's edges. Inside the host API every
// text is cp932 (the add-on's code page); scripts, plan files, the library,
// the transcript and the SVG are UTF-8; the file system is Linux.
#pragma once

#include <optional>
#include <string>

namespace planhost {

// True for the first byte of a cp932 double-byte character.
bool IsCp932LeadByte(unsigned char byte);

// Conversions; nullopt when the input is not valid in its code page or
// cannot be written in the other.
std::optional<std::string> Cp932ToUtf8(const std::string& text);
std::optional<std::string> Utf8ToCp932(const std::string& text);

// For display only (transcript, SVG): never fails; a byte that is not valid
// cp932 is shown as "\xNN".
std::string Cp932ToUtf8Lossy(const std::string& text);

// A Windows path from the add-on (cp932, '\' separated) as a path of this
// file system (UTF-8, '/' separated). Only real separators turn: a 0x5C that
// is the second byte of a double-byte character stays part of it.
std::optional<std::string> WindowsToNativePath(const std::string& windows_path);

// A path of this file system in the add-on's form: cp932 and '\' separated.
std::optional<std::string> NativeToWindowsPath(const std::string& native_path);

// Display form of an add-on text with control characters escaped (\n, \r,
// \t, \xNN), so that one event stays one transcript line.
std::string EscapeForTranscript(const std::string& utf8);

}  // namespace planhost

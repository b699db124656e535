/*
 * Maps Windows paths into this file system: a drive-letter path goes under the home's folder for
 * that drive, any other is only converted.
 */
#include "DrivePaths.h"

#include "Encoding.h"

namespace planhost {

namespace {

bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::optional<std::string> DriveFolder(char letter) {
    if (!IsAsciiLetter(letter)) return std::nullopt;
    char lower = (letter >= 'A' && letter <= 'Z') ? char(letter - 'A' + 'a') : letter;
    return std::string("drive_") + lower;
}

bool HasDriveLetter(const std::string& windows_path) {
    return windows_path.size() >= 2 && IsAsciiLetter(windows_path[0]) && windows_path[1] == ':';
}

std::optional<std::string> WindowsToHomePath(const std::string& windows_path, const std::string& native_home) {
    if (!HasDriveLetter(windows_path)) return WindowsToNativePath(windows_path);
    if (native_home.empty()) return std::nullopt;
    auto rest = WindowsToNativePath(windows_path.substr(2));
    if (!rest) return std::nullopt;
    // A home of "/" counts as empty, giving "/drive_c" instead of "//drive_c".
    std::string path = (native_home == "/" ? std::string() : native_home) + "/" + *DriveFolder(windows_path[0]);
    // Only a drive-relative rest needs the separator; a bare "C:" ends without a slash.
    if (!rest->empty() && rest->front() != '/') path += '/';
    return path + *rest;
}

}  // namespace planhost

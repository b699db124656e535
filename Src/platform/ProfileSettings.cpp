/*
 * Locates the settings file, has the system read one value into a zeroed buffer and returns it as
 * a string.
 */
#include "platform/ProfileSettings.h"

#include <vector>

#include "platform/HostFolderPath.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kSettingsFileTail = "\\Add-Ons\\hollvik.ini";

}  // namespace

std::optional<std::string> ReadAddOnSetting(const char* section, const char* key, const char* default_value,
                                            uint32_t size) {
    const std::optional<std::string> path = HostFolderPath(kSettingsFileTail);
    if (!path) return std::nullopt;
    // The write to value[size - 1] below needs at least one byte.
    if (size == 0) return std::string();
    std::vector<char> value(size, '\0');
    SysGetPrivateProfileString(section, key, default_value, value.data(), size, path->c_str());
    value[size - 1] = '\0';
    return std::string(value.data());
}

// The add-on's own settings file, \Add-Ons\hollvik.ini beside the host
// program, read with the private-profile rules of the system.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The value of key in section, cut to size - 1 bytes; default_value when
// the file, section or key is missing. None when the settings file cannot
// be located (the host program's path is not known whole).
std::optional<std::string> ReadAddOnSetting(const char* section, const char* key, const char* default_value,
                                            uint32_t size);

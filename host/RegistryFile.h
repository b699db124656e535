// The registry as a REGEDIT4 text file: keys in brackets, the default value
// as @=, named values as "name"=, values as "text", hex(2): bytes
// (an expandable string), dword: or hex: bytes. Key names compare without
// case. Only HKEY_CLASSES_ROOT is read.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace planhost {

struct RegistryValue {
    uint32_t type = 0;                // 1 REG_SZ, 2 REG_EXPAND_SZ, 3 REG_BINARY, 4 REG_DWORD
    std::vector<unsigned char> data;  // as the program reads it (strings with their ending zero)
};

struct RegistryKey {
    std::string path;                             // "HKEY_CLASSES_ROOT\QEV_file\shell"
    std::map<std::string, RegistryValue> values;  // "" = the default value; names folded to lower case
};

class RegistryFile {
public:
    // Parses the text; malformed lines are skipped as the registry editor
    // would refuse them. False when it is not a REGEDIT4 file.
    bool Parse(const std::string& text);
    // The key with this full path (compared without case), or null. A key
    // that only has sub-keys in the file exists too (with no values).
    const RegistryKey* Find(const std::string& path) const;
    bool Exists(const std::string& path) const;

private:
    std::vector<RegistryKey> m_keys;
};

}  // namespace planhost

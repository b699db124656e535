// Reads one named section out of an ELF64 little-endian file: the module's
// embedded resources live in such a section.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace planhost {

enum class ElfCheck { Ok, Unreadable, NotElf, NotSharedObject, Malformed };

// Checks that the file is a 64-bit little-endian ELF shared object.
ElfCheck CheckSharedObject(const std::string& path);
const char* ElfCheckText(ElfCheck check);

// The section's bytes; nullopt when the file has no such section. *check
// tells why nothing was read.
std::optional<std::vector<unsigned char>> ReadElfSection(const std::string& path,
                                                         const std::string& section_name, ElfCheck* check);

// The same on bytes already in memory.
std::optional<std::vector<unsigned char>> FindElfSection(const std::vector<unsigned char>& file,
                                                         const std::string& section_name, ElfCheck* check);

}  // namespace planhost

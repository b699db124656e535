/*
 * Finds a section by name in an ELF file by walking the section header table, and copies its bytes
 * out. CheckHeader runs first in both the quick check of a path and the full search, and the later
 * fixed-offset reads rely on the 64 bytes it has made sure of. Offsets and sizes taken from the
 * file are tested with Inside before the bytes they point to are read. ReadElfSection only loads
 * the file and passes it to FindElfSection.
 */
#include "ElfSection.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>

namespace planhost {

namespace {

constexpr size_t kElfHeaderSize = 64;
constexpr size_t kSectionHeaderSize = 64;
constexpr uint16_t kTypeSharedObject = 3;  // ET_DYN
constexpr uint32_t kSectionNoBits = 8;     // SHT_NOBITS

// The readers do no bounds check of their own; the caller must have tested the range. Building the
// value byte by byte works at any alignment and byte order of the machine: bytes 03 00 give 3.
uint16_t Read16(const std::vector<unsigned char>& f, size_t at) { return uint16_t(f[at] | (f[at + 1] << 8)); }
uint32_t Read32(const std::vector<unsigned char>& f, size_t at) {
    // Each byte is widened before the shift, since a plain byte would be promoted to a signed int
    // and could overflow at 24 bits.
    return uint32_t(f[at]) | (uint32_t(f[at + 1]) << 8) | (uint32_t(f[at + 2]) << 16) |
           (uint32_t(f[at + 3]) << 24);
}
uint64_t Read64(const std::vector<unsigned char>& f, size_t at) {
    return uint64_t(Read32(f, at)) | (uint64_t(Read32(f, at + 4)) << 32);
}

// The range [offset, offset + size) lies inside the file.
bool Inside(const std::vector<unsigned char>& f, uint64_t offset, uint64_t size) {
    // Written as a subtraction because offset + size could wrap around. In a file of 100 bytes,
    // offset 90 with size 20 fails, as 20 is more than the 10 bytes left.
    return offset <= f.size() && size <= f.size() - offset;
}

ElfCheck CheckHeader(const std::vector<unsigned char>& f) {
    if (f.size() < 4 || std::memcmp(f.data(),
                                    "\x7f"
                                    "ELF",
                                    4) != 0)
        return ElfCheck::NotElf;
    // The magic matched but the header is cut short, so this counts as a damaged ELF file and not
    // as some other format.
    if (f.size() < kElfHeaderSize) return ElfCheck::Malformed;
    if (f[4] != 2 || f[5] != 1) return ElfCheck::Malformed;  // ELFCLASS64, little-endian
    if (Read16(f, 16) != kTypeSharedObject) return ElfCheck::NotSharedObject;
    return ElfCheck::Ok;
}

std::optional<std::vector<unsigned char>> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

const char* ElfCheckText(ElfCheck check) {
    switch (check) {
        case ElfCheck::Ok:
            return "ok";
        case ElfCheck::Unreadable:
            return "cannot read the file";
        case ElfCheck::NotElf:
            return "not an ELF shared object";
        case ElfCheck::NotSharedObject:
            return "an ELF file but not a shared object";
        case ElfCheck::Malformed:
            return "a malformed or foreign ELF file";
    }
    return "?";
}

ElfCheck CheckSharedObject(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return ElfCheck::Unreadable;
    std::vector<unsigned char> head(kElfHeaderSize);
    in.read(reinterpret_cast<char*>(head.data()), std::streamsize(head.size()));
    // A short file fills only part of the buffer. Cutting it to the bytes read lets CheckHeader
    // see the true length instead of trailing zeros.
    head.resize(size_t(in.gcount()));
    return CheckHeader(head);
}

// A null result with *check at Ok means the file is sound but holds no section of that name.
std::optional<std::vector<unsigned char>> FindElfSection(const std::vector<unsigned char>& f,
                                                         const std::string& section_name, ElfCheck* check) {
    *check = CheckHeader(f);
    if (*check != ElfCheck::Ok) return std::nullopt;
    // Fields of the ELF64 header: e_shoff at 40, e_shentsize at 58, e_shnum at 60 and e_shstrndx
    // at 62.
    uint64_t sh_offset = Read64(f, 40);
    uint16_t sh_entsize = Read16(f, 58);
    uint64_t sh_count = Read16(f, 60);
    uint32_t names_index = Read16(f, 62);
    if (sh_offset == 0) return std::nullopt;  // no section headers at all
    // Entries may be larger than 64 bytes but not smaller. The first one must lie in the file
    // because section 0 may be read just below.
    if (sh_entsize < kSectionHeaderSize || !Inside(f, sh_offset, kSectionHeaderSize)) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    // Many sections: the real count and name index sit in section 0.
    if (sh_count == 0) sh_count = Read64(f, size_t(sh_offset) + 32);
    if (names_index == 0xFFFF) names_index = Read32(f, size_t(sh_offset) + 44);
    // The division bounds the count first, so the product after it cannot overflow: 64000 bytes
    // with entries of 64 allow at most 1000 sections.
    if (sh_count > f.size() / sh_entsize || !Inside(f, sh_offset, sh_count * sh_entsize) ||
        names_index >= sh_count) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    auto header = [&](uint64_t i) { return size_t(sh_offset + i * sh_entsize); };
    // In a section header, sh_offset is at 24 and sh_size at 32.
    uint64_t names_offset = Read64(f, header(names_index) + 24);
    uint64_t names_size = Read64(f, header(names_index) + 32);
    if (!Inside(f, names_offset, names_size)) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    for (uint64_t i = 0; i < sh_count; ++i) {
        size_t h = header(i);
        uint32_t name_at = Read32(f, h);
        // A name that starts outside the name table cannot match; the section is passed over and
        // the search goes on.
        if (name_at >= names_size) continue;
        const char* name = reinterpret_cast<const char*>(f.data() + names_offset + name_at);
        size_t room = size_t(names_size - name_at);
        // The length is bounded by the rest of the table, so a last name without a zero byte does
        // not run past it.
        if (std::string(name, strnlen(name, room)) != section_name) continue;
        uint32_t type = Read32(f, h + 4);
        uint64_t offset = Read64(f, h + 24);
        uint64_t size = Read64(f, h + 32);
        // A NOBITS section takes up no space in the file, so there are no bytes to return for it.
        if (type == kSectionNoBits || !Inside(f, offset, size)) {
            *check = ElfCheck::Malformed;
            return std::nullopt;
        }
        // The first match wins. A section of size 0 gives an empty vector, which is not the same
        // as nullopt.
        return std::vector<unsigned char>(f.begin() + std::ptrdiff_t(offset),
                                          f.begin() + std::ptrdiff_t(offset + size));
    }
    return std::nullopt;
}

std::optional<std::vector<unsigned char>> ReadElfSection(const std::string& path,
                                                         const std::string& section_name, ElfCheck* check) {
    auto file = ReadFile(path);
    if (!file) {
        *check = ElfCheck::Unreadable;
        return std::nullopt;
    }
    return FindElfSection(*file, section_name, check);
}

}  // namespace planhost

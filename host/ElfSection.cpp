#include "ElfSection.h"

#include <algorithm>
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

// Where the bytes of an ELF file come from: the module file on disk, of
// which only the headers, the section names and the one section are read
// (a module with its debugging sections runs to megabytes), or bytes already
// in memory.
class ElfBytes {
public:
    virtual ~ElfBytes() = default;
    virtual uint64_t Size() const = 0;
    // The bytes [offset, offset + size), which lie inside the file.
    virtual std::vector<unsigned char> Read(uint64_t offset, uint64_t size) const = 0;

    // The range [offset, offset + size) lies inside the file.
    bool Inside(uint64_t offset, uint64_t size) const { return offset <= Size() && size <= Size() - offset; }
    // Up to size bytes from offset, fewer at the end of the file.
    std::vector<unsigned char> ReadUpTo(uint64_t offset, uint64_t size) const {
        if (offset >= Size()) return {};
        return Read(offset, std::min(size, Size() - offset));
    }
};

class MemoryBytes : public ElfBytes {
public:
    explicit MemoryBytes(const std::vector<unsigned char>& bytes) : m_bytes(bytes) {}
    uint64_t Size() const override { return m_bytes.size(); }
    std::vector<unsigned char> Read(uint64_t offset, uint64_t size) const override {
        return std::vector<unsigned char>(m_bytes.begin() + std::ptrdiff_t(offset),
                                          m_bytes.begin() + std::ptrdiff_t(offset + size));
    }

private:
    const std::vector<unsigned char>& m_bytes;
};

class FileBytes : public ElfBytes {
public:
    explicit FileBytes(const std::string& path) : m_in(path, std::ios::binary) {
        if (!m_in) return;
        m_in.seekg(0, std::ios::end);
        const std::streamoff end = m_in.tellg();
        m_good = end >= 0 && bool(m_in);
        m_size = m_good ? uint64_t(end) : 0;
    }
    bool Good() const { return m_good; }
    uint64_t Size() const override { return m_size; }
    std::vector<unsigned char> Read(uint64_t offset, uint64_t size) const override {
        std::vector<unsigned char> bytes(static_cast<size_t>(size));
        m_in.clear();
        m_in.seekg(std::streamoff(offset));
        m_in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
        if (!m_in) m_failed = true;
        return bytes;
    }
    // A read came short: the file changed or could not be read.
    bool Failed() const { return m_failed; }

private:
    mutable std::ifstream m_in;
    bool m_good = false;
    uint64_t m_size = 0;
    mutable bool m_failed = false;
};

std::optional<std::vector<unsigned char>> FindSection(const ElfBytes& f, const std::string& section_name,
                                                      ElfCheck* check) {
    const std::vector<unsigned char> head = f.ReadUpTo(0, kElfHeaderSize);
    *check = CheckHeader(head);
    if (*check != ElfCheck::Ok) return std::nullopt;
    uint64_t sh_offset = Read64(head, 40);
    uint16_t sh_entsize = Read16(head, 58);
    uint64_t sh_count = Read16(head, 60);
    uint32_t names_index = Read16(head, 62);
    if (sh_offset == 0) return std::nullopt;  // no section headers at all
    if (sh_entsize < kSectionHeaderSize || !f.Inside(sh_offset, kSectionHeaderSize)) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    // Many sections: the real count and name index sit in section 0.
    const std::vector<unsigned char> first = f.Read(sh_offset, kSectionHeaderSize);
    if (sh_count == 0) sh_count = Read64(first, 32);
    if (names_index == 0xFFFF) names_index = Read32(first, 44);
    if (sh_count > f.Size() / sh_entsize || !f.Inside(sh_offset, sh_count * sh_entsize) ||
        names_index >= sh_count) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    const std::vector<unsigned char> headers = f.Read(sh_offset, sh_count * sh_entsize);
    auto header = [&](uint64_t i) { return size_t(i * sh_entsize); };
    uint64_t names_offset = Read64(headers, header(names_index) + 24);
    uint64_t names_size = Read64(headers, header(names_index) + 32);
    if (!f.Inside(names_offset, names_size)) {
        *check = ElfCheck::Malformed;
        return std::nullopt;
    }
    const std::vector<unsigned char> names = f.Read(names_offset, names_size);
    for (uint64_t i = 0; i < sh_count; ++i) {
        size_t h = header(i);
        uint32_t name_at = Read32(headers, h);
        if (name_at >= names_size) continue;
        const char* name = reinterpret_cast<const char*>(names.data() + name_at);
        size_t room = size_t(names_size - name_at);
        if (std::string(name, strnlen(name, room)) != section_name) continue;
        uint32_t type = Read32(headers, h + 4);
        uint64_t offset = Read64(headers, h + 24);
        uint64_t size = Read64(headers, h + 32);
        if (type == kSectionNoBits || !f.Inside(offset, size)) {
            *check = ElfCheck::Malformed;
            return std::nullopt;
        }
        return f.Read(offset, size);
    }
    return std::nullopt;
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

std::optional<std::vector<unsigned char>> FindElfSection(const std::vector<unsigned char>& f,
                                                         const std::string& section_name, ElfCheck* check) {
    return FindSection(MemoryBytes(f), section_name, check);
}

std::optional<std::vector<unsigned char>> ReadElfSection(const std::string& path,
                                                         const std::string& section_name, ElfCheck* check) {
    FileBytes file(path);
    if (!file.Good()) {
        *check = ElfCheck::Unreadable;
        return std::nullopt;
    }
    auto section = FindSection(file, section_name, check);
    if (file.Failed()) {
        *check = ElfCheck::Unreadable;
        return std::nullopt;
    }
    return section;
}

}  // namespace planhost

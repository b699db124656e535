/*
 * Reads a registry export in the REGEDIT4 text form into a list of keys, each with its values as a
 * type and raw bytes. Parse first turns the text into logical lines, then walks them with a
 * current key: a header line selects or adds a key, and a value line goes to the key selected
 * last. Value lines that cannot be read are skipped, so only a missing signature line makes Parse
 * fail. Find and Exists then search the list by path without case.
 */
#include "RegistryFile.h"

#include <cctype>
#include <cstdlib>

#include "ProfileReader.h"

namespace planhost {

namespace {

// The Windows registry's own type numbers, stored with each value.
constexpr uint32_t kRegSz = 1;
constexpr uint32_t kRegExpandSz = 2;
constexpr uint32_t kRegBinary = 3;
constexpr uint32_t kRegDword = 4;

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// Changes ASCII letters only and keeps the length, so an offset found in the result also fits the
// original text.
std::string Lower(std::string text) {
    for (char& c : text) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    return text;
}

// A quoted text with \\ and \" escapes starting at text[at] == '"'; *end
// gets the position after the closing quote.
std::optional<std::string> ReadQuoted(const std::string& text, size_t at, size_t* end) {
    if (at >= text.size() || text[at] != '"') return std::nullopt;
    std::string out;
    for (size_t i = at + 1; i < text.size(); ++i) {
        // The character after a backslash is taken as it is, so an escaped quote does not end the
        // text: a\"b gives a"b.
        if (text[i] == '\\' && i + 1 < text.size()) {
            out += text[++i];
            continue;
        }
        if (text[i] == '"') {
            *end = i + 1;
            return out;
        }
        out += text[i];
    }
    // Without a closing quote the text is refused and *end is left unset.
    return std::nullopt;
}

// Takes one or two hex digits per item, with blanks around them allowed. Empty items are passed
// over, so "41,,4," gives the bytes 0x41 and 0x04, and an empty list gives no bytes.
std::optional<std::vector<unsigned char>> ReadHexBytes(const std::string& list) {
    std::vector<unsigned char> bytes;
    std::string item;
    auto flush = [&]() -> bool {
        std::string hex = Trim(item);
        item.clear();
        if (hex.empty()) return true;
        // The digits are checked first because strtoul would also take a sign, or stop quietly at
        // a bad character.
        if (hex.size() > 2 || !std::isxdigit(static_cast<unsigned char>(hex[0])) ||
            (hex.size() == 2 && !std::isxdigit(static_cast<unsigned char>(hex[1]))))
            return false;
        bytes.push_back(static_cast<unsigned char>(std::strtoul(hex.c_str(), nullptr, 16)));
        return true;
    };
    for (char c : list) {
        if (c == ',') {
            if (!flush()) return std::nullopt;
        } else {
            item += c;
        }
    }
    // The last item has no comma after it to trigger its conversion.
    if (!flush()) return std::nullopt;
    return bytes;
}

std::optional<RegistryValue> ReadValue(const std::string& text) {
    RegistryValue value;
    if (!text.empty() && text[0] == '"') {
        size_t end = 0;
        auto quoted = ReadQuoted(text, 0, &end);
        // Only blanks may follow the closing quote; anything else refuses the whole value.
        if (!quoted || !Trim(text.substr(end)).empty()) return std::nullopt;
        value.type = kRegSz;
        value.data.assign(quoted->begin(), quoted->end());
        // The ending zero is part of the data, so "ab" is stored as three bytes.
        value.data.push_back(0);
        return value;
    }
    std::string lower = Lower(text);
    if (lower.rfind("hex(2):", 0) == 0 || lower.rfind("hex:", 0) == 0) {
        bool expand = lower.rfind("hex(2):", 0) == 0;
        auto bytes = ReadHexBytes(text.substr(expand ? 7 : 4));
        if (!bytes) return std::nullopt;
        value.type = expand ? kRegExpandSz : kRegBinary;
        value.data = *bytes;
        // A text value always ends with its zero, even when the file's bytes
        // leave it out (`hex(2):41` or an empty list): a reader of the text
        // must not run past its data.
        if (expand && (value.data.empty() || value.data.back() != 0)) value.data.push_back(0);
        return value;
    }
    if (lower.rfind("dword:", 0) == 0) {
        std::string hex = Trim(text.substr(6));
        // Eight hex digits are the most that fit in 32 bits; fewer are read as a smaller number.
        if (hex.empty() || hex.size() > 8) return std::nullopt;
        for (char c : hex)
            if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
        uint32_t v = uint32_t(std::strtoul(hex.c_str(), nullptr, 16));
        value.type = kRegDword;
        // Lowest byte first, as Windows lays out a dword: dword:00000102 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<unsigned char>(v >> (8 * i)));
        return value;
    }
    return std::nullopt;
}

}  // namespace

bool RegistryFile::Parse(const std::string& text) {
    // The old keys go before the signature is checked, so a failed parse leaves the list empty.
    // Pointers from an earlier Find are no longer valid.
    m_keys.clear();
    // Join continuation lines (a trailing backslash) first.
    std::vector<std::string> lines;
    std::string pending;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        start = end + 1;
        std::string trimmed = Trim(line);
        if (!trimmed.empty() && trimmed.back() == '\\' && trimmed[0] != '[' &&
            trimmed.find('=') != std::string::npos) {
            pending += trimmed.substr(0, trimmed.size() - 1);
        } else if (!pending.empty()) {
            pending += trimmed;
            lines.push_back(pending);
            pending.clear();
        } else {
            lines.push_back(trimmed);
        }
        if (end == text.size()) break;
    }
    if (!pending.empty()) lines.push_back(pending);

    size_t first = 0;
    while (first < lines.size() && lines[first].empty()) ++first;
    // Blank lines may come before the signature, but a comment may not, and its case must match.
    if (first == lines.size() || lines[first] != "REGEDIT4") return false;

    RegistryKey* current = nullptr;
    for (size_t i = first + 1; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // Cleared first, so that the values under a malformed header or a "[-" deletion header
            // are skipped rather than added to the key before it.
            current = nullptr;
            if (line.back() != ']' || line.size() < 3 || line[1] == '-') continue;
            std::string path = line.substr(1, line.size() - 2);
            // A path that comes up again, in whatever case, continues the key already listed, so
            // each path is stored once.
            for (RegistryKey& key : m_keys)
                if (EqualNoCase(key.path, path)) current = &key;
            if (current == nullptr) {
                m_keys.push_back(RegistryKey{path, {}});
                // Adding a key may move the others in memory, so the pointer is taken only after
                // the push.
                current = &m_keys.back();
            }
            continue;
        }
        if (current == nullptr) continue;
        // Stays empty for the "@" line, which sets the key's default value.
        std::string name;
        size_t eq = 0;
        if (line[0] == '@') {
            eq = 1;
        } else {
            size_t end = 0;
            auto quoted = ReadQuoted(line, 0, &end);
            if (!quoted) continue;
            // Names are stored in lower case, so a direct lookup in values must use a lowered name
            // too.
            name = Lower(*quoted);
            eq = end;
        }
        while (eq < line.size() && (line[eq] == ' ' || line[eq] == '\t')) ++eq;
        if (eq >= line.size() || line[eq] != '=') continue;
        auto value = ReadValue(Trim(line.substr(eq + 1)));
        // A later line for the same name replaces the earlier value, but one that cannot be read
        // leaves it in place.
        if (value) current->values[name] = *value;
    }
    return true;
}

const RegistryKey* RegistryFile::Find(const std::string& path) const {
    for (const RegistryKey& key : m_keys)
        if (EqualNoCase(key.path, path)) return &key;
    return nullptr;
}

// A key also exists when only a key below it is listed: with just [A\B] in the file, Exists("A")
// is true while Find("A") is null. The backslash must come right after the path, so a listed AB\C
// does not make "A" exist.
bool RegistryFile::Exists(const std::string& path) const {
    if (Find(path) != nullptr) return true;
    for (const RegistryKey& key : m_keys)
        if (key.path.size() > path.size() && key.path[path.size()] == '\\' &&
            EqualNoCase(key.path.substr(0, path.size()), path))
            return true;
    return false;
}

}  // namespace planhost

/*
 * Looks up one key in the text of an ini file and copies its value, or the caller's default, into
 * a fixed buffer. The text is scanned line by line on each call and nothing is kept between calls.
 * Section and key names go through EqualNoCase, which treats two-byte cp932 characters as units.
 */
#include "ProfileReader.h"

#include <cstring>

#include "Encoding.h"

namespace planhost {

namespace {

// Carriage return counts as a blank, so files with CRLF line ends read the same as those with LF.
std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

// For the default value, whose leading blanks and quotes are kept.
std::string TrimRight(const std::string& text) {
    size_t end = text.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

std::optional<std::string> FindValue(const std::string& text, const std::string& section,
                                     const std::string& key) {
    bool in_section = false;
    bool section_seen = false;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            size_t close = line.find(']');
            // A header without its closing bracket takes the rest of the line as its name.
            std::string name =
                Trim(line.substr(1, close == std::string::npos ? std::string::npos : close - 1));
            // Only the first section of a name counts.
            if (in_section) return std::nullopt;
            in_section = !section_seen && EqualNoCase(name, section);
            section_seen = section_seen || in_section;
            continue;
        }
        if (!in_section) continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first matching key wins, and only the first equals sign splits the line: "k = a=b"
        // gives "a=b". A key with nothing after the sign gives an empty value, which counts as
        // found, so the default is not used.
        if (EqualNoCase(Trim(line.substr(0, eq)), key)) return Trim(line.substr(eq + 1));
    }
    return std::nullopt;
}

std::string Unquote(const std::string& value) {
    // The length check keeps a lone quote from being taken as both the opening and the closing
    // one.
    if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') && value.back() == value[0])
        return value.substr(1, value.size() - 2);
    return value;
}

}  // namespace

bool EqualNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // A second byte can fall in the ASCII letter range: 0x83 0x41 and 0x83 0x61 are different
        // characters and must not be folded together.
        if (IsCp932LeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
            continue;
        }
        if (Fold(a[i]) != Fold(b[i])) return false;
    }
    return true;
}

uint32_t ReadProfileString(const std::optional<std::string>& file_text, const char* section, const char* key,
                           const char* default_value, char* buffer, uint32_t size) {
    // Also keeps size - 1 below from wrapping round at zero.
    if (buffer == nullptr || size == 0) return 0;
    std::optional<std::string> found;
    if (file_text && section != nullptr && key != nullptr) found = FindValue(*file_text, section, key);
    std::string value = found ? Unquote(*found) : TrimRight(default_value != nullptr ? default_value : "");
    // The value is a text: a zero byte in the file ends it, so that the
    // count returned is the length the caller's text has.
    value.resize(strnlen(value.c_str(), value.size()));
    // One byte is held back for the ending zero: "abcdef" into a buffer of 4 copies "abc" and
    // returns 3.
    size_t copied = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), copied);
    buffer[copied] = '\0';
    return uint32_t(copied);
}

}  // namespace planhost

#include "PlanTextEscape.h"

#include "Encoding.h"

namespace planhost {

namespace {

constexpr unsigned kEscapeBase = 0xF700;

// The UTF-8 of U+F700 + byte: EF, 9C | byte >> 6, 80 | byte & 0x3F.
void AppendEscape(unsigned char byte, std::string* out) {
    const unsigned code = kEscapeBase + byte;
    out->push_back(char(0xE0 | (code >> 12)));
    out->push_back(char(0x80 | ((code >> 6) & 0x3F)));
    out->push_back(char(0x80 | (code & 0x3F)));
}

// The escaped byte at text[i], if an escape starts there.
std::optional<unsigned char> EscapeAt(const std::string& text, size_t i) {
    if (i + 3 > text.size()) return std::nullopt;
    const unsigned char b0 = text[i], b1 = text[i + 1], b2 = text[i + 2];
    if (b0 != 0xEF || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return std::nullopt;
    const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    if (code < kEscapeBase || code > kEscapeBase + 0xFF) return std::nullopt;
    return static_cast<unsigned char>(code - kEscapeBase);
}

// The UTF-8 of cp932 bytes that convert there and back unchanged.
std::optional<std::string> Faithful(const std::string& cp932) {
    std::optional<std::string> utf8 = Cp932ToUtf8(cp932);
    if (!utf8) return std::nullopt;
    std::optional<std::string> back = Utf8ToCp932(*utf8);
    if (!back || *back != cp932) return std::nullopt;
    return utf8;
}

}  // namespace

std::string PlanTextFromCp932(const std::string& cp932) {
    if (std::optional<std::string> whole = Faithful(cp932)) return *whole;
    std::string out;
    size_t i = 0;
    while (i < cp932.size()) {
        const unsigned char byte = static_cast<unsigned char>(cp932[i]);
        const size_t length = IsCp932LeadByte(byte) && i + 1 < cp932.size() ? 2 : 1;
        if (std::optional<std::string> one = Faithful(cp932.substr(i, length))) {
            out += *one;
            i += length;
        } else {
            AppendEscape(byte, &out);
            i += 1;
        }
    }
    return out;
}

std::optional<std::string> Cp932FromPlanText(const std::string& utf8) {
    std::string bytes;
    std::string run;  // characters between escapes, converted together
    auto flush = [&]() {
        if (run.empty()) return true;
        std::optional<std::string> converted = Utf8ToCp932(run);
        if (!converted) return false;
        bytes += *converted;
        run.clear();
        return true;
    };
    bool escaped = false;
    for (size_t i = 0; i < utf8.size();) {
        if (std::optional<unsigned char> byte = EscapeAt(utf8, i)) {
            if (!flush()) return std::nullopt;
            bytes.push_back(char(*byte));
            escaped = true;
            i += 3;
        } else {
            run.push_back(utf8[i++]);
        }
    }
    if (!flush()) return std::nullopt;
    // A text with escapes must be the one the writer gives for its bytes.
    if (escaped && PlanTextFromCp932(bytes) != utf8) return std::nullopt;
    return bytes;
}

}  // namespace planhost

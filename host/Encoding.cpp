#include "Encoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <new>

namespace planhost {

namespace {

std::optional<std::string> Convert(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    // Out of memory is no fault of the text: it must not read as one.
    if (cd == reinterpret_cast<iconv_t>(-1) && errno == ENOMEM) throw std::bad_alloc();
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    out.resize(text.size() * 4 + 16);
    char* in_ptr = const_cast<char*>(text.data());
    size_t in_left = text.size();
    char* out_ptr = out.data();
    size_t out_left = out.size();
    bool ok = true;
    while (in_left > 0) {
        if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                size_t used = out.size() - out_left;
                out.resize(out.size() * 2);
                out_ptr = out.data() + used;
                out_left = out.size() - used;
                continue;
            }
            ok = false;
            break;
        }
    }
    // Flush any shift state (none for these code pages, but iconv wants it).
    if (ok) iconv(cd, nullptr, nullptr, &out_ptr, &out_left);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - out_left);
    return out;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) {
    // The gap between the two ranges holds the single-byte half-width katakana.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::optional<std::string> Cp932ToUtf8(const std::string& text) { return Convert("UTF-8", "CP932", text); }

std::optional<std::string> Utf8ToCp932(const std::string& text) { return Convert("CP932", "UTF-8", text); }

std::string Cp932ToUtf8Lossy(const std::string& text) {
    if (auto whole = Cp932ToUtf8(text)) return *whole;
    // Convert character by character and show what does not convert.
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        unsigned char byte = static_cast<unsigned char>(text[i]);
        // A lead byte at the very end has no partner and is tried alone.
        size_t len = (IsCp932LeadByte(byte) && i + 1 < text.size()) ? 2 : 1;
        if (auto one = Cp932ToUtf8(text.substr(i, len))) {
            out += *one;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", byte);
            out += hex;
            // Only the first byte of a failed pair is shown; the second gets its own turn. The
            // bytes 81 20 become "\x81" and a space.
            len = 1;
        }
        i += len;
    }
    return out;
}

std::optional<std::string> WindowsToNativePath(const std::string& windows_path) {
    std::string turned;
    turned.reserve(windows_path.size());
    for (size_t i = 0; i < windows_path.size(); ++i) {
        unsigned char byte = static_cast<unsigned char>(windows_path[i]);
        // Both bytes are copied unseen: in 95 5C the second byte is no separator.
        if (IsCp932LeadByte(byte) && i + 1 < windows_path.size()) {
            turned += windows_path[i];
            turned += windows_path[++i];
            continue;
        }
        turned += byte == '\\' ? '/' : static_cast<char>(byte);
    }
    return Cp932ToUtf8(turned);
}

std::optional<std::string> NativeToWindowsPath(const std::string& native_path) {
    // Converted first, the reverse of WindowsToNativePath, so that the loop again works on cp932
    // bytes.
    auto cp932 = Utf8ToCp932(native_path);
    if (!cp932) return std::nullopt;
    std::string turned;
    turned.reserve(cp932->size());
    for (size_t i = 0; i < cp932->size(); ++i) {
        unsigned char byte = static_cast<unsigned char>((*cp932)[i]);
        if (IsCp932LeadByte(byte) && i + 1 < cp932->size()) {
            turned += (*cp932)[i];
            turned += (*cp932)[++i];
            continue;
        }
        turned += byte == '/' ? '\\' : static_cast<char>(byte);
    }
    return turned;
}

// Backslashes already in the text are not doubled, so the result is for reading and cannot be
// turned back reliably.
std::string EscapeForTranscript(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    // Unsigned, so that UTF-8 bytes from 0x80 up are not negative and do not fall under the
    // control-character test.
    for (unsigned char c : utf8) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20 || c == 0x7F) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02X", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out;
}

}  // namespace planhost

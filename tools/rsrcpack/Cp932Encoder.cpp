/*
 * Converts UTF-8 to cp932 through one iconv descriptor, opened by the constructor, reused by every
 * Encode call and closed by the destructor. The descriptor carries conversion state, so one
 * encoder must not serve two threads at once.
 */
#include "Cp932Encoder.h"

#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <stdexcept>
#include <vector>

Cp932Encoder::Cp932Encoder() : m_cd(iconv_open("CP932", "UTF-8")) {
    if (m_cd == reinterpret_cast<void*>(-1)) throw std::runtime_error("iconv has no UTF-8 to CP932 converter");
}

Cp932Encoder::~Cp932Encoder() { iconv_close(static_cast<iconv_t>(m_cd)); }

std::string Cp932Encoder::Encode(const std::string& utf8) {
    // Puts the descriptor back in its initial state, so nothing lingers from a text that ended in
    // an exception.
    iconv(static_cast<iconv_t>(m_cd), nullptr, nullptr, nullptr, nullptr);
    std::string out;
    std::vector<char> in(utf8.begin(), utf8.end());
    char* src = in.data();
    size_t src_left = in.size();
    char buffer[256];
    while (src_left > 0) {
        char* dst = buffer;
        size_t dst_left = sizeof buffer;
        size_t rc = iconv(static_cast<iconv_t>(m_cd), &src, &src_left, &dst, &dst_left);
        out.append(buffer, sizeof buffer - dst_left);
        if (rc != static_cast<size_t>(-1)) continue;
        // A full buffer is no fault: its bytes are already appended, and iconv has moved src to
        // where the next round resumes.
        if (errno == E2BIG) continue;
        size_t at = static_cast<size_t>(src - in.data());
        char what[96];
        if (errno == EILSEQ && (static_cast<unsigned char>(*src) & 0xC0) == 0xC0) {
            // Collects the continuation bytes (10xxxxxx) so the message shows the whole character.
            size_t len = 1;
            while (at + len < in.size() && (static_cast<unsigned char>(in[at + len]) & 0xC0) == 0x80) ++len;
            std::snprintf(what, sizeof what, "character \"%.*s\" (byte %zu) has no cp932 form",
                          static_cast<int>(len), src, at);
        } else {
            std::snprintf(what, sizeof what, "invalid UTF-8 at byte %zu", at);
        }
        throw std::runtime_error(what);
    }
    return out;
}

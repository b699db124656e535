/*
 * Walks two zero-terminated byte strings in step, folding ASCII letters and treating a cp932 lead
 * byte and its second byte as one unit.
 */
#include "platform/NameMatch.h"

namespace {

unsigned char FoldAscii(unsigned char byte) {
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

}  // namespace

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

bool MatchNoCase(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* q = reinterpret_cast<const unsigned char*>(b);
    while (*p != 0 && *q != 0) {
        if (IsCp932LeadByte(*p)) {
            // A double-byte character matches only itself, both bytes exactly.
            if (*p != *q) return false;
            ++p;
            ++q;
            if (*p != *q) return false;
            // Both texts ended right after the same lead byte. Returning here keeps the steps
            // below from moving past the terminators.
            if (*p == 0) return true;
        } else if (FoldAscii(*p) != FoldAscii(*q)) {
            return false;
        }
        ++p;
        ++q;
    }
    return *p == *q;
}

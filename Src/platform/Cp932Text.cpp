#include "platform/Cp932Text.h"

#include "platform/NameMatch.h"

namespace {

bool IsSingleByteCharacter(unsigned char byte) {
    return (byte >= 0x01 && byte <= 0x7F) || (byte >= 0xA1 && byte <= 0xDF);
}

bool IsTrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

}  // namespace

bool IsCp932Text(const char* text, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (IsCp932LeadByte(byte)) {
            if (i + 1 >= size || !IsTrailByte(static_cast<unsigned char>(text[i + 1]))) return false;
            ++i;
        } else if (!IsSingleByteCharacter(byte)) {
            return false;
        }
    }
    return true;
}

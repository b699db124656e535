// Whether bytes are cp932 text as the code page lays it out: single bytes
// 0x01-0x7F and 0xA1-0xDF, and double-byte characters of a lead byte
// 0x81-0x9F or 0xE0-0xFC and a trail byte 0x40-0x7E or 0x80-0xFC. A zero
// byte, a lone lead byte and 0x80, 0xA0, 0xFD-0xFF are not. (Codes of that
// layout that the code page leaves unassigned pass.)
#pragma once

#include <cstddef>

bool IsCp932Text(const char* text, size_t size);

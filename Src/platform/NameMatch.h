// Comparison of parameter names and texts without regard to case, for the
// cp932 texts of the plan: only ASCII letters fold. The second byte of a
// double-byte character is compared as it stands, so that "段" (0x92 0x69)
// never matches "棚" (0x92 0x49).
#pragma once

bool MatchNoCase(const char* a, const char* b);

// True for a byte that starts a cp932 double-byte character.
bool IsCp932LeadByte(unsigned char byte);

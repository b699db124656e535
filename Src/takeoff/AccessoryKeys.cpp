/*
 * Turns optional parameter texts into number keys by comparing them with the placement code
 * tables, keeping 0 for a missing text.
 */
#include "takeoff/AccessoryKeys.h"

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/MemberCodes.h"
#include "platform/NameMatch.h"

namespace {

constexpr int kOtherColor = 3;
constexpr int kLowHeight = 800;
constexpr int kHighHeight = 1000;

}  // namespace

bool IsText(const std::optional<std::string>& text, const char* code_text) {
    return text && code_text != nullptr && MatchNoCase(text->c_str(), code_text);
}

int ColorKey(int deck_line, const std::optional<std::string>& text) {
    if (!text) return 0;
    // Tries colours 1 and 2 only; kOtherColor is the bound and also the answer when neither
    // matches.
    for (int color = 1; color < kOtherColor; ++color) {
        if (IsText(text, ColorText(deck_line, color))) return color;
    }
    return kOtherColor;
}

int HeightKey(const std::optional<std::string>& text) {
    if (!text) return 0;
    return IsText(text, HeightTypeText(Height800)) ? kLowHeight : kHighHeight;
}

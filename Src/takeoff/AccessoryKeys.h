// The take-off keys of accessory objects read back from the texts their
// placement wrote (the same code tables), compared without regard to case.
// A text that is none of the named ones takes the last key, as the maker's
// parts have always been counted.
#pragma once

#include <optional>
#include <string>

// One accessory object as the take-off books it. A key a missing parameter
// left 0 keeps the object from being counted.
struct AccessoryRecord {
    int line = 0;  // product line key
    int color = 0;
    int item = 0;
    int height = 0;  // size key
};

// Colour keys 1 to 3 of a product line's IRO texts: the line's first and
// second colour names, then any other text; 0 when there is no text.
int ColorKey(int deck_line, const std::optional<std::string>& text);
// HTYPE: 800 for "H:800", 1000 for any other text; 0 when there is none.
int HeightKey(const std::optional<std::string>& text);
// The text names this code text of the placements.
bool IsText(const std::optional<std::string>& text, const char* code_text);

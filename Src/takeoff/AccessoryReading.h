// Reading accessory objects back for the take-off: their text parameters
// compared without regard to case against the code tables the placements
// write from (AccessorySettings.h, MemberCodes.h), one record an object.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "platform/NameMatch.h"
#include "platform/PlanScan.h"

// One accepted object: the fields its parameters set, 0 where none did.
struct AccessoryRecord {
    int line = 0;  // steps only: the product line of their "DTYPE"
    int color = 0;
    int item = 0;
    int height = 0;
    double length = 0.0;  // fence panels, metres
    bool Complete() const { return color != 0 && item != 0 && height != 0; }
};

// A code of a table of texts and the item its text counts as.
struct CodeItem {
    int code;
    int item;
};
using CodeText = const char* (*)(int code);

// The item of the first code whose text the object's text is; otherwise
// for any other text.
template <size_t N>
int ItemOf(const std::string& text, CodeText text_of, const CodeItem (&table)[N], int otherwise) {
    for (const CodeItem& entry : table) {
        if (MatchNoCase(text.c_str(), text_of(entry.code))) return entry.item;
    }
    return otherwise;
}

// Any text beside the line's first two colour names is its third colour.
int ColorOf(int line, const std::string& text);
// "H:800" is 800, any other text 1000.
int HeightOf(const std::string& text);

using RecordReader = std::optional<AccessoryRecord> (*)(const ObjectParams& params);

// Reads the objects of one part into the records that are complete; none
// when they cannot be counted. A failed read ends the scan with what was
// read before it.
std::optional<std::vector<AccessoryRecord>> Collect(const Hollvik& hollvik, LibPart part, RecordReader read);

/*
 * Turns accessory texts into number keys and gathers the records that a caller's reader makes from
 * each object of one part.
 */
#include "takeoff/AccessoryReading.h"

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/MemberCodes.h"
#include "takeoff/PlacedMembers.h"

namespace {

constexpr int kLowHeight = 800;
constexpr int kHighHeight = 1000;

}  // namespace

int ColorOf(int line, const std::string& text) {
    if (MatchNoCase(text.c_str(), ColorText(line, 1))) return 1;
    if (MatchNoCase(text.c_str(), ColorText(line, 2))) return 2;
    return 3;
}

int HeightOf(const std::string& text) {
    return MatchNoCase(text.c_str(), HeightTypeText(Height800)) ? kLowHeight : kHighHeight;
}

std::optional<std::vector<AccessoryRecord>> Collect(const Hollvik& hollvik, LibPart part, RecordReader read) {
    std::vector<AccessoryRecord> records;
    const bool counted =
        ForEachObjectOfPart(hollvik.m_libpart_index[part], [&](const ApiElement&, const ObjectParams& params) {
            std::optional<AccessoryRecord> record = read(params);
            // An object is dropped when the reader gives no record or leaves colour, item or
            // height at 0; line and length may stay 0.
            if (record && record->Complete()) records.push_back(*record);
        });
    // Keeps a failed count apart from an empty list.
    if (!counted) return std::nullopt;
    return records;
}

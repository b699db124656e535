/*
 * Maps deck line, joist type, pillar row and colour numbers to the texts that placed members
 * carry. Each lookup checks its numbers before indexing, so a bad code gives null instead of a
 * read outside the table.
 */
#include "Hollvik/MemberCodes.h"

const char* const g_dtype_texts[2] = {"ｵﾙﾃ", "ﾈｲﾗ"};

const char* const g_type1_texts[2][3] = {
    {"ｱﾙﾐ", "ｽﾁｰﾙ", nullptr},
    {"ｱﾙﾐ", "ｽﾁｰﾙ", "木製"},
};

const char* const g_type2_texts[3][5] = {
    {"束柱ｱﾙﾐ", nullptr, nullptr, nullptr, nullptr},
    {"束柱Sﾀｲﾌﾟ", "束柱Lﾀｲﾌﾟ", "調整機能付束柱Sﾀｲﾌﾟ", "調整機能付束柱Lﾀｲﾌﾟ", "ﾃﾞｯｷ調整束"},
    {"無塗装", nullptr, nullptr, nullptr, nullptr},
};

const char* const g_iro_texts[2][3] = {
    {"ﾅﾁｭﾗﾙ", "ﾀﾞｰｸﾌﾞﾗｳﾝ", "ﾎﾜｲﾄ"},
    {"ｱｼﾞｱﾝﾌﾞﾗｳﾝ", "ﾗｲﾄｵｰｸ", "無塗装"},
};

namespace {

bool InRange(int value, int first, int last) { return value >= first && value <= last; }

}  // namespace

const char* DeckTypeText(int deck_line) {
    return InRange(deck_line, 1, 2) ? g_dtype_texts[deck_line - 1] : nullptr;
}

const char* JoistTypeText(int deck_line, int joist_type) {
    if (!InRange(deck_line, 1, 2) || !InRange(joist_type, 1, 3)) return nullptr;
    return g_type1_texts[deck_line - 1][joist_type - 1];
}

// The two indices start differently: joist_type at 1, pillar_index at 0. So 2 and 4 give
// "ﾃﾞｯｷ調整束", the fifth text of the second row.
const char* PillarTypeText(int joist_type, int pillar_index) {
    if (!InRange(joist_type, 1, 3) || !InRange(pillar_index, 0, 4)) return nullptr;
    return g_type2_texts[joist_type - 1][pillar_index];
}

const char* ColorText(int deck_line, int color) {
    if (!InRange(deck_line, 1, 2) || !InRange(color, 1, 3)) return nullptr;
    return g_iro_texts[deck_line - 1][color - 1];
}

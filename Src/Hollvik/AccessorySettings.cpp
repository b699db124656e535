/*
 * Holds the accessory settings and turns their numeric codes into the texts written on placed
 * objects. Each lookup shifts its code to a 0-based position where needed and passes it to Entry,
 * which checks it against the table's length. Table order must therefore follow the enums in the
 * header.
 */
#include "Hollvik/AccessorySettings.h"

#include <cstddef>

const char* const g_fence_type_texts[6] = {"ﾗﾃｨｽ", "ﾌﾟﾗｲﾊﾞｼｰﾗﾃｨｽ", "ｽｸｴｱ", "ﾌﾟﾗｲﾊﾞｼｰｽｸｴｱ", "ｸﾛｽ", "縦格子"};
const char* const g_handrail_type_texts[2] = {"ﾗﾃｨｽ", "ｽｸｴｱ"};
const char* const g_height_type_texts[2] = {"H:800", "H:1000"};
const char* const g_cut_kind_texts[4] = {"ｶｯﾄ無し", "中間", "45°ｶｯﾄ", "-45°ｶｯﾄ"};
const char* const g_post_type_texts[5] = {"ﾃﾞｯｷ手摺用ｴﾝﾄﾞ", "ﾃﾞｯｷ手摺用ｾﾝﾀｰ", "ﾃﾞｯｷ手摺用ｺｰﾅｰ",
                                          "ﾃﾞｯｷ手摺ｹﾞｰﾄ用ｴﾝﾄﾞ柱", "ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱"};
const char* const g_gate_type_texts[3] = {"ｽｸｴｱ", "ﾗﾃｨｽ", "ｸﾛｽ"};
const char* const g_hinge_side_texts[2] = {"左", "右"};
const char* const g_step_type_texts[2] = {"Sﾀｲﾌﾟ(1段)", "Lﾀｲﾌﾟ(2段)"};
const char* const g_gate_opening_text = "奥";

namespace {

// N is deduced from the array, so the bound follows the table when entries are added. The sign
// test comes first because the cast would turn a negative position into a huge one.
template <size_t N>
const char* Entry(const char* const (&table)[N], int position) {
    return position >= 0 && static_cast<size_t>(position) < N ? table[position] : nullptr;
}

}  // namespace

// The valid range depends on the line: type 3 is "ｽｸｴｱ" for line index 0, but null for index 1,
// whose table has two entries.
const char* FenceTypeText(int line_index, int fence_type) {
    if (line_index == 0) return Entry(g_fence_type_texts, fence_type - 1);
    if (line_index == 1) return Entry(g_handrail_type_texts, fence_type - 1);
    return nullptr;
}

const char* HeightTypeText(int height_type) { return Entry(g_height_type_texts, height_type - 1); }
// Cut kinds, post kinds and hinge sides start at 0 and are used unshifted, unlike the heights and
// types, which start at 1.
const char* CutKindText(int kind) { return Entry(g_cut_kind_texts, kind); }
const char* PostTypeText(int kind) { return Entry(g_post_type_texts, kind); }
const char* GateTypeText(int gate_type) { return Entry(g_gate_type_texts, gate_type - 1); }
const char* HingeSideText(int side) { return Entry(g_hinge_side_texts, side); }
const char* StepTypeText(int step_type) { return Entry(g_step_type_texts, step_type - 1); }

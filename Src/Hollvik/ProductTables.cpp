/*
 * Holds the constant size tables and the lookup that picks a pillar table by key. Member and
 * pillar tables can be walked up to the null name without a row count, so a new row belongs before
 * that last one, and the array size must grow here and in the header. g_line_specs has no such end
 * row.
 */
#include "Hollvik/ProductTables.h"

const LineSpec g_line_specs[2] = {
    {85, 85, 85, 900, 3, 3.5},
    {64, 64, 64, 800, 0, 0},
};

const MemberSpec g_board_specs[3] = {
    {"オルテウッド", 195, 50},
    {"ネイラウッド", 136, 36},
    {nullptr, 0, 0},
};

const MemberSpec g_panel_specs[3] = {
    {"オルテウッド", 12, 145},
    {"ネイラウッド", 36, 136},
    {nullptr, 0, 0},
};

const MemberSpec g_joist_specs[4] = {
    {"アルミ", 76, 84},
    {"スチール", 75, 65},
    {"ネイラウッド", 162, 90},
    {nullptr, 0, 0},
};

const PillarSpec g_pillar_specs_11[2] = {
    {"束柱アルミ", 0, 56, 516, -134, 1650},
    {nullptr, 0, 0, 0, 0, 0},
};

// The ranges overlap: a level difference of 565 gives 565 - 115 = 450, which fits both index 1
// (336 to 535) and index 3 (401 to 535).
const PillarSpec g_pillar_specs_12[6] = {
    {"束柱Ｓタイプ", 0, 30, 335, -115, 1650},           {"束柱Ｌタイプ", 1, 336, 535, -115, 1650},
    {"調整機能付束柱Ｓタイプ", 2, 85, 400, -115, 1650}, {"調整機能付束柱Ｌタイプ", 3, 401, 535, -115, 1650},
    {"デッキ調整束", 4, 15, 100, -115, 1650},           {nullptr, 0, 0, 0, 0, 0},
};

const PillarSpec g_pillar_specs_21[2] = {
    {"束柱アルミ", 0, 50, 530, -120, 1650},
    {nullptr, 0, 0, 0, 0, 0},
};

// Differs from key 12 in the offset and in the adjustable L type reaching 549.
const PillarSpec g_pillar_specs_22[6] = {
    {"束柱Ｓタイプ", 0, 30, 335, -101, 1650},           {"束柱Ｌタイプ", 1, 336, 535, -101, 1650},
    {"調整機能付束柱Ｓタイプ", 2, 85, 400, -101, 1650}, {"調整機能付束柱Ｌタイプ", 3, 401, 549, -101, 1650},
    {"デッキ調整束", 4, 15, 100, -101, 1650},           {nullptr, 0, 0, 0, 0, 0},
};

const PillarSpec g_pillar_specs_23[2] = {
    {"ネイラ柱90×90", 0, 104, 614, -36, 1200},
    {nullptr, 0, 0, 0, 0, 0},
};

const PillarSpec* FindPillarSpecs(int key) {
    switch (key) {
        case 11:
            return g_pillar_specs_11;
        case 12:
            return g_pillar_specs_12;
        case 21:
            return g_pillar_specs_21;
        case 22:
            return g_pillar_specs_22;
        case 23:
            return g_pillar_specs_23;
        default:
            return nullptr;
    }
}

/*
 * Checks the defaults of a settings record and the fixed product tables it points into, with no
 * host involved. Pillar tables are looked up by a two-digit key and read row by row until a row
 * with a null name, so that last row is part of what the tests rely on. Two helpers do this walk:
 * one counts the rows, the other picks those whose length range takes a given pillar. A settings
 * record holds pointers to rows, which is why copies are compared by address.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/ProductTables.h"

namespace {

// Lists the rows that accept the length, in table order, with both limits included. A key without
// a table gives an empty list, because the loop tests the pointer before it reads a name.
std::vector<std::string> RowsOffered(int key, int pillar_length) {
    std::vector<std::string> names;
    for (const PillarSpec* row = FindPillarSpecs(key); row != nullptr && row->name != nullptr; ++row) {
        if (row->min_len <= pillar_length && pillar_length <= row->max_len) names.push_back(row->name);
    }
    return names;
}

// Needs a table that is not null and ends in a row with a null name; the caller asserts the first
// before calling.
size_t RowCount(const PillarSpec* table) {
    size_t n = 0;
    while (table[n].name != nullptr) ++n;
    return n;
}

TEST(DeckSet, FreshRecordHasDefaultsAndNoProductRows) {
    DeckSet d;
    EXPECT_EQ(d.deck_line, 1);
    EXPECT_EQ(d.surface_level, 450);
    EXPECT_EQ(d.place_level, 0);
    EXPECT_EQ(d.color, 1);
    EXPECT_EQ(d.dimension_mode, 0);
    EXPECT_EQ(d.board_direction, 0);
    EXPECT_EQ(d.joint_pattern, 0);
    EXPECT_EQ(d.board_gap, 5);
    EXPECT_EQ(d.end_fixing, 1);
    EXPECT_EQ(d.joist_type, 1);
    EXPECT_EQ(d.pillar_type, 1);
    EXPECT_EQ(d.pillar_size, 335);
    EXPECT_EQ(d.pillar_layout, 0);
    EXPECT_EQ(d.pillar_pitch, 1650);
    EXPECT_EQ(d.deck_base, 0);
    EXPECT_EQ(d.line_spec, nullptr);
    EXPECT_EQ(d.board_spec, nullptr);
    EXPECT_EQ(d.panel_spec, nullptr);
    EXPECT_EQ(d.joist_spec, nullptr);
    EXPECT_EQ(d.pillar_spec, nullptr);
}

TEST(DeckSet, AssignmentCopiesTheProductRows) {
    DeckSet shown;
    shown.deck_line = 2;
    // The rows come from five different tables and none is null, so a pointer that is left out or
    // mixed up in the copy fails its own check.
    shown.line_spec = &g_line_specs[1];
    shown.board_spec = &g_board_specs[1];
    shown.panel_spec = &g_panel_specs[1];
    shown.joist_spec = &g_joist_specs[2];
    shown.pillar_spec = &g_pillar_specs_23[0];
    DeckSet copy;
    copy = shown;
    EXPECT_EQ(copy.deck_line, 2);
    EXPECT_EQ(copy.line_spec, &g_line_specs[1]);
    EXPECT_EQ(copy.board_spec, &g_board_specs[1]);
    EXPECT_EQ(copy.panel_spec, &g_panel_specs[1]);
    EXPECT_EQ(copy.joist_spec, &g_joist_specs[2]);
    EXPECT_EQ(copy.pillar_spec, &g_pillar_specs_23[0]);
}

TEST(ProductTables, LineRows) {
    struct Case {
        double offset, offset2, offset3, max_pitch, gap_a, gap_b;
    } cases[] = {{85, 85, 85, 900, 3, 3.5}, {64, 64, 64, 800, 0, 0}};
    for (size_t line = 0; line < 2; ++line) {
        const LineSpec& row = g_line_specs[line];
        const Case& c = cases[line];
        EXPECT_EQ(row.offset, c.offset) << "line " << line + 1;
        EXPECT_EQ(row.offset2, c.offset2) << "line " << line + 1;
        EXPECT_EQ(row.offset3, c.offset3) << "line " << line + 1;
        EXPECT_EQ(row.max_pitch, c.max_pitch) << "line " << line + 1;
        EXPECT_EQ(row.gap_a, c.gap_a) << "line " << line + 1;
        EXPECT_EQ(row.gap_b, c.gap_b) << "line " << line + 1;
    }
}

TEST(ProductTables, MemberRowsAndTerminators) {
    struct Case {
        const MemberSpec* row;
        const char* name;
        double width, height;
    } cases[] = {
        {&g_board_specs[0], "オルテウッド", 195, 50}, {&g_board_specs[1], "ネイラウッド", 136, 36},
        {&g_panel_specs[0], "オルテウッド", 12, 145}, {&g_panel_specs[1], "ネイラウッド", 36, 136},
        {&g_joist_specs[0], "アルミ", 76, 84},        {&g_joist_specs[1], "スチール", 75, 65},
        {&g_joist_specs[2], "ネイラウッド", 162, 90},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.row->name, nullptr);
        EXPECT_STREQ(c.row->name, c.name);
        EXPECT_EQ(c.row->width, c.width) << c.name;
        EXPECT_EQ(c.row->height, c.height) << c.name;
    }
    // The row after the last product must have a null name, or a loop that looks for it would run
    // past the table.
    EXPECT_EQ(g_board_specs[2].name, nullptr);
    EXPECT_EQ(g_panel_specs[2].name, nullptr);
    EXPECT_EQ(g_joist_specs[3].name, nullptr);
}

TEST(ProductTables, PillarTablesByKey) {
    struct Case {
        int key;
        size_t rows;
        int offset;
        double pitch;
    } cases[] = {{11, 1, -134, 1650},
                 {12, 5, -115, 1650},
                 {21, 1, -120, 1650},
                 {22, 5, -101, 1650},
                 {23, 1, -36, 1200}};
    for (const Case& c : cases) {
        const PillarSpec* table = FindPillarSpecs(c.key);
        ASSERT_NE(table, nullptr) << c.key;
        ASSERT_EQ(RowCount(table), c.rows) << c.key;
        for (size_t i = 0; i < c.rows; ++i) {
            // Each row stores its own position, so a row inserted or moved without renumbering
            // fails here.
            EXPECT_EQ(table[i].index, static_cast<int16_t>(i)) << c.key;
            EXPECT_EQ(table[i].offset, c.offset) << c.key;
            EXPECT_EQ(table[i].std_pitch, c.pitch) << c.key;
        }
    }
    for (int key : {0, 1, 10, 13, 20, 24, 31, -11}) EXPECT_EQ(FindPillarSpecs(key), nullptr) << key;
}

// Within a table the plain S and L rows meet without a gap, 335 then 336, and so do the adjustable
// ones, 400 then 401. Plain and adjustable ranges overlap, so one length can fit more than one
// row.
TEST(ProductTables, PillarLengthRanges) {
    struct Case {
        int key;
        size_t row;
        const char* name;
        int min_len, max_len;
    } cases[] = {
        {11, 0, "束柱アルミ", 56, 516},
        {12, 0, "束柱Ｓタイプ", 30, 335},
        {12, 1, "束柱Ｌタイプ", 336, 535},
        {12, 2, "調整機能付束柱Ｓタイプ", 85, 400},
        {12, 3, "調整機能付束柱Ｌタイプ", 401, 535},
        {12, 4, "デッキ調整束", 15, 100},
        {21, 0, "束柱アルミ", 50, 530},
        {22, 0, "束柱Ｓタイプ", 30, 335},
        {22, 1, "束柱Ｌタイプ", 336, 535},
        {22, 2, "調整機能付束柱Ｓタイプ", 85, 400},
        {22, 3, "調整機能付束柱Ｌタイプ", 401, 549},  // not 535 as in key 12
        {22, 4, "デッキ調整束", 15, 100},
        {23, 0, "ネイラ柱90×90", 104, 614},
    };
    for (const Case& c : cases) {
        const PillarSpec& row = FindPillarSpecs(c.key)[c.row];
        EXPECT_STREQ(row.name, c.name) << c.key << "/" << c.row;
        EXPECT_EQ(row.min_len, c.min_len) << c.name;
        EXPECT_EQ(row.max_len, c.max_len) << c.name;
    }
}

TEST(ProductTables, SteelPillarOfLength336) {
    std::vector<std::string> offered = RowsOffered(12, 336);
    // 336 is one past the first row's end and the start of the second. It also lies within 85 to
    // 400 of the third, while the fourth starts at 401 and the fifth ends at 100.
    EXPECT_EQ(offered, (std::vector<std::string>{"束柱Ｌタイプ", "調整機能付束柱Ｓタイプ"}));
    // One shorter and the first row takes the pillar again, ahead of the third, which also accepts
    // 335.
    EXPECT_EQ(RowsOffered(12, 335).front(), std::string("束柱Ｓタイプ"));
    EXPECT_TRUE(RowsOffered(13, 336).empty());
}

}  // namespace

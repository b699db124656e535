/*
 * Checks the point and line input functions together with the rubber rectangle they draw at the
 * cursor. Queued picks supply the cursor positions, and the fake records the rubber lines, prompts
 * and reports each call produces. A rectangle is given as an offset from the picked point plus a
 * size; for a line pick, both are measured along and across the line's direction. The functions
 * differ in how they treat errors: GetPoint alerts them, PickAPointByRect reports named codes, and
 * PickALineByRect stays silent.
 */
#include "FakeHostTable.h"
#include "Pick/PointInput.h"

#include <cmath>
#include <cstring>
#include <string>

namespace {

using PointInputTest = FakeHostFixture;

struct Corner {
    double x, y;
};

// The rubber lines as corners: line k runs from corner k to corner k + 1.
void ExpectRectangle(const std::vector<FakeRubberLine>& lines, const Corner (&corners)[4], double z) {
    // A fatal assertion leaves only this helper, which is enough to keep the loop from indexing
    // missing lines.
    ASSERT_EQ(lines.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        const Corner& from = corners[k];
        const Corner& to = corners[(k + 1) % 4];
        EXPECT_NEAR(lines[k].c1.x, from.x, 1e-12) << "line " << k;
        EXPECT_NEAR(lines[k].c1.y, from.y, 1e-12) << "line " << k;
        EXPECT_NEAR(lines[k].c2.x, to.x, 1e-12) << "line " << k;
        EXPECT_NEAR(lines[k].c2.y, to.y, 1e-12) << "line " << k;
        EXPECT_EQ(lines[k].c1.z, z);
        EXPECT_EQ(lines[k].c2.z, z);
        EXPECT_EQ(lines[k].line_flag, 1);
    }
}

TEST_F(PointInputTest, GetPointGivesThePickedPoint) {
    Fake().picks.push_back({API_OK, {1.25, -3.5, 0.7}, {}, 0});
    Coord point;
    ASSERT_TRUE(GetPoint("Enter the first point of the line", &point));
    EXPECT_EQ(point.x, 1.25);
    EXPECT_EQ(point.y, -3.5);
    ASSERT_EQ(Fake().prompts.size(), 1u);
    EXPECT_EQ(Fake().prompts[0], "Enter the first point of the line");
    EXPECT_TRUE(Fake().rubber_lines.empty());
    EXPECT_TRUE(Fake().reports.empty());
}

TEST_F(PointInputTest, GetPointAlertsEveryError) {
    // The last value is no named code. The alert prints the number itself, so it must appear just
    // like the others.
    for (ApiErr error : {API_ERR_CANCEL, API_ERR_GENERAL, static_cast<ApiErr>(0x12345)}) {
        Fake().reports.clear();
        Fake().picks.push_back({error, {}, {}, 0});
        Coord point(9.0, 9.0);
        EXPECT_FALSE(GetPoint("prompt", &point));
        EXPECT_EQ(point, Coord(9.0, 9.0));
        ASSERT_EQ(Fake().reports.size(), 1u);
        EXPECT_EQ(Fake().reports[0], "alert: Error in APICmd_GetPointID: " + std::to_string(error));
    }
}

TEST_F(PointInputTest, RectanglePickHangsTheRectangleAtTheCursor) {
    Fake().picks.push_back({API_OK, {2.0, 1.0, 0.5}, {}, 0});
    Coord point;
    ASSERT_TRUE(PickAPointByRect("点検口入力", Coord(0.0, 0.0), Coord(0.4, 0.395), &point));
    EXPECT_EQ(point, Coord(2.0, 1.0));
    EXPECT_EQ(Fake().prompts.at(0), "点検口入力");
    // With no offset, the pick (2.0, 1.0) is the first corner; adding the size 0.4 by 0.395 puts
    // the opposite one at (2.4, 1.395). The height 0.5 is that of the pick.
    ExpectRectangle(Fake().rubber_lines, {{2.0, 1.0}, {2.4, 1.0}, {2.4, 1.395}, {2.0, 1.395}}, 0.5);
}

TEST_F(PointInputTest, RectangleOffsetMovesTheCorner) {
    Fake().picks.push_back({API_OK, {1.0, 1.0, 0.0}, {}, 0});
    ASSERT_TRUE(PickAPointByRect("p", Coord(-0.5, 0.25), Coord(1.0, -2.0), nullptr));
    // The first corner is (1 - 0.5, 1 + 0.25) = (0.5, 1.25). The size counts from there and may be
    // negative: 1.25 - 2.0 gives -0.75. A null output pointer is allowed.
    ExpectRectangle(Fake().rubber_lines, {{0.5, 1.25}, {1.5, 1.25}, {1.5, -0.75}, {0.5, -0.75}}, 0.0);
}

TEST_F(PointInputTest, RectanglePickReportsErrorsCancelIncluded) {
    Fake().picks.push_back({API_ERR_CANCEL, {}, {}, 0});
    Fake().picks.push_back({static_cast<ApiErr>(0x7777), {}, {}, 0});
    EXPECT_FALSE(PickAPointByRect("p", Coord(), Coord(1.0, 1.0), nullptr));
    EXPECT_FALSE(PickAPointByRect("p", Coord(), Coord(1.0, 1.0), nullptr));
    // The second code has no name: nothing is written for it.
    ASSERT_EQ(Fake().reports.size(), 1u);
    EXPECT_EQ(Fake().reports[0], "report: APIERR_CANCEL:(PickAPointByRect) error\n");
}

TEST_F(PointInputTest, LineRectangleTurnsWithTheLine) {
    // The step's outline: 0.9 along the line, 0.45 to its right.
    Fake().picks.push_back({API_OK, {1.0, 2.0, 0.0}, {}, 0});
    Fake().picks.push_back({API_OK, {4.0, 2.0, 0.0}, {}, 0});
    Coord first, second;
    ASSERT_TRUE(PickALineByRect("ステップ入力", Coord(0.0, 0.0), Coord(0.9, -0.45), &first, &second));
    EXPECT_EQ(first, Coord(1.0, 2.0));
    EXPECT_EQ(second, Coord(4.0, 2.0));
    ASSERT_EQ(Fake().rubber_lines.size(), 8u);
    // The first four rubber lines belong to the first pick, the next four to the second, which
    // alone has a direction to follow. The line is 3.0 long, yet the rectangle keeps its own
    // length of 0.9.
    std::vector<FakeRubberLine> line_band(Fake().rubber_lines.begin() + 4, Fake().rubber_lines.end());
    ExpectRectangle(line_band, {{1.0, 2.0}, {1.9, 2.0}, {1.9, 1.55}, {1.0, 1.55}}, 0.0);
    ASSERT_EQ(Fake().prompts.size(), 2u);
    EXPECT_EQ(Fake().prompts[1], "ステップ入力");
}

TEST_F(PointInputTest, LineRectangleFollowsADiagonalCursorWithItsOffset) {
    Fake().picks.push_back({API_OK, {0.0, 0.0, 0.0}, {}, 0});
    Fake().picks.push_back({API_OK, {3.0, 4.0, 1.5}, {}, 0});
    ASSERT_TRUE(PickALineByRect("p", Coord(1.0, 0.5), Coord(2.0, 1.0), nullptr, nullptr));
    // u = (0.6, 0.8), n = (-0.8, 0.6).
    const Corner q0{0.6 - 0.4, 0.8 + 0.3};
    const Corner q1{q0.x + 1.2, q0.y + 1.6};
    const Corner q2{q1.x - 0.8, q1.y + 0.6};
    const Corner q3{q0.x - 0.8, q0.y + 0.6};
    std::vector<FakeRubberLine> line_band(Fake().rubber_lines.begin() + 4, Fake().rubber_lines.end());
    // The height 1.5 comes from the second pick; the first one had 0.
    ExpectRectangle(line_band, {q0, q1, q2, q3}, 1.5);
}

// Two equal picks give a length of zero and so no direction. Offset and size then add nothing, and
// the four corners fall on the start point (1.0, 1.0). Dividing by the length would give NaN,
// which EXPECT_NEAR rejects.
TEST_F(PointInputTest, LineRectangleCollapsesToItsOffsetOnTheStartPoint) {
    Fake().picks.push_back({API_OK, {1.0, 1.0, 0.0}, {}, 0});
    Fake().picks.push_back({API_OK, {1.0, 1.0, 0.0}, {}, 0});
    ASSERT_TRUE(PickALineByRect("p", Coord(0.3, 0.2), Coord(0.9, -0.45), nullptr, nullptr));
    std::vector<FakeRubberLine> line_band(Fake().rubber_lines.begin() + 4, Fake().rubber_lines.end());
    ExpectRectangle(line_band, {{1.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}, {1.0, 1.0}}, 0.0);
}

TEST_F(PointInputTest, LinePickFailsSilently) {
    struct Case {
        ApiErr first, second;
        size_t requests;
    };
    const Case cases[] = {{API_ERR_CANCEL, API_OK, 1}, {API_OK, API_ERR_CANCEL, 2}, {API_OK, API_ERR_GENERAL, 2}};
    for (const Case& c : cases) {
        // When the first pick fails, only one request is made and the second answer remains
        // queued, so both lists are emptied for the next case.
        Fake().picks.clear();
        Fake().prompts.clear();
        Fake().picks.push_back({c.first, {1.0, 1.0, 0.0}, {}, 0});
        Fake().picks.push_back({c.second, {2.0, 1.0, 0.0}, {}, 0});
        Coord first(7.0, 7.0), second(8.0, 8.0);
        EXPECT_FALSE(PickALineByRect("p", Coord(), Coord(1.0, 1.0), &first, &second));
        EXPECT_EQ(Fake().prompts.size(), c.requests);
        EXPECT_EQ(first, Coord(7.0, 7.0));
        EXPECT_EQ(second, Coord(8.0, 8.0));
    }
    // Reports are not cleared between the cases, so this single check covers the three of them.
    EXPECT_TRUE(Fake().reports.empty());
}

TEST(PromptText, LongPromptsAreCutTo255BytesOnACharacterBoundary) {
    struct Case {
        std::string prompt;
        std::string expected;
    };
    const std::string ascii(300, 'a');
    // 127 ASCII bytes then double-byte characters: the one that would end at
    // byte 256 is left out whole.
    const std::string kanji = std::string(127, 'a') + [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += "表";
        return s;
    }();
    // The 2 * 64 counts on the literal taking two bytes per character: 127 + 128 is exactly 255,
    // so 64 of the 70 fit. After 254 single bytes, one more character would need byte 256, so the
    // text ends at 254 and not with half a character.
    const Case cases[] = {
        {"", ""},
        {"short", "short"},
        {ascii, ascii.substr(0, 255)},
        {kanji, kanji.substr(0, 127 + 2 * 64)},
        {std::string(254, 'b') + "表", std::string(254, 'b')},
    };
    for (const Case& c : cases) {
        char target[API_PROMPT_SIZE];
        // The filler makes a missing terminator visible, as the string built from target would run
        // on into the z bytes.
        std::memset(target, 'z', sizeof target);
        CopyPrompt(target, c.prompt.c_str());
        EXPECT_EQ(std::string(target), c.expected) << c.prompt.size();
    }
    // A null prompt is accepted and gives an empty string.
    char target[API_PROMPT_SIZE];
    CopyPrompt(target, nullptr);
    EXPECT_EQ(target[0], '\0');
}

}  // namespace

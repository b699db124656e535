// Menu item 6 against the in-process host: the dialog's start, the
// refusals, and the objects, lines and chains a fence leaves in the plan.
#include <cmath>
#include <string>
#include <vector>

#include "FenceTestSupport.h"
#include "Hollvik/CommandResult.h"
#include "Hollvik/PlanTags.h"

namespace {

const char* const kCrossNeedsEqual = "クロスフェンスは定番追い割り付けできません";
const char* const kCrossLength = "２点間距離が不正でクロスフェンスを配置できません";
const char* const kTooFewNodes = "フェンスを配置するには２点以上を指示してください";

const char* const kFencePart = "HollvikVQウッドフェンス";
const char* const kPostPart = "HollvikVQD手摺用柱";
const char* const kHandrailPart = "Hollvikネイラ手摺";
const char* const kPost90Part = "Hollvikネイラ手摺90角柱";

using hollvik_test::FromCp932;
using hollvik_test::TestHost;

class FenceInputTest : public FenceTest {
protected:
    // The dialog answers, then the polyline: "X Y" pairs, the first picked
    // as a point and the rest as the polyline's nodes.
    int RunFence(const std::string& dialog, const std::string& first, const std::string& rest) {
        Answer("dialog 32610\n" + dialog + "\npoint " + first + "\npolyline " + rest);
        int result = Addon().InputFence();
        ExpectScriptClean();
        return result;
    }
    size_t Count(const char* part) { return m_host.Objects(part).size(); }
    std::string Text(const planhost::PlanElement& object, const char* name) {
        const planhost::ParamValue* p = TestHost::Param(object, name);
        return p == nullptr ? std::string("(none)") : FromCp932(p->Text());
    }
    size_t FenceObjects() {
        return Count(kFencePart) + Count(kPostPart) + Count(kHandrailPart) + Count(kPost90Part);
    }
};

TEST_F(FenceInputTest, CancelledDialogPlacesNothingAndKeepsTheSettings) {
    g_fence_settings.fence_type = FenceSquare;
    g_fence_settings.level = 300;
    Answer("dialog 32610\nset 7 1\nset 16 700\ncancel");
    EXPECT_EQ(Addon().InputFence(), 0);
    ExpectScriptClean();
    EXPECT_EQ(g_fence_settings.fence_type, FenceSquare);
    EXPECT_EQ(g_fence_settings.level, 300);
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 0);
}

// The dialog starts from the last fence settings with the deck's line,
// level and colour; OK keeps them even when the polyline is cancelled.
TEST_F(FenceInputTest, DialogStartsFromTheDeckAndOkKeepsTheChoice) {
    g_deckset.deck_line = DeckLine2;
    g_deckset.surface_level = 500;
    g_deckset.color = Color2;
    g_fence_settings.layout = FenceEqualDivision;
    g_fence_settings.start_post = EndPostNone;
    Answer(
        "dialog 32610\n"
        "expect item 5 value 1\n"
        "expect item 16 value 500\n"
        "expect item 11 text \"ライトオーク\"\n"
        "expect item 14 value 1\n"
        "expect item 19 text \"なし\"\n"
        "ok\n"
        "cancel");
    EXPECT_EQ(Addon().InputFence(), API_ERR_GENERAL);
    ExpectScriptClean();
    EXPECT_EQ(g_fence_settings.line_index, 1);
    EXPECT_EQ(g_fence_settings.level, 500);
    EXPECT_EQ(g_fence_settings.color, Color2);
    EXPECT_EQ(g_fence_settings.start_post, EndPostNone);
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 0);
}

// A cross fence is made by equal division only, and only in its lengths;
// a refused one leaves nothing in the plan.
TEST_F(FenceInputTest, CrossFenceRefusals) {
    struct Case {
        const char* name;
        const char* dialog;
        const char* first;
        const char* rest;
        const char* message;  // null: placed
        size_t panels;
    } cases[] = {
        {"standard modules", "set 7 5", "0 0", "2.2 0", kCrossNeedsEqual, 0},
        {"1.5 m", "set 7 5\nclick 14", "0 0", "1.5 0", kCrossLength, 0},
        {"2.2 m", "set 7 5\nclick 14", "0 0", "2.2 0", nullptr, 2},
        {"5.0 m", "set 7 5\nclick 14", "0 0", "5 0", nullptr, 5},
        // The first segment fits, the second (4.9 m) does not.
        {"one bad segment", "set 7 5\nclick 14", "0 0", "2.2 0 2.2 4.9", kCrossLength, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t before = Count(kFencePart);
        const size_t messages = m_host.Messages().size();
        const int result = RunFence(std::string(c.dialog) + "\nok", c.first, c.rest);
        if (c.message != nullptr) {
            EXPECT_EQ(result, kWarned);
            ASSERT_EQ(m_host.Messages().size(), messages + 1);
            EXPECT_EQ(m_host.Messages().back(), c.message);
        } else {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(m_host.Messages().size(), messages);
        }
        EXPECT_EQ(Count(kFencePart) - before, c.panels);
        EXPECT_EQ(g_fence_settings.fence_type, FenceCross);
    }
}

TEST_F(FenceInputTest, PolylineWithoutTwoDistinctNodesPlacesNothing) {
    EXPECT_EQ(RunFence("ok", "1 1", "1 1.0005 1 1"), kWarned);
    ASSERT_EQ(m_host.Messages().size(), 1u);
    EXPECT_EQ(m_host.Messages()[0], kTooFewNodes);
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 0);
    EXPECT_EQ(m_host.Count(API_ELEM_LINE), 0);
}

// Line 2, standard modules, an L of 2.4 m east and 1.2 m north: whole
// modules, so posts at (0,0), (1.2,0), (2.4,0), (2.4,1.2). Handrails
// 0→1.2 cut 01, 1.2→2.4 cut 13 (straight, then a left corner), 2.4→north
// cut 20; posts end, centre, corner, end.
TEST_F(FenceInputTest, LineTwoHandrailCutsItsEndsAtTheCorner) {
    g_deckset.deck_line = DeckLine2;
    g_deckset.color = Color1;
    ASSERT_EQ(RunFence("ok", "0 0", "2.4 0 2.4 1.2"), 0);
    EXPECT_EQ(Count(kFencePart) + Count(kPostPart), 0u);

    struct PanelRow {
        double x, y, angle, a;
        const char* start_cut;
        const char* end_cut;
    } panels[] = {
        {0, 0, 0, 1.2, "ｶｯﾄ無し", "中間"},
        {1.2, 0, 0, 1.2, "中間", "-45°ｶｯﾄ"},
        {2.4, 0, M_PI / 2, 1.2, "45°ｶｯﾄ", "ｶｯﾄ無し"},
    };
    auto handrails = m_host.Objects(kHandrailPart);
    ASSERT_EQ(handrails.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ApiObjectPart& o = handrails[i]->record.object;
        EXPECT_NEAR(o.pos.x, panels[i].x, 1e-9);
        EXPECT_NEAR(o.pos.y, panels[i].y, 1e-9);
        EXPECT_NEAR(o.angle, panels[i].angle, 1e-9);
        EXPECT_NEAR(o.a, panels[i].a, 1e-9);
        EXPECT_NEAR(o.level, 0.45, 1e-12);
        EXPECT_EQ(handrails[i]->record.head.head_byte, kAnnotationHeadByte);
        EXPECT_EQ(Text(*handrails[i], "STA_OP"), panels[i].start_cut);
        EXPECT_EQ(Text(*handrails[i], "END_OP"), panels[i].end_cut);
        EXPECT_EQ(Text(*handrails[i], "TYPE"), "ﾗﾃｨｽ");
        EXPECT_EQ(Text(*handrails[i], "IRO"), "ｱｼﾞｱﾝﾌﾞﾗｳﾝ");
    }
    const char* const kinds[] = {"ﾃﾞｯｷ手摺用ｴﾝﾄﾞ", "ﾃﾞｯｷ手摺用ｾﾝﾀｰ", "ﾃﾞｯｷ手摺用ｺｰﾅｰ", "ﾃﾞｯｷ手摺用ｴﾝﾄﾞ"};
    const Coord at[] = {{0, 0}, {1.2, 0}, {2.4, 0}, {2.4, 1.2}};
    auto posts = m_host.Objects(kPost90Part);
    ASSERT_EQ(posts.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Text(*posts[i], "TYPE"), kinds[i]);
        EXPECT_NEAR(posts[i]->record.object.pos.x, at[i].x, 1e-9);
        EXPECT_NEAR(posts[i]->record.object.pos.y, at[i].y, 1e-9);
    }
}

// With dimensions: per segment a line along it 0.15 m beyond both nodes,
// two witness lines from 0.15 m left to 0.55 m right of the nodes, and a
// chain 0.55 m to the right.
TEST_F(FenceInputTest, DimensionsPerSegmentWhenTheDeckShowsThem) {
    ASSERT_EQ(RunFence("ok", "0 0", "2.4 0 2.4 1.2"), 0);
    auto lines = m_host.Elements(API_ELEM_LINE);
    ASSERT_EQ(lines.size(), 6u);
    const double expected[][4] = {
        {-0.15, 0, 2.55, 0},     {0, 0.15, 0, -0.55}, {2.4, 0.15, 2.4, -0.55},
        {2.4, -0.15, 2.4, 1.35}, {2.25, 0, 2.95, 0},  {2.25, 1.2, 2.95, 1.2},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        const ApiElement& e = lines[i]->record;
        EXPECT_EQ(e.attr[0], 15);
        EXPECT_EQ(e.attr[1], 5);
        EXPECT_EQ(e.head.head_byte, kAnnotationHeadByte);
        EXPECT_NEAR(e.line.begin.x, expected[i][0], 1e-9);
        EXPECT_NEAR(e.line.begin.y, expected[i][1], 1e-9);
        EXPECT_NEAR(e.line.end.x, expected[i][2], 1e-9);
        EXPECT_NEAR(e.line.end.y, expected[i][3], 1e-9);
    }
    auto chains = m_host.Elements(API_ELEM_DIMENSION);
    ASSERT_EQ(chains.size(), 2u);
    const ApiDimensionPart& d = chains[1]->record.dim;
    EXPECT_NEAR(d.ref_point.x, 2.95, 1e-9);
    EXPECT_NEAR(d.ref_point.y, 0, 1e-9);
    EXPECT_NEAR(d.direction.y, 1, 1e-9);
    EXPECT_EQ(d.point_form, 2);
    EXPECT_EQ(d.setting4, 11);
    ASSERT_EQ(chains[1]->memo->dim_points.size(), 2u);
    EXPECT_NEAR(chains[1]->memo->dim_points[1].pos.x, 2.95, 1e-9);
    EXPECT_NEAR(chains[1]->memo->dim_points[1].pos.y, 1.2, 1e-9);
    EXPECT_EQ(chains[1]->record.head.head_byte, kAnnotationHeadByte);

    g_deckset.dimension_mode = DimensionNone;
    ASSERT_EQ(RunFence("ok", "0 3", "2.4 3"), 0);
    EXPECT_EQ(m_host.Count(API_ELEM_LINE), 6);
    EXPECT_EQ(m_host.Count(API_ELEM_DIMENSION), 2);
}

// Line 1 fence at a level of its own: panels are fence objects with the
// dialog's type, height and colour, posts line-1 posts.
TEST_F(FenceInputTest, LineOneFenceCarriesTheDialogChoices) {
    ASSERT_EQ(RunFence("set 7 4\nset 9 2\nset 11 2\nset 16 300\nset 21 2\nok", "0 0", "2.5 0"), 0);
    // 2.5 m alone: posts 0, 0.65, 1.3, 2.5: three panels, end, centre,
    // centre and a gate hinge post.
    auto panels = m_host.Objects(kFencePart);
    ASSERT_EQ(panels.size(), 3u);
    EXPECT_NEAR(panels[0]->record.object.a, 0.65, 1e-9);
    EXPECT_NEAR(panels[2]->record.object.a, 1.2, 1e-9);
    EXPECT_NEAR(panels[0]->record.object.level, 0.3, 1e-12);
    EXPECT_EQ(Text(*panels[0], "TYPE"), "ﾌﾟﾗｲﾊﾞｼｰｽｸｴｱ");
    EXPECT_EQ(Text(*panels[0], "HTYPE"), "H:1000");
    EXPECT_EQ(Text(*panels[0], "IRO"), "ﾀﾞｰｸﾌﾞﾗｳﾝ");
    auto posts = m_host.Objects(kPostPart);
    ASSERT_EQ(posts.size(), 4u);
    EXPECT_EQ(Text(*posts[3], "TYPE"), "ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱");
    EXPECT_EQ(Text(*posts[1], "TYPE"), "ﾃﾞｯｷ手摺用ｾﾝﾀｰ");
    EXPECT_EQ(FenceObjects(), 7u);
}

}  // namespace

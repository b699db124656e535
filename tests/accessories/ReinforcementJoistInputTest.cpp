// Menu item 8: the reinforcement joist with its pillars and dimension
// chains, and the states in which it places nothing.
#include "AccessoryCommandsTest.h"

#include "Hollvik/CommandResult.h"

namespace {

using ReinforcementJoistInputTest = AccessoryCommandsTest;

const char* const kNoRun = "積算処理が行われていません。先に積算処理を行ってください。";
const char* const kNoDeckSettings = "デッキ設定がされていません。積算処理でデッキ設定を行ってください。";
const char* const kSamePoints = "始点と終点が同じ位置です。離れた２点を指示してください。";

TEST_F(ReinforcementJoistInputTest, JoistAndPillarsOfTheLatestRun) {
    BeginRun(LineOneDeck());
    BeginRun(LineOneDeck());
    Answer("point 1 0.5\nline 1 3.5");
    EXPECT_EQ(Addon().InputReinforcementJoist(), 0);
    ExpectScriptClean();

    const auto joists = Objects("Hollvik大引");
    ASSERT_EQ(joists.size(), 1u);
    const planhost::PlanElement& joist = *joists[0];
    // Running north: the left normal points west. Aluminium joist 76 mm
    // wide and 84 mm high, under 50 mm boards at 450.
    // Corners B + n w/2, B - n w/2, E - n w/2, E + n w/2.
    const std::vector<Coord> corners = {{0.962, 0.5}, {1.038, 0.5}, {1.038, 3.5}, {0.962, 3.5}};
    std::vector<Coord> placed;
    const planhost::ParamValue* coords = m_host.Param(joist, "coords");
    ASSERT_NE(coords, nullptr);
    for (size_t i = 0; i < 4; ++i) placed.emplace_back(coords->Numbers()[2 * i], coords->Numbers()[2 * i + 1]);
    EXPECT_TRUE(SamePoints(placed, corners, 1e-9));
    EXPECT_DOUBLE_EQ(Number(joist, "ZZYZX"), 0.084);
    EXPECT_DOUBLE_EQ(joist.record.object.level, 0.4);
    EXPECT_EQ(Number(joist, "pen_color"), 2);
    EXPECT_EQ(Number(joist, "ltype"), 25);
    EXPECT_EQ(Number(joist, "dsno"), 1);  // the second run
    EXPECT_EQ(joist.record.head.head_byte, 10);

    // 3 m under equal division: 0.15, 1.5 and 2.85 m from the start.
    const auto pillars = Objects("Hollvik束柱");
    ASSERT_EQ(pillars.size(), 3u);
    const double ys[] = {0.65, 2.0, 3.35};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Near(Pos(*pillars[i]), Coord(1.0, ys[i]), 1e-9)) << i;
        EXPECT_DOUBLE_EQ(Number(*pillars[i], "ZZYZX"), 0.316);
        EXPECT_DOUBLE_EQ(Number(*pillars[i], "RAD"), std::atan2(1.0, 0.0));
        EXPECT_EQ(Number(*pillars[i], "dsno"), 1);
    }

    // The overall dimension 0.4 m and the pillar chain 0.3 m to the right.
    const auto dims = m_host.Elements(API_ELEM_DIMENSION);
    ASSERT_EQ(dims.size(), 2u);
    const ApiDimensionPart& overall = dims[0]->record.dim;
    EXPECT_TRUE(Near(Coord(overall.ref_point.x, overall.ref_point.y), Coord(1.4, 0.5), 1e-9));
    EXPECT_EQ(overall.point_form, 3);
    EXPECT_DOUBLE_EQ(overall.point_value, 0.4);
    EXPECT_EQ(overall.setting4, 11);
    ASSERT_EQ(dims[0]->memo->dim_points.size(), 2u);
    const ApiDimensionPart& chain = dims[1]->record.dim;
    EXPECT_TRUE(Near(Coord(chain.ref_point.x, chain.ref_point.y), Coord(1.3, 0.5), 1e-9));
    EXPECT_EQ(chain.point_form, 2);
    ASSERT_EQ(dims[1]->memo->dim_points.size(), 5u);
    EXPECT_DOUBLE_EQ(dims[1]->memo->dim_points[2].pos.y, 2.0);
    EXPECT_EQ(dims[1]->record.head.head_byte, 11);
    EXPECT_TRUE(m_host.Messages().empty());
}

TEST_F(ReinforcementJoistInputTest, NoDimensionsWhenTheDeckHasNone) {
    DeckSet set = LineOneDeck();
    set.dimension_mode = DimensionNone;
    BeginRun(set);
    Answer("point 0 0\nline 0.4 0");
    EXPECT_EQ(Addon().InputReinforcementJoist(), 0);
    EXPECT_EQ(Count(API_ELEM_DIMENSION), 0);
    // 0.4 m: the short rule, 0.05 m in from each end.
    const auto pillars = Objects("Hollvik束柱");
    ASSERT_EQ(pillars.size(), 2u);
    EXPECT_TRUE(Near(Pos(*pillars[0]), Coord(0.05, 0), 1e-9));
    EXPECT_TRUE(Near(Pos(*pillars[1]), Coord(0.35, 0), 1e-9));
}

// A fixed pitch of 0 would never advance: the joist is divided equally.
TEST_F(ReinforcementJoistInputTest, FixedPitchZeroEnds) {
    DeckSet set = LineOneDeck();
    set.pillar_layout = PillarFixedPitch;
    set.pillar_pitch = 0;
    BeginRun(set);
    Answer("point 0 0\nline 3 0");
    EXPECT_EQ(Addon().InputReinforcementJoist(), 0);
    EXPECT_EQ(Objects("Hollvik束柱").size(), 3u);
}

TEST_F(ReinforcementJoistInputTest, PlacesNothingWhenItCannot) {
    struct Case {
        const char* name;
        bool run;
        bool products;
        const char* answers;
        int result;
        const char* message;  // null: none
        bool asked;           // the first point was asked for
    };
    const Case cases[] = {
        // A plan loaded with its take-off table enables the item before
        // any estimation run of this loading.
        {"no estimation run", false, true, "point 0 0\nline 2 0", kWarned, kNoRun, false},
        {"deck settings never confirmed", true, false, "point 0 0\nline 2 0", kWarned, kNoDeckSettings, false},
        {"points within 1 mm", true, true, "point 1 1\nline 1.0006 1.0006", kWarned, kSamePoints, true},
        {"same point", true, true, "point 1 1\nline 1 1", kWarned, kSamePoints, true},
        {"end cancelled", true, true, "point 1 1\ncancel", API_ERR_CANCEL, nullptr, true},
        {"first point cancelled", true, true, "cancel", API_ERR_GENERAL, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        g_deckset_history.clear();
        DeckSet set = LineOneDeck();
        if (!c.products) set = DeckSet{};
        g_deckset = set;
        if (c.run) g_deckset_history.push_back(set);
        ASSERT_TRUE(host.Queue(c.answers)) << host.Error();
        EXPECT_EQ(Addon().InputReinforcementJoist(), c.result);
        EXPECT_EQ(host.Count(API_ELEM_OBJECT), 0);
        EXPECT_EQ(host.Count(API_ELEM_DIMENSION), 0);
        const std::vector<std::string> messages = host.Messages();
        if (c.message != nullptr) {
            EXPECT_EQ(messages, std::vector<std::string>{c.message});
        } else {
            EXPECT_TRUE(messages.empty());
        }
        EXPECT_EQ(host.TranscriptHas("Enter the first point of the line"), c.asked);
    }
}

}  // namespace

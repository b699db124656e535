// Menu item 7: where the gate and its posts stand for each side and
// distance of the third point, and the command around it.
#include "AccessoryCommandsTest.h"

#include "Hollvik/CommandResult.h"
#include "Pick/GateLayout.h"

namespace {

struct GateCase {
    const char* name;
    Coord third;
    Coord hinge_post, gate, door_stop;
    HingeSide side;
    double turn;  // subtracted from the line's angle
};

// The line runs west to east from (1, 2); the leaf ends 0.785 m east at
// (1.785, 2). Far means (T - B) . d >= 0.3925; left means north.
const GateCase kGateCases[] = {
    // The example: 0.2 m east of the start and north of the line.
    {"LeftNear", {1.2, 2.5}, {1, 2}, {1, 2}, {1.785, 2}, HingeLeft, 0.0},
    {"LeftFar", {1.5, 2.5}, {1.785, 2}, {1, 2}, {1, 2}, HingeRight, 0.0},
    {"RightNear", {1.2, 1.5}, {1, 2}, {1.785, 2}, {1.785, 2}, HingeRight, 3.141592},
    {"RightFar", {1.5, 1.5}, {1.785, 2}, {1.785, 2}, {1, 2}, HingeLeft, 3.141592},
    // Exactly at the leaf's middle counts as far.
    {"LeftAtTheMiddle", {1.3925, 2.5}, {1.785, 2}, {1, 2}, {1, 2}, HingeRight, 0.0},
    // On the line itself is not left.
    {"OnTheLine", {1.2, 2.0}, {1, 2}, {1.785, 2}, {1.785, 2}, HingeRight, 3.141592},
};

class GateLayoutTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateLayoutTest, PostsAndGateByTheThirdPoint) {
    const GateCase& c = GetParam();
    // The line's own end only gives the direction.
    const GateLayout layout = LayOutGate(Coord(1, 2), Coord(4, 2), c.third);
    EXPECT_TRUE(Near(layout.hinge_post, c.hinge_post, 1e-12)) << layout.hinge_post;
    EXPECT_TRUE(Near(layout.gate, c.gate, 1e-12)) << layout.gate;
    EXPECT_TRUE(Near(layout.door_stop, c.door_stop, 1e-12)) << layout.door_stop;
    EXPECT_EQ(layout.hinge_side, c.side);
    EXPECT_DOUBLE_EQ(layout.angle, 0.0 - c.turn);
}

INSTANTIATE_TEST_SUITE_P(Cases, GateLayoutTest, ::testing::ValuesIn(kGateCases),
                         [](const ::testing::TestParamInfo<GateCase>& info) { return std::string(info.param.name); });

TEST(GateLayoutTurnTest, TheLeafFollowsASlantedLine) {
    // North-east, third point to the right and far: hinge at the leaf end.
    const double s = std::sqrt(0.5);
    const GateLayout layout = LayOutGate(Coord(0, 0), Coord(2, 2), Coord(0.6, 0.1));
    EXPECT_TRUE(Near(layout.hinge_post, Coord(0.785 * s, 0.785 * s), 1e-12));
    EXPECT_TRUE(Near(layout.gate, Coord(0.785 * s, 0.785 * s), 1e-12));
    EXPECT_EQ(layout.hinge_side, HingeLeft);
    EXPECT_DOUBLE_EQ(layout.angle, std::atan2(1.0, 1.0) - 3.141592);
}

using GateInputTest = AccessoryCommandsTest;

TEST_F(GateInputTest, GateAndPostsFromTheDialogsSettings) {
    DeckSet set = LineOneDeck();
    set.surface_level = 500;
    set.color = 3;
    g_deckset = set;
    // Line-2 fence settings do not make the gate posts line-2 posts.
    g_fence_settings.line_index = 1;
    Answer("dialog 32620\n"
           "expect item 10 value 500\nexpect item 8 text \"ホワイト\"\n"
           "set 4 2\nok\n"
           "point 1 2\nline 4 2\npoint 1.2 2.5");
    EXPECT_EQ(Addon().InputGate(), 0);
    ExpectScriptClean();
    EXPECT_EQ(g_gate_settings.gate_type, GateLattice);
    EXPECT_TRUE(m_host.TranscriptHas("[cursor] 36 36 36 36 36 36 36 36 flag 1"));
    EXPECT_TRUE(m_host.TranscriptHas("[prompt] 吊元側・開き方向の指示"));

    const auto posts = Objects("HollvikVQD手摺用柱");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_TRUE(Objects("Hollvikネイラ手摺90角柱").empty());
    EXPECT_EQ(Text(*posts[0], "TYPE"), "ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱");
    EXPECT_TRUE(Near(Pos(*posts[0]), Coord(1, 2), 1e-12));
    EXPECT_EQ(Text(*posts[1], "TYPE"), "ﾃﾞｯｷ手摺ｹﾞｰﾄ用ｴﾝﾄﾞ柱");
    EXPECT_TRUE(Near(Pos(*posts[1]), Coord(1.785, 2), 1e-12));
    EXPECT_EQ(Text(*posts[0], "IRO"), "ﾎﾜｲﾄ");
    const auto gates = Objects("HollvikVQD手摺ゲート");
    ASSERT_EQ(gates.size(), 1u);
    EXPECT_TRUE(Near(Pos(*gates[0]), Coord(1, 2), 1e-12));
    EXPECT_EQ(Text(*gates[0], "TSURI"), "左");
    EXPECT_EQ(Text(*gates[0], "TYPE"), "ﾗﾃｨｽ");
    EXPECT_EQ(Text(*gates[0], "IRO"), "ﾎﾜｲﾄ");
    for (const planhost::PlanElement* e : Objects("HollvikVQD手摺ゲート")) {
        EXPECT_DOUBLE_EQ(e->record.object.level, 0.5);
        EXPECT_EQ(e->record.head.head_byte, 11);
    }
}

TEST_F(GateInputTest, WithoutDoorStopTwoObjects) {
    g_deckset = LineOneDeck();
    Answer("dialog 32620\nset 13 2\nok\npoint 0 0\nline 0 3\npoint -0.5 0.5");
    EXPECT_EQ(Addon().InputGate(), 0);
    // Due north, the third point west is left and far: the hinge post at
    // the leaf's end.
    const auto posts = Objects("HollvikVQD手摺用柱");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_TRUE(Near(Pos(*posts[0]), Coord(0, 0.785), 1e-12));
    EXPECT_EQ(Objects("HollvikVQD手摺ゲート").size(), 1u);
}

TEST_F(GateInputTest, PlacesNothingWhenItCannot) {
    struct Case {
        const char* name;
        const char* answers;
        int result;
        size_t messages;
        bool alerted;
    };
    const Case cases[] = {
        {"dialog cancelled", "dialog 32620\ncancel", 0, 0, false},
        {"line cancelled", "dialog 32620\nok\npoint 0 0\ncancel", API_ERR_CANCEL, 0, false},
        {"one point twice", "dialog 32620\nok\npoint 0 0\nline 0.0005 0\npoint 1 1", kWarned, 1, false},
        // The third point's error is alerted and ends the command with 0.
        {"third point cancelled", "dialog 32620\nok\npoint 0 0\nline 1 0\ncancel", 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        g_gate_settings = GateSettings{};
        ASSERT_TRUE(host.Queue(c.answers)) << host.Error();
        EXPECT_EQ(Addon().InputGate(), c.result);
        EXPECT_EQ(host.Count(API_ELEM_OBJECT), 0);
        EXPECT_EQ(host.Messages().size(), c.messages);
        const std::string alert = "Error in APICmd_GetPointID: " + std::to_string(API_ERR_CANCEL);
        bool alerted = false;
        for (const std::string& line : host.Reports()) alerted = alerted || line.find(alert) != std::string::npos;
        EXPECT_EQ(alerted, c.alerted);
    }
}

}  // namespace

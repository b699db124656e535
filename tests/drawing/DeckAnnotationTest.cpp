// The annotation of a drawn deck: its dimension chains, the building-body
// notation with its gap, the floor-level text and the slab.
#include <cmath>
#include <string>

#include "DrawingTestSupport.h"
#include "TextMetrics.h"
#include "layout/DeckDrawing.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Order counts as well as position. A wrong length ends the helper before the loop, so no index
// runs past the shorter list; the calling test goes on.
void ExpectPoints(const std::vector<Coord>& seen, const std::vector<Coord>& wanted) {
    ASSERT_EQ(seen.size(), wanted.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_TRUE(Near(seen[i], wanted[i])) << i << ": " << seen[i];
}

// A 1 m x 6 m deck with rows at y = 1 .. 5 (joints over y = 2 and, staggered,
// y = 4), five full-length boards, pillars at x = 0.25 and 0.75 of every row
// and the pillar lines through them.
class AnnotatedDeckTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        UseRectangle(1.0, 6.0);
        // The rows are stored from the top down, while the joist-row chain is expected from y = 1
        // upward. The chain's order therefore cannot simply be the order of this list.
        for (double y : {5.0, 4.0, 3.0, 2.0, 1.0}) {
            // The joist stops 0.1 m short of the deck at both ends. That keeps its ends 0.1 and
            // 0.9 apart from the deck's 0 and 1 in the pillar-row chain.
            JoistLine row = MakeRowAtY(y, 0, 1.0, {{0.1, 0.9}});
            row.pieces[0].pillars = {Coord(0.25, y), Coord(0.75, y)};
            m_hollvik.m_out_joist_lines.push_back(row);
        }
        // In the list above index 1 is the row at y = 4, and the row at y = 2 lies just as far
        // from the other end. Both appear as joints in the chains.
        m_hollvik.m_out_board_joint_index = {1};
        m_hollvik.m_out_pillar_ex = {Segment(Coord(0.25, 5), Coord(0.25, 1)),
                                     Segment(Coord(0.75, 5), Coord(0.75, 1))};
        LayBoards(1.0, 6.0, 0.0);
        // The line runs leftward along the top edge, which puts the notation's band above the
        // deck.
        m_deck.m_build_lines = {Segment(Coord(1, 6), Coord(0, 6))};
    }

    // The chains by their kind: joint chains (5) and the others (11).
    std::vector<PlanChain> ChainsOfMarker(int marker) {
        std::vector<PlanChain> chains;
        for (const PlanChain& c : Chains())
            if (c.part.setting4 == marker) chains.push_back(c);
        return chains;
    }
};

// Seven chains in all, told apart by setting4; the other settings are the same for both kinds.
TEST_F(AnnotatedDeckTest, EveryChainWithTheDeckChainSettings) {
    EXPECT_EQ(Draw(), 0);
    // Two board-joint chains, the joist-joint chain; joist rows, pillar
    // rows, width and depth.
    EXPECT_EQ(ChainsOfMarker(5).size(), 3u);
    EXPECT_EQ(ChainsOfMarker(11).size(), 4u);
    for (const PlanChain& c : Chains()) {
        EXPECT_EQ(c.head_byte, 11u);
        EXPECT_EQ(c.part.setting1, 0);
        EXPECT_EQ(c.part.setting2, 0);
        EXPECT_EQ(c.part.setting3, 0);
        EXPECT_EQ(c.part.point_form, 2);
        EXPECT_EQ(c.part.point_value, 0.0);
        EXPECT_EQ(c.part.value1, 1.0);
        EXPECT_EQ(c.part.value2, 1.0);
        // The count stored in the record must agree with the points handed over beside it.
        EXPECT_EQ(c.part.point_count, static_cast<int>(c.points.size()));
    }
}

TEST_F(AnnotatedDeckTest, NoDimensionsLeavesTheOtherAnnotation) {
    // Switches off the dimension chains alone. The notation, the slab and the level text must
    // still be drawn.
    g_deckset.dimension_mode = DimensionNone;
    g_deckset.deck_base = DeckBaseSlab;
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(m_host.Count(API_ELEM_DIMENSION), 0);
    EXPECT_EQ(Objects("躯体表記").size(), 1u);
    EXPECT_EQ(Objects("Hollvikスラブ").size(), 1u);
    EXPECT_EQ(m_host.Count(API_ELEM_TEXT), 1);
    EXPECT_EQ(Lines(100).size(), 5u);
}

// A chain lists the board's two ends first and the joint after them. The joint at y = 2 is a 5 mm
// gap, hence the points 1.9975 and 2.0025. The first board, at x = 0.0975, carries the joint at y
// = 2 and its neighbour at x = 0.2975 the one at y = 4.
TEST_F(AnnotatedDeckTest, BoardJointChainsMeasureTheLongestBoardOfEachParityToItsJoints) {
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanChain> joints = ChainsOfMarker(5);
    ASSERT_EQ(joints.size(), 3u);
    ExpectPoints(joints[0].points,
                 {Coord(0.0975, 6), Coord(0.0975, 0), Coord(0.0975, 1.9975), Coord(0.0975, 2.0025)});
    EXPECT_TRUE(Near(joints[0].ref, Coord(0.0975, 6)));
    EXPECT_TRUE(Near(joints[0].direction, Coord(0, 1)));
    ExpectPoints(joints[1].points,
                 {Coord(0.2975, 6), Coord(0.2975, 0), Coord(0.2975, 3.9975), Coord(0.2975, 4.0025)});
    EXPECT_TRUE(Near(joints[1].direction, Coord(0, 1)));
}

// Without staggering there is no second parity to measure, so one of the three joint chains goes
// away.
TEST_F(AnnotatedDeckTest, StandardPatternHasOneBoardJointChain) {
    g_deckset.joint_pattern = JointStandard;
    EXPECT_EQ(Draw(), 0);
    // The board-joint chain of the even boards and the joist-joint chain.
    EXPECT_EQ(ChainsOfMarker(5).size(), 2u);
}

TEST_F(AnnotatedDeckTest, Line2JointsAreSinglePointPairs) {
    UseSettings(2, BoardVertical);
    m_hollvik.m_out_board.clear();
    // Boards 0.136 wide at a pitch of 0.141: the first centre is half a width in, at 0.068, and
    // the seventh, at 0.914, is the last below 1.0.
    for (double x = 0.068; x < 1.0; x += 0.141)
        m_hollvik.m_out_board.push_back(MakeBoardAlongY(x, 6.0, 0.0, 0.136));
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanChain> joints = ChainsOfMarker(5);
    ASSERT_GE(joints.size(), 1u);
    ExpectPoints(joints[0].points, {Coord(0.068, 6), Coord(0.068, 0), Coord(0.068, 2), Coord(0.068, 2)});
}

// The rows come first, in ascending order, then the two ends of the boards at 0 and 6. The points
// sit on the deck's right edge, and the chain itself stands 0.5 m further out.
TEST_F(AnnotatedDeckTest, JoistRowChainStandsRightOfTheDeck) {
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanChain> others = ChainsOfMarker(11);
    ASSERT_EQ(others.size(), 4u);
    const PlanChain& rows = others[0];
    ExpectPoints(rows.points,
                 {Coord(1, 1), Coord(1, 2), Coord(1, 3), Coord(1, 4), Coord(1, 5), Coord(1, 0), Coord(1, 6)});
    EXPECT_TRUE(Near(rows.ref, Coord(1.5, 1)));
    EXPECT_TRUE(Near(rows.direction, Coord(0, 1)));
}

TEST_F(AnnotatedDeckTest, PillarRowChainStandsAboveTheDeck) {
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanChain> others = ChainsOfMarker(11);
    ASSERT_EQ(others.size(), 4u);
    const PlanChain& pillars = others[1];
    ExpectPoints(pillars.points, {Coord(0.25, 6), Coord(0.75, 6), Coord(0.1, 6), Coord(0.9, 6)});
    EXPECT_TRUE(Near(pillars.ref, Coord(0.25, 6.5)));
    EXPECT_TRUE(Near(pillars.direction, Coord(1, 0)));
}

// The overall chains stand 1 m off the deck, outside the row chains at 0.5 m, so the two do not
// overlap. Their places in the list, 2 and 3, follow from the row chains being drawn before them.
TEST_F(AnnotatedDeckTest, OverallChainsMeasureTheOutline) {
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanChain> others = ChainsOfMarker(11);
    ASSERT_EQ(others.size(), 4u);
    ExpectPoints(others[2].points, {Coord(0, 6), Coord(1, 6)});
    EXPECT_TRUE(Near(others[2].ref, Coord(0, 7)));
    EXPECT_TRUE(Near(others[2].direction, Coord(1, 0)));
    ExpectPoints(others[3].points, {Coord(1, 0), Coord(1, 6)});
    EXPECT_TRUE(Near(others[3].ref, Coord(2, 0)));
    EXPECT_TRUE(Near(others[3].direction, Coord(0, 1)));
}

TEST_F(DrawingTest, ChainsAcrossRowsAlongY) {
    UseSettings(1, BoardHorizontal);
    UseRectangle(6.0, 1.0);
    // The rows are given from right to left, but the chain must start with x = 2.
    for (double x : {4.0, 2.0}) {
        JoistLine row;
        // This line overshoots the deck by 0.5 m at both ends while row_line stops at its edges. A
        // chain built from the wrong one would begin at y = 1.5 instead of 1.
        row.line = Segment(Coord(x, 1.5), Coord(x, -0.5));
        row.row_line = Segment(Coord(x, 1), Coord(x, 0));
        row.pieces.push_back(MakeJoist(Coord(x, 0.9), Coord(x, 0.1), {Coord(x, 0.25), Coord(x, 0.75)}));
        m_hollvik.m_out_joist_lines.push_back(row);
    }
    // Only one pillar line is given although each joist also has a pillar at y = 0.75. The chain
    // follows the lines, so 0.75 must not appear in it.
    m_hollvik.m_out_pillar_ex = {Segment(Coord(4, 0.25), Coord(2, 0.25))};
    Board board;
    board.line = Segment(Coord(0, 0.9025), Coord(6, 0.9025));
    board.outline = {Coord(0, 0.805), Coord(6, 0.805), Coord(6, 1), Coord(0, 1)};
    m_hollvik.m_out_board.push_back(board);
    EXPECT_EQ(Draw(), 0);

    // ChainsOfMarker belongs to the other fixture, so the chains are picked out by hand here.
    std::vector<PlanChain> others;
    for (const PlanChain& c : Chains())
        if (c.part.setting4 == 11) others.push_back(c);
    ASSERT_EQ(others.size(), 4u);
    // Joist rows, from the left: the upper ends of the row lines, moved to the
    // top of the deck, then the boards' extent along x.
    ExpectPoints(others[0].points, {Coord(2, 1), Coord(4, 1), Coord(0, 1), Coord(6, 1)});
    EXPECT_TRUE(Near(others[0].ref, Coord(2, 1.5)));
    EXPECT_TRUE(Near(others[0].direction, Coord(1, 0)));
    // Pillar rows, moved to the right side of the deck.
    ExpectPoints(others[1].points, {Coord(6, 0.25), Coord(6, 0.9), Coord(6, 0.1)});
    EXPECT_TRUE(Near(others[1].ref, Coord(6.5, 0.25)));
    EXPECT_TRUE(Near(others[1].direction, Coord(0, -1)));
}

// Leaves out the boards and the pillar lines, which the row chains normally add to the rows. Three
// chains remain, and the width and depth chains move up one place in the list.
TEST_F(DrawingTest, RowChainsWithoutBoardsOrPillarLinesStayWithinTheDeck) {
    UseRectangle(3.0, 2.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(1.5, 0, 3.0, {{0.1, 2.9}}));
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(0.5, 0, 3.0, {{0.1, 2.9}}));
    EXPECT_EQ(Draw(), 0);
    // No floor board to measure to: the joist-row chain holds the rows only.
    // No pillar line: no pillar-row chain.
    std::vector<PlanChain> others;
    for (const PlanChain& c : Chains())
        if (c.part.setting4 == 11) others.push_back(c);
    ASSERT_EQ(others.size(), 3u);
    // With boards the chain would go on to the deck's ends at 0 and 2; here it stops after the two
    // rows.
    ExpectPoints(others[0].points, {Coord(3, 0.5), Coord(3, 1.5)});
    ExpectPoints(others[1].points, {Coord(0, 2), Coord(3, 2)});
}

// Describes a single 8 m joist. The joints exclude its ends, which the test puts in front of them
// itself.
struct JoistJointCase {
    const char* name;
    std::vector<double> pillars;  // x of the pillars on the 8 m joist
    std::vector<double> joints;   // x of the joints after the joist's ends
};

class JoistJointChainTest : public DrawingTest, public ::testing::WithParamInterface<JoistJointCase> {};

TEST_P(JoistJointChainTest, JointsWhereARunWouldPassTheLongestJoist) {
    UseRectangle(8.0, 4.0);
    std::vector<Coord> pillars;
    for (double x : GetParam().pillars) pillars.emplace_back(x, 1.0);
    JoistLine row = MakeRowAtY(1.0, 0, 8.0, {{0, 8}});
    row.pieces[0].pillars = pillars;
    // A shorter row is stored first, so the chain has to pick the 8 m row by its length and not by
    // its place in the list.
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(3.0, 0, 8.0, {{0.5, 3.5}}));
    m_hollvik.m_out_joist_lines.push_back(row);
    EXPECT_EQ(Draw(), 0);

    // The chain lies 0.2 m from the joist at y = 1, on the side of the deck's middle, hence y =
    // 1.2. Its points are the two ends and then the joints from left to right.
    std::vector<Coord> wanted = {Coord(0, 1.2), Coord(8, 1.2)};
    for (double x : GetParam().joints) wanted.emplace_back(x, 1.2);
    std::vector<PlanChain> chains;
    for (const PlanChain& c : Chains())
        if (c.part.setting4 == 5) chains.push_back(c);
    ASSERT_EQ(chains.size(), 1u);
    ExpectPoints(chains[0].points, wanted);
    EXPECT_TRUE(Near(chains[0].ref, Coord(0, 1.2)));
    EXPECT_TRUE(Near(chains[0].direction, Coord(1, 0)));
}

// In ShortRuns the first piece ends at 3.5, as the next pillar at 5 is beyond 3.6 m. From there
// 6.5 is 3.0 m away and 7.85 would be 4.35, so the second joint is at 6.5. With fewer than two
// pillars there is no joint at all, even on 8 m. The last pillar is a joint in none of the cases:
// Every1600 expects 4.95, not 6.55.
INSTANTIATE_TEST_SUITE_P(
    Pillars, JoistJointChainTest,
    ::testing::Values(JoistJointCase{"Every1600", {0.15, 1.75, 3.35, 4.95, 6.55}, {3.35, 4.95}},
                      JoistJointCase{"OnePillar", {4.0}, {}}, JoistJointCase{"NoPillar", {}, {}},
                      JoistJointCase{"ShortRuns", {0.15, 2, 3.5, 5, 6.5, 7.85}, {3.5, 6.5}},
                      // The second pillar alone is never a joint.
                      JoistJointCase{"FarSecondPillar", {0.15, 3.7, 5, 7.85}, {3.7, 5}},
                      // A run a little over 3.6 m but not over 3.6001 m needs no joint.
                      JoistJointCase{"JustOver3600", {0.15, 1.8, 3.60005, 5.4, 7.2}, {3.60005, 5.4}}),
    [](const ::testing::TestParamInfo<JoistJointCase>& info) { return std::string(info.param.name); });

// Here the joist lies above the middle of the 4 m deck, so the chain drops to 2.8; below the
// middle, at y = 1, it rises to 1.2.
TEST_F(DrawingTest, JoistJointChainStandsOnTheSideOfTheDecksMiddle) {
    UseRectangle(8.0, 4.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(3.0, 0, 8.0, {{0, 8}}));
    EXPECT_EQ(Draw(), 0);
    for (const PlanChain& c : Chains()) {
        if (c.part.setting4 == 5) ExpectPoints(c.points, {Coord(0, 2.8), Coord(8, 2.8)});
    }
}

// The line decides whether the depth counts at all: only a line along the rows takes its gap from
// the depth.
struct DepthGapCase {
    const char* name;
    int board_direction;
    Segment line;
    double depth;  // across the rows
    double gap;
};

class NotationGapTest : public DrawingTest, public ::testing::WithParamInterface<DepthGapCase> {};

TEST_P(NotationGapTest, Line1GapFollowsTheDeckDepthAcrossALineAlongTheRows) {
    const DepthGapCase& c = GetParam();
    UseSettings(1, c.board_direction);
    const Coord min(0, 0);
    // The depth is measured across the rows, so it is the y extent for boards along y and the x
    // extent for boards along x. The other side is a fixed 5 m, which would give another gap if
    // the two were mixed up.
    const Coord max = c.board_direction == BoardVertical ? Coord(5, c.depth) : Coord(c.depth, 5);
    EXPECT_DOUBLE_EQ(GetNotationGap(c.line, min, max), c.gap);
}

const Segment kHorizontal(Coord(5, 2), Coord(0, 2));
const Segment kVertical(Coord(0, 5), Coord(0, 0));

// The gap grows in steps with the depth: 3 mm at 1.5 m, 5 mm from 1.501, 6 mm from 2.401 and 8 mm
// from 2.701. A line across the rows gets 5 mm even on a 1.5 m deck that would otherwise give 3.
INSTANTIATE_TEST_SUITE_P(
    Depths, NotationGapTest,
    ::testing::Values(DepthGapCase{"Shallow", 0, kHorizontal, 1.5, 0.003},
                      DepthGapCase{"AtShallowLimit", 0, kHorizontal, 1.501, 0.005},
                      DepthGapCase{"AtMediumLimit", 0, kHorizontal, 2.401, 0.006},
                      DepthGapCase{"AtDeepLimit", 0, kHorizontal, 2.701, 0.008},
                      DepthGapCase{"Deep", 0, kHorizontal, 6.0, 0.008},
                      DepthGapCase{"VerticalLine", 0, kVertical, 1.5, 0.005},
                      DepthGapCase{"RowsAlongYShallow", 1, kVertical, 1.5, 0.003},
                      DepthGapCase{"RowsAlongYHorizontalLine", 1, kHorizontal, 1.5, 0.005}),
    [](const ::testing::TestParamInfo<DepthGapCase>& info) { return std::string(info.param.name); });

struct IniGapCase {
    const char* name;
    const char* ini;  // null: no settings file
    double gap;
};

class SettingsGapTest : public DrawingTest, public ::testing::WithParamInterface<IniGapCase> {};

TEST_P(SettingsGapTest, Line2NotationMovesByTheGapOfTheSettingsFile) {
    UseSettings(2, BoardVertical);
    UseRectangle(4.0, 3.0);
    m_deck.m_build_lines = {Segment(Coord(4, 3), Coord(0, 3))};
    // The file has to be in place before Draw, which is when the gap is needed.
    if (GetParam().ini != nullptr) m_host.WriteHomeFile("Add-Ons/hollvik.ini", GetParam().ini);
    EXPECT_EQ(Draw(), 0);
    const std::vector<const planhost::PlanElement*> notes = Objects("躯体表記");
    ASSERT_EQ(notes.size(), 1u);
    // The band lies on the line's right: above a line drawn leftward.
    const ApiObjectPart& o = notes[0]->record.object;
    EXPECT_NEAR(o.pos.x, 0.0, 1e-12);
    // The file gives the gap in millimetres and the plan is in metres, so Gap=8 moves the band
    // from 3.0 to 3.008.
    EXPECT_NEAR(o.pos.y, 3.0 + GetParam().gap, 1e-12);
    EXPECT_NEAR(o.angle, 0.0, 1e-12);
    EXPECT_NEAR(o.a, 4.0, 1e-12);
    EXPECT_EQ(notes[0]->record.head.head_byte, 10);
}

// No file and no matching section both mean the default of 5 mm. A Gap entry that is present but
// does not start with a number counts as 0 instead, while 7mm is read as far as its digits go.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsGapTest,
    ::testing::Values(IniGapCase{"Gap8", "[BuildLine]\r\nGap=8\r\n", 0.008},
                      IniGapCase{"NoFile", nullptr, 0.005},
                      IniGapCase{"NotANumber", "[BuildLine]\r\nGap=abc\r\n", 0.0},
                      IniGapCase{"OtherSection", "[Other]\r\nGap=8\r\n", 0.005},
                      IniGapCase{"AnyCaseAndBlanks", "[buildline]\r\n gap = 12 \r\n", 0.012},
                      IniGapCase{"LeadingNumber", "[BuildLine]\r\nGap=7mm\r\n", 0.007}),
    [](const ::testing::TestParamInfo<IniGapCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, Line1NotationOfAShallowDeckStandsThreeMillimetresOff) {
    UseRectangle(4.0, 1.2);
    m_deck.m_build_lines = {Segment(Coord(4, 1.2), Coord(0, 1.2)), Segment(Coord(0, 1.2), Coord(0, 0))};
    m_host.WriteHomeFile("Add-Ons/hollvik.ini", "[BuildLine]\r\nGap=8\r\n");
    EXPECT_EQ(Draw(), 0);
    const std::vector<const planhost::PlanElement*> notes = Objects("躯体表記");
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_NEAR(notes[0]->record.object.pos.y, 1.203, 1e-12);
    // Along the west side: the band left of it, turned to run upward.
    const ApiObjectPart& west = notes[1]->record.object;
    // The building line runs downward, so the band on its right lies to the west, at x = -0.005.
    // The object starts at the lower end, which is why its angle is a quarter turn upward.
    EXPECT_NEAR(west.pos.x, -0.005, 1e-12);
    EXPECT_NEAR(west.pos.y, 0.0, 1e-12);
    EXPECT_NEAR(west.angle, kPi / 2, 1e-12);
    EXPECT_NEAR(west.a, 1.2, 1e-12);
}

struct LevelTextCase {
    const char* name;
    int board_direction;
    int surface_level;
    const char* text;
    double angle;
};

class LevelTextTest : public DrawingTest, public ::testing::WithParamInterface<LevelTextCase> {};

TEST_P(LevelTextTest, FloorLevelInTheMiddleOfTheDeck) {
    const LevelTextCase& c = GetParam();
    UseSettings(1, c.board_direction);
    g_deckset.surface_level = c.surface_level;
    UseRectangle(4.0, 3.0);
    // This extra point stretches the extent to x = -1 .. 4, so its middle is 1.5 rather than the
    // rectangle's 2. The text must be centred on the extent of the shape points.
    m_deck.m_shape_points.emplace_back(-1.0, 2.0);
    EXPECT_EQ(Draw(), 0);
    const std::vector<const planhost::PlanElement*> texts = m_host.Elements(API_ELEM_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    const planhost::PlanElement& t = *texts[0];
    EXPECT_EQ(t.memo->text, c.text);
    EXPECT_EQ(t.memo->text_extra, std::vector<uint8_t>(2, 0));
    EXPECT_DOUBLE_EQ(t.record.text.angle, c.angle);
    EXPECT_DOUBLE_EQ(t.record.text.loc.x, 1.5);
    EXPECT_DOUBLE_EQ(t.record.text.loc.y, 1.5);
    EXPECT_EQ(t.record.text.anchor, 4);
    EXPECT_EQ(t.record.text.just, 1);
    EXPECT_EQ(t.record.text.color, 14);
    EXPECT_EQ(t.record.text.opaque, 1);
    EXPECT_DOUBLE_EQ(t.record.text.size, 2.5);
    // The width must be the measured length of this very text at size 2.5. The next check keeps
    // two zero lengths from passing as equal.
    EXPECT_DOUBLE_EQ(t.record.text.width, planhost::TextLineLength(c.text, 2.5));
    EXPECT_GT(t.record.text.width, 0.0);
    // Draw also leaves the extent in these globals, with the extra point included.
    EXPECT_DOUBLE_EQ(g_deck_min.x, -1.0);
    EXPECT_DOUBLE_EQ(g_deck_max.x, 4.0);
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

// The text turns with the boards: a quarter turn when they run along y, none along x. A level of
// four digits is written without a thousands separator.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelTextTest,
    ::testing::Values(LevelTextCase{"QuarterTurnForBoardsAlongY", 0, 450, "【FL450】", kPi / 2},
                      LevelTextCase{"StraightForBoardsAlongX", 1, 450, "【FL450】", 0.0},
                      LevelTextCase{"FourDigits", 0, 1300, "【FL1300】", kPi / 2}),
    [](const ::testing::TestParamInfo<LevelTextCase>& info) { return std::string(info.param.name); });

TEST_F(DrawingTest, SlabTakesTheFirstHundredOutlinePoints) {
    g_deckset.deck_base = DeckBaseSlab;
    // Starts from an empty area so that the circle's points are the whole outline.
    m_deck = DeckArea();
    for (int i = 0; i < 120; ++i) {
        // 120 points, 3 degrees apart, on a circle of radius 2 around (2, 2). No two coincide, so
        // the comparison below shows which hundred were kept.
        const double t = 2 * kPi * i / 120;
        m_deck.m_shape_points.emplace_back(2 + 2 * std::cos(t), 2 + 2 * std::sin(t));
    }
    // The outline is set by hand here, so the offset points have to be filled as well.
    m_hollvik.m_offset_points = m_deck.m_shape_points;
    EXPECT_EQ(Draw(), 0);
    const std::vector<const planhost::PlanElement*> slabs = Objects("Hollvikスラブ");
    ASSERT_EQ(slabs.size(), 1u);
    const planhost::PlanElement& slab = *slabs[0];
    // The count must be cut together with the points: 100, not 120. The remaining 20 are dropped
    // without making the drawing fail.
    EXPECT_EQ(Number(slab, "num_coords"), 100);
    const std::vector<Coord> coords = Coords(slab);
    ASSERT_EQ(coords.size(), 100u);
    for (size_t i = 0; i < 100; ++i) EXPECT_TRUE(Near(coords[i], m_deck.m_shape_points[i])) << i;
    EXPECT_DOUBLE_EQ(slab.record.object.level, 0.01);
    EXPECT_DOUBLE_EQ(Number(slab, "ZZYZX"), 0.015);
    EXPECT_EQ(Number(slab, "pen_color"), 14);
    EXPECT_EQ(Number(slab, "ltype"), 4);
    EXPECT_EQ(Flags(slab), 0);
    EXPECT_EQ(slab.record.head.head_byte, 1);
}

TEST_F(DrawingTest, OnlyASlabBaseGetsASlab) {
    UseRectangle(3.0, 2.0);
    // The host keeps its elements from one Draw to the next, so a single look after the loop
    // covers both bases.
    for (int base : {DeckBaseStones, DeckBaseNone}) {
        g_deckset.deck_base = base;
        EXPECT_EQ(Draw(), 0);
    }
    EXPECT_TRUE(Objects("Hollvikスラブ").empty());
    g_deckset.deck_base = DeckBaseSlab;
    EXPECT_EQ(Draw(), 0);
    // Still exactly one after three drawings, as only the last had a slab base.
    ASSERT_EQ(Objects("Hollvikスラブ").size(), 1u);
    EXPECT_EQ(Coords(*Objects("Hollvikスラブ")[0]).size(), 4u);
}

}  // namespace

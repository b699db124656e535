// Fascia boards and their joint lines: curved boards cut at 4, 3 and 2 m,
// line-1 straight boards along the floor boards cut at the joint rows,
// across them every 3.626 m, and line-2 straight boards never.
#include <algorithm>
#include <cmath>

#include "DrawingTestSupport.h"

namespace {

constexpr double kThickness = 0.012;  // line-1 fascia board

// A board whose front runs along +x through the given x positions, its back
// the board's thickness above, as the fascia layout builds curved boards.
Board MakeFrontRun(const std::vector<double>& xs) {
    Board panel;
    panel.line = Segment(Coord(xs.front(), 0), Coord(xs.back(), 0));
    for (double x : xs) panel.outline.emplace_back(x, 0.0);
    for (auto x = xs.rbegin(); x != xs.rend(); ++x) panel.outline.emplace_back(*x, kThickness);
    return panel;
}

std::vector<double> ChordEnds(int chords, double length) {
    std::vector<double> xs;
    for (int k = 0; k <= chords; ++k) xs.push_back(k * length);
    return xs;
}

// Where the panel joints cross y = 0, in drawing order; each must run across
// the board from its front to its back.
std::vector<double> FrontJoints(const std::vector<PlanLine>& lines) {
    std::vector<double> xs;
    for (const PlanLine& l : lines) {
        EXPECT_EQ(l.line_type, 1);
        EXPECT_EQ(l.head_byte, 11u);
        EXPECT_NEAR(l.segment.c1.y, 0.0, 1e-12);
        EXPECT_NEAR(l.segment.c2.y, kThickness, 1e-12);
        EXPECT_NEAR(l.segment.c1.x, l.segment.c2.x, 1e-12);
        xs.push_back(l.segment.c1.x);
    }
    return xs;
}

void ExpectNear(const std::vector<double>& seen, const std::vector<double>& wanted) {
    ASSERT_EQ(seen.size(), wanted.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], wanted[i], 1e-9) << i;
}

struct ArcCase {
    const char* name;
    int chords;  // front chords of 0.35 m
    std::vector<double> joints;
};

class ArcPanelTest : public DrawingTest, public ::testing::WithParamInterface<ArcCase> {};

// The next piece is measured from the start of the chord that holds the last
// joint: from 3.85 m after the joint at 4.0 m.
TEST_P(ArcPanelTest, CutAtFourThreeAndTwoMetresFromTheChordOfTheLastJoint) {
    UseRectangle(12.0, 2.0);
    m_hollvik.m_out_panel.push_back(MakeFrontRun(ChordEnds(GetParam().chords, 0.35)));
    EXPECT_EQ(Draw(), 0);
    ExpectNear(FrontJoints(Lines(101)), GetParam().joints);
}

INSTANTIATE_TEST_SUITE_P(Lengths, ArcPanelTest,
                         ::testing::Values(ArcCase{"Front8400", 24, {4.0, 7.85}},
                                           ArcCase{"Front7000", 20, {4.0, 6.85}},
                                           ArcCase{"Front5950", 17, {4.0, 5.85}},
                                           ArcCase{"Front4900", 14, {4.0}}, ArcCase{"Front3850", 11, {3.0}},
                                           ArcCase{"Front2100", 6, {2.0}}, ArcCase{"Front1750", 5, {}}),
                         [](const ::testing::TestParamInfo<ArcCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DrawingTest, ArcPanelOfFineChordsIsCutNearEveryFourMetres) {
    // 950 chords of 1 cm: 9.5 m of front.
    UseRectangle(12.0, 2.0);
    m_hollvik.m_out_panel.push_back(MakeFrontRun(ChordEnds(950, 0.01)));
    EXPECT_EQ(Draw(), 0);
    const std::vector<double> joints = FrontJoints(Lines(101));
    ASSERT_EQ(joints.size(), 2u);
    EXPECT_NEAR(joints[0], 4.0, 1e-6);
    EXPECT_NEAR(joints[1], 8.0, 0.011);
}

// A chord longer than the piece would hold the same joint again and again;
// within one chord the pieces follow each other from the joints.
TEST_F(DrawingTest, ArcPanelChordLongerThanAPieceIsCutAlongIt) {
    UseRectangle(12.0, 2.0);
    m_hollvik.m_out_panel.push_back(MakeFrontRun({0.0, 9.0, 9.5}));
    EXPECT_EQ(Draw(), 0);
    ExpectNear(FrontJoints(Lines(101)), {4.0, 8.0});
}

TEST_F(DrawingTest, Line2StraightPanelsAreNeverCut) {
    UseSettings(2, BoardVertical);
    UseRectangle(12.0, 12.0);
    Board across;
    across.line = Segment(Coord(0, 0), Coord(10, 0));
    across.outline = {Coord(0, 0), Coord(10, 0), Coord(10, 0.036), Coord(0, 0.036)};
    Board along;
    along.line = Segment(Coord(0, 10), Coord(0, 0));
    along.outline = {Coord(0, 10), Coord(0, 0), Coord(0.036, 0), Coord(0.036, 10)};
    m_hollvik.m_out_panel = {across, along};
    for (double y : {6.0, 3.0}) m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(y, 0, 12, {{0.1, 11.9}}));
    m_hollvik.m_out_board_joint_index = {0, 1};
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(Boards().size(), 2u);
    EXPECT_TRUE(Lines(101).empty());
}

TEST_F(DrawingTest, Line1PanelAcrossTheBoardsIsCutEvery3626) {
    UseRectangle(9.0, 2.0);
    Board panel;
    panel.line = Segment(Coord(0, 0), Coord(8, 0));
    panel.outline = {Coord(0, 0), Coord(8, 0), Coord(8, kThickness), Coord(0, kThickness)};
    m_hollvik.m_out_panel.push_back(panel);
    EXPECT_EQ(Draw(), 0);
    ExpectNear(FrontJoints(Lines(101)), {3.626, 7.252});
}

// A piece of exactly 3.626 m left over is not cut again.
TEST_F(DrawingTest, Line1PanelAcrossTheBoardsKeepsAWholeLastPiece) {
    UseRectangle(9.0, 2.0);
    for (double length : {7.252, 3.626}) {
        Board panel;
        panel.line = Segment(Coord(0, 0), Coord(length, 0));
        panel.outline = {Coord(0, 0), Coord(length, 0), Coord(length, kThickness), Coord(0, kThickness)};
        m_hollvik.m_out_panel.push_back(panel);
    }
    EXPECT_EQ(Draw(), 0);
    ExpectNear(FrontJoints(Lines(101)), {3.626});
}

// A fascia board along the west side, parallel to the floor boards.
Board MakeWestPanel(double top) {
    Board panel;
    panel.line = Segment(Coord(0, top), Coord(0, 0));
    panel.outline = {Coord(0, top), Coord(0, 0), Coord(kThickness, 0), Coord(kThickness, top)};
    return panel;
}

// Rows at y = 1 .. 5 with the joints over y = 2 (even columns) and y = 4
// (odd ones).
void AddStaggeredRows(Hollvik& h) {
    for (double y : {5.0, 4.0, 3.0, 2.0, 1.0})
        h.m_out_joist_lines.push_back(MakeRowAtY(y, 0, 1, {{0.1, 0.9}}));
    h.m_out_board_joint_index = {1};
}

std::vector<double> AcrossJoints(const std::vector<PlanLine>& lines) {
    std::vector<double> ys;
    for (const PlanLine& l : lines) {
        EXPECT_DOUBLE_EQ(l.segment.c1.y, l.segment.c2.y);
        EXPECT_NEAR(std::fabs(l.segment.c2.x - l.segment.c1.x), kThickness, 1e-12);
        ys.push_back(l.segment.c1.y);
    }
    std::sort(ys.begin(), ys.end());
    return ys;
}

struct ParallelCase {
    const char* name;
    double length;
    bool with_boards;            // floor boards next to it, cut at y = 2
    std::vector<double> joints;  // y of the joints
};

class ParallelPanelTest : public DrawingTest, public ::testing::WithParamInterface<ParallelCase> {};

TEST_P(ParallelPanelTest, CutAtTheRowsTheNeighbouringBoardsDoNotUse) {
    const ParallelCase& c = GetParam();
    UseRectangle(1.0, 6.0);
    AddStaggeredRows(m_hollvik);
    m_hollvik.m_out_panel.push_back(MakeWestPanel(c.length));
    if (c.with_boards) m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.1095, 6.0, 0.0));
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(AcrossJoints(Lines(101)), c.joints);
}

INSTANTIATE_TEST_SUITE_P(Panels, ParallelPanelTest,
                         ::testing::Values(ParallelCase{"Short", 2.682, false, {}},
                                           ParallelCase{"LongEnough", 2.683, false, {2.0}},
                                           ParallelCase{"Whole", 6.0, false, {2.0}},
                                           ParallelCase{"BesideJointBoards", 6.0, true, {4.0}},
                                           ParallelCase{"ShortBesideJointBoards", 2.683, true, {}}),
                         [](const ::testing::TestParamInfo<ParallelCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(DrawingTest, ParallelPanelRowThroughACornerDrawsNoZeroLengthJoint) {
    UseRectangle(1.0, 6.0);
    for (double y : {3.0, 0.0}) m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(y, 0, 1, {{0.1, 0.9}}));
    m_hollvik.m_out_board_joint_index = {0, 1};
    // A mitred foot: the row at y = 0 touches the outline only at (0, 0).
    Board panel;
    panel.line = Segment(Coord(0, 6), Coord(0, 0));
    panel.outline = {Coord(0, 6), Coord(0, 0), Coord(kThickness, kThickness), Coord(kThickness, 6)};
    m_hollvik.m_out_panel.push_back(panel);
    EXPECT_EQ(Draw(), 0);
    EXPECT_EQ(AcrossJoints(Lines(101)), std::vector<double>{3.0});
}

}  // namespace

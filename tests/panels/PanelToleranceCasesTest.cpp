// Fascia-board cases decided by a sign, a tolerance or a crossing of
// parallel lines: a concave corner sharper than square, a corner just
// outside the square test but with both boards within the parallel test of
// the reference directions, curved boards that already join their straight
// neighbours, and junctions whose inner faces never cross.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "layout/PanelArcJunctions.h"

namespace {

using panels_test::DeckBuilder;
using panels_test::ExpectNear;

constexpr double kPi = 3.14159265358979323846;
constexpr double J = 0.012;
constexpr double kLine1Reach = J + 0.003;

class PanelToleranceCasesTest : public panels_test::DeckSettingsTest {};

// Each board tilts 0.0009 off its axis: both lie within 0.001 of the
// reference directions, but the dot of their directions is 0.0018, too far
// from square for the first rule. The board along the horizon still runs
// through: the other starts J' clear of its inner face, not mitred.
TEST_F(PanelToleranceCasesTest, NearlySquareCornerAlongTheReferenceDirectionsStopsTheOtherBoard) {
    UseSettings(1, 0);
    const Coord a(0, 0);
    const Coord corner(3, 0.0027);
    const Coord top(3.0018, 2.0027);
    DeckArea deck;
    deck.m_shape_points = {a, corner, top, {0, 2}};
    deck.m_panel_lines = {Segment(a, corner), Segment(corner, top)};
    deck.m_panel_rindex = {-1, -1};
    Hollvik hollvik;
    ASSERT_EQ(0, hollvik.GeneratePanel(deck));
    const std::vector<Board>& panels = hollvik.m_out_panel;
    ASSERT_EQ(2u, panels.size());

    const Coord di = (corner - a).Normalize();
    const Coord dj = (top - corner).Normalize();
    const Coord fi = di.GetPerpendicular();
    const Coord fj = dj.GetPerpendicular();
    const std::vector<Coord>& P = panels[0].outline;
    const std::vector<Coord>& Q = panels[1].outline;
    ExpectNear(P[1], corner, 0.0, "through board outer end");
    ExpectNear(P[2], corner + fi * J, 1e-15, "through board inner end");
    ExpectNear(Q[0], corner + fi * kLine1Reach, 1e-15, "stopped board outer start");
    ExpectNear(Q[3], corner + fj * J + fi * kLine1Reach, 1e-15, "stopped board inner start");
    ExpectNear(Q[1], top, 0.0, "stopped board outer end");
    EXPECT_EQ(1, panels[0].end_closed);
    EXPECT_EQ(1, panels[1].start_closed);
}

// A V cut into the top edge: the board along the horizon turns right by
// 135 degrees. A turn of 90 degrees or more lengthens one board, whatever
// the size of the turn; only flatter turns are mitred.
TEST_F(PanelToleranceCasesTest, ConcaveTurnSharperThanSquareLengthensTheBoardAlongTheHorizon) {
    UseSettings(1, 0);
    const Coord corner(2, 3);
    const Segment west(Coord(4, 3), corner);
    const Segment back(corner, Coord(3, 4));
    DeckArea deck;
    deck.m_panel_lines = {west, back};
    deck.m_panel_rindex = {-1, -1};
    Hollvik hollvik;
    ASSERT_EQ(0, hollvik.GeneratePanel(deck));
    const std::vector<Board>& panels = hollvik.m_out_panel;
    ASSERT_EQ(2u, panels.size());
    const Coord fi = west.GetDirection().GetPerpendicular();
    const Coord fj = back.GetDirection().GetPerpendicular();
    ExpectNear(panels[0].outline[1], corner + fj * kLine1Reach, 1e-15, "outer end");
    ExpectNear(panels[0].outline[2], corner + fi * J + fj * kLine1Reach, 1e-15, "inner end");
    ExpectNear(panels[1].outline[0], corner, 0.0, "other board's outer start");
    ExpectNear(panels[1].outline[3], corner + fj * J, 1e-15, "other board's inner start");
}

// A quarter arc continuing the south edge along its tangent and running on
// into the east edge along its tangent: both junctions are already joined,
// whichever board would run through.
TEST_F(PanelToleranceCasesTest, TangentJunctionsLeaveBothBoardsAsLaid) {
    const DeckArea deck = DeckBuilder({0, 0})
                              .LineTo({2, 0})
                              .ArcTo({3, 1}, kPi / 2)
                              .LineTo({3, 2})
                              .LineTo({0, 2})
                              .LineTo({0, 0})
                              .Build();
    for (int direction = 0; direction <= 1; ++direction) {
        SCOPED_TRACE("direction " + std::to_string(direction));
        UseSettings(1, direction);
        Hollvik hollvik;
        DeckArea copy = deck;
        ASSERT_EQ(0, hollvik.GeneratePanel(copy));
        const std::vector<Board>& panels = hollvik.m_out_panel;
        ASSERT_EQ(5u, panels.size());
        const std::vector<Coord>& south = panels[0].outline;
        const std::vector<Coord>& arc = panels[1].outline;
        const std::vector<Coord>& east = panels[2].outline;
        const std::size_t m = arc.size() / 2;
        ExpectNear(south[1], Coord(2, 0), 0.0, "south outer end");
        ExpectNear(south[2], Coord(2, J), 1e-15, "south inner end");
        ExpectNear(arc.front(), Coord(2, 0), 0.0, "arc outer start");
        ExpectNear(arc.back(), Coord(2, J), 1e-12, "arc inner start");
        ExpectNear(arc[m - 1], Coord(3, 1), 0.0, "arc outer end");
        ExpectNear(arc[m], Coord(3 - J, 1), 1e-12, "arc inner end");
        ExpectNear(east[0], Coord(3, 1), 0.0, "east outer start");
        ExpectNear(east[3], Coord(3 - J, 1), 1e-15, "east inner start");
        panels_test::ExpectNoOverlap(panels, 1e-9);
    }
}

Board MakeBoard(const std::vector<Coord>& outline) {
    Board board;
    board.line = Segment(outline.front(), outline[outline.size() / 2 - 1]);
    board.outline = outline;
    return board;
}

struct ParallelFacesCase {
    const char* name;
    std::vector<Coord> straight;
    std::vector<Coord> curved;  // F0 F1 F2 B2 B1 B0
};

class ParallelFacesTest : public ::testing::TestWithParam<ParallelFacesCase> {};

// A slanted end edge at a concave junction, where the curved board's back
// chord next to the junction runs parallel to the straight board's inner
// face: the faces have no crossing, so the curved board keeps its corner
// point and the straight board its inner corner.
TEST_P(ParallelFacesTest, CurvedBoardKeepsItsCornerAndStraightBoardItsInnerCorner) {
    const ParallelFacesCase& c = GetParam();
    std::vector<Board> boards = {MakeBoard(c.straight), MakeBoard(c.curved)};
    JoinPanelArcJunctions(boards, 0, 0);
    ASSERT_EQ(c.straight.size(), boards[0].outline.size());
    ASSERT_EQ(c.curved.size(), boards[1].outline.size());
    for (std::size_t k = 0; k < c.straight.size(); ++k) {
        ExpectNear(boards[0].outline[k], c.straight[k], 0.0, "straight point " + std::to_string(k));
    }
    for (std::size_t k = 0; k < c.curved.size(); ++k) {
        ExpectNear(boards[1].outline[k], c.curved[k], 0.0, "curved point " + std::to_string(k));
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, ParallelFacesTest,
                         ::testing::Values(
                             // The straight board ends at the curved board's start.
                             ParallelFacesCase{"AtTheStart",
                                               {{-1, 0}, {0, 0}, {0, J}, {-1, J}},
                                               {{0, 0}, {1, 1}, {2, 1}, {2, 0.5}, {1, 0.5}, {0.3, 0.5}}},
                             // The straight board starts at the curved board's end.
                             ParallelFacesCase{
                                 "AtTheEnd",
                                 {{0, 0}, {1, 0}, {1, J}, {0, J}},
                                 {{-2, 1}, {-1, 1}, {0, 0}, {-0.3, 0.5}, {-1, 0.5}, {-2, 0.5}}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

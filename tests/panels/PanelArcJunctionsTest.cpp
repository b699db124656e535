// The junction pass on hand-made boards: junctions where the straight
// board's inner face misses the curved board, and lists with boards too
// short to walk.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "layout/PanelArcJunctions.h"

namespace {

using panels_test::ExpectNear;

constexpr double kPi = 3.14159265358979323846;
constexpr double J = 0.012;

Board MakeStraightBoard(const Coord& b, const Coord& e) {
    Board board;
    board.line = Segment(b, e);
    const Coord f = board.line.GetDirection().GetPerpendicular() * J;
    board.outline = {b, e, e + f, b + f};
    return board;
}

// A counter-clockwise arc of the given chords with its inner face toward
// the centre.
Board MakeArcBoard(const Coord& centre, double radius, double from, double to, int chords) {
    std::vector<Coord> front;
    for (int k = 0; k <= chords; ++k) {
        const double a = from + (to - from) * k / chords;
        front.push_back(centre + Coord(std::cos(a), std::sin(a)) * radius);
    }
    Board board;
    board.line = Segment(front.front(), front.back());
    board.outline = front;
    for (std::size_t k = front.size(); k-- > 0;) {
        board.outline.push_back(centre + (front[k] - centre) * ((radius - J) / radius));
    }
    return board;
}

void ExpectSameOutline(const Board& actual, const Board& expected, const std::string& what) {
    ASSERT_EQ(actual.outline.size(), expected.outline.size()) << what;
    for (std::size_t k = 0; k < actual.outline.size(); ++k) {
        ExpectNear(actual.outline[k], expected.outline[k], 0.0, what + " point " + std::to_string(k));
    }
}

// A half-round bump on the north edge of a deck: the straight boards on
// either side meet it at concave junctions, where their inner faces never
// reach the curved board.
struct Bump {
    Board before = MakeStraightBoard({3, 1}, {2, 1});
    Board curved = MakeArcBoard({1.5, 1}, 0.5, 0, kPi, 157);
    Board after = MakeStraightBoard({1, 1}, {0, 1});
    std::vector<Board> List() const { return {before, curved, after}; }
};

TEST(PanelArcJunctions, CutBackWithoutCrossingLeavesBothBoards) {
    const Bump bump;
    std::vector<Board> boards = bump.List();
    JoinPanelArcJunctions(boards, 0, 0);
    ExpectSameOutline(boards[0], bump.before, "before");
    ExpectSameOutline(boards[1], bump.curved, "curved");
    ExpectSameOutline(boards[2], bump.after, "after");
}

// Where the curved board runs through, each straight board reaches under
// the curved board's end edge, its inner end on the line of the inner chord
// next to its own junction.
TEST(PanelArcJunctions, CurvedThroughWithoutCrossingLengthensEachStraightBoardAtItsOwnEnd) {
    const Bump bump;
    std::vector<Board> boards = bump.List();
    JoinPanelArcJunctions(boards, 0, 1);
    ExpectSameOutline(boards[1], bump.curved, "curved");
    const std::vector<Coord>& before = boards[0].outline;
    const std::vector<Coord>& after = boards[2].outline;
    ExpectNear(before[1], {2 - J, 1}, 1e-12, "before outer end");
    ExpectNear(before[2], {2 - J, 1 - J}, 2e-4, "before inner end");
    ExpectNear(after[0], {1 + J, 1}, 1e-12, "after outer start");
    ExpectNear(after[3], {1 + J, 1 - J}, 2e-4, "after inner start");
    ExpectNear(before[0], {3, 1}, 0.0, "before outer start");
    ExpectNear(after[1], {0, 1}, 0.0, "after outer end");
}

// A slanted convex junction whose straight board is too short to reach the
// curved board's inner face, at either end: nothing moves.
TEST(PanelArcJunctions, MeetingFacesWithoutCrossingLeavesBothBoards) {
    const Coord centre(2 - 1.2 * std::cos(kPi / 6), 0.6);
    const Board curved = MakeArcBoard(centre, 1.2, -kPi / 6, kPi / 6, 126);
    const Coord start = curved.outline.front();
    const Coord end = curved.outline[126];
    const Board before = MakeStraightBoard(start - Coord(0.001, 0), start);
    const Board after = MakeStraightBoard(end, end - Coord(0.001, 0));
    std::vector<Board> boards = {before, curved, after};
    JoinPanelArcJunctions(boards, 0, 0);
    ExpectSameOutline(boards[0], before, "before");
    ExpectSameOutline(boards[1], curved, "curved");
    ExpectSameOutline(boards[2], after, "after");
}

// A cut that crosses the two faces between different pairs of facing
// points leaves the faces equally long, so the half of the outline stays
// the front: the junction at the other end is still found.
TEST(PanelArcJunctions, CutBackKeepsFacesEquallyLong) {
    Board band;
    band.line = Segment({0, 0}, {0.1, 0});
    band.outline = {{0, 0},   {0.02, 0}, {0.04, 0}, {0.06, 0}, {0.08, 0},  {0.1, 0},
                    {0.1, J}, {0.08, J}, {0.06, J}, {0.04, J}, {0.005, J}, {0, J}};
    std::vector<Board> boards = {MakeStraightBoard({0, 1}, {0, 0}), band,
                                 MakeStraightBoard({0.1, 0}, {0.1, 1})};
    JoinPanelArcJunctions(boards, 0, 1);
    const std::vector<Coord>& cut = boards[1].outline;
    ASSERT_EQ(cut.size() % 2, 0u);
    const std::size_t m = cut.size() / 2;
    for (std::size_t k = 0; k < cut.size(); ++k) {
        EXPECT_NEAR(cut[k].y, k < m ? 0.0 : J, 1e-12) << "point " << k;
        EXPECT_GE(cut[k].x, J - 1e-12) << "point " << k;
        EXPECT_LE(cut[k].x, 0.1 - J + 1e-12) << "point " << k;
    }
    EXPECT_NEAR(cut.front().x, J, 1e-12);
    EXPECT_NEAR(cut.back().x, J, 1e-12);
    EXPECT_NEAR(cut[m - 1].x, 0.1 - J, 1e-12);
    EXPECT_NEAR(cut[m].x, 0.1 - J, 1e-12);
    panels_test::ExpectNoOverlap(boards);
}

// Boards of fewer points than any face needs stay as they are, and boards
// before the first of the pass are not looked at.
TEST(PanelArcJunctions, ShortBoardsAndBoardsBeforeFirstAreLeftAlone) {
    const Coord centre(0, 1.5);
    const Board curved = MakeArcBoard(centre, 1.5, -kPi / 2, 0, 236);
    const Board west = MakeStraightBoard({0, 2.5}, {0, 0});
    std::vector<Board> boards;
    for (std::size_t points = 0; points <= 3; ++points) {
        Board tiny;
        tiny.outline.assign(points, Coord(10, 10));
        boards.push_back(tiny);
    }
    boards.push_back(west);
    boards.push_back(curved);
    const std::vector<Board> as_built = boards;

    JoinPanelArcJunctions(boards, 5, 0);
    ExpectSameOutline(boards[4], west, "west before first");

    JoinPanelArcJunctions(boards, 0, 0);
    for (std::size_t k = 0; k < 4; ++k)
        ExpectSameOutline(boards[k], as_built[k], "tiny " + std::to_string(k));
    ExpectSameOutline(boards[5], curved, "curved");
    // The real junction is still made: the west board stops at the curved
    // board's inner start.
    ExpectNear(boards[4].outline[1], curved.outline.back(), 1e-12, "west outer end");
}

}  // namespace

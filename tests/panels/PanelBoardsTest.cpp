// The fascia-board stage on decks of straight edges: board polygons, corner
// settling on both product lines and board directions, closed marks and
// end-flag words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"
#include "layout/EndFlags.h"

namespace {

using panels_test::DeckBuilder;
using panels_test::ExpectNear;
using panels_test::ExpectNoOverlap;

constexpr double kExact = 1e-12;

using PanelBoardsTest = panels_test::PanelStageTest;

struct SettledBoard {
    Segment line;
    double start_trim;  // how far the outer start moved along the line (negative: lengthened)
    double end_trim;    // how far the outer end moved back along the line
};

// A board of the thickness to the left of its line, shortened or lengthened
// at its ends along the line only.
void ExpectRectangleAlongLine(const Board& board, const SettledBoard& expected, double thickness,
                              const std::string& what) {
    ASSERT_EQ(board.outline.size(), 4u) << what;
    const Coord d = expected.line.GetDirection();
    const Coord f = d.GetPerpendicular();
    const Coord start = expected.line.c1 + d * expected.start_trim;
    const Coord end = expected.line.c2 - d * expected.end_trim;
    ExpectNear(board.outline[0], start, kExact, what + " outer start");
    ExpectNear(board.outline[1], end, kExact, what + " outer end");
    ExpectNear(board.outline[2], end + f * thickness, kExact, what + " inner end");
    ExpectNear(board.outline[3], start + f * thickness, kExact, what + " inner start");
    EXPECT_EQ(board.line.c1, expected.line.c1) << what;
    EXPECT_EQ(board.line.c2, expected.line.c2) << what;
}

// A rectangle with a fascia line on every edge, on both product lines and
// board directions: the boards along the floor-board-crossing direction run
// through the convex corners, the others stop J' short of both corners.
TEST_F(PanelBoardsTest, RectangleSettlesEveryCornerByProductLineAndDirection) {
    struct Case {
        int deck_line;
        int board_direction;
        double thickness;
        double reach;
    };
    const Case cases[] = {
        {1, 0, 0.012, 0.015},
        {1, 1, 0.012, 0.015},
        {2, 0, 0.036, 0.036},
        {2, 1, 0.036, 0.036},
    };
    const Coord corners[] = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.deck_line) + " direction " +
                     std::to_string(c.board_direction));
        UseSettings(c.deck_line, c.board_direction);
        const DeckArea deck = DeckBuilder(corners[0])
                                  .LineTo(corners[1])
                                  .LineTo(corners[2])
                                  .LineTo(corners[3])
                                  .LineTo(corners[0])
                                  .Build();
        const std::vector<Board> boards = RunStage(deck);
        ASSERT_EQ(boards.size(), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            const Segment line(corners[k], corners[(k + 1) % 4]);
            const bool horizontal = k % 2 == 0;
            const bool through = horizontal == (c.board_direction == 0);
            const double trim = through ? 0.0 : c.reach;
            ExpectRectangleAlongLine(boards[k], {line, trim, trim}, c.thickness,
                                     "board " + std::to_string(k));
            EXPECT_EQ(boards[k].start_closed, 1);
            EXPECT_EQ(boards[k].end_closed, 1);
            // Every end lies on a fascia line; the horizontal ones are free
            // convex corners as well.
            const int word = EndFlagFascia | (horizontal ? EndFlagFreeCorner : 0);
            EXPECT_EQ(boards[k].start_flags, word) << "board " << k;
            EXPECT_EQ(boards[k].end_flags, word) << "board " << k;
        }
        ExpectNoOverlap(boards);
    }
}

// An L-shaped deck against a building on its west side: the concave corner
// lengthens the board along the reference direction (or the other one back)
// through the corner; the ends at the building are neither settled nor free
// corners, and their extended lines cross the building-body line.
TEST_F(PanelBoardsTest, LShapeWithBuildingSide) {
    const double J = 0.012;
    struct Case {
        int board_direction;
        SettledBoard boards[5];
    };
    const Segment e0({0, 0}, {4, 0});
    const Segment e1({4, 0}, {4, 1});
    const Segment e2({4, 1}, {2, 1});
    const Segment e3({2, 1}, {2, 3});
    const Segment e4({2, 3}, {0, 3});
    const Case cases[] = {
        {0, {{e0, 0, 0}, {e1, 0.015, 0.015}, {e2, 0, -0.015}, {e3, 0, 0.015}, {e4, 0, 0}}},
        {1, {{e0, 0, 0.015}, {e1, 0, 0}, {e2, 0.015, 0}, {e3, -0.015, 0}, {e4, 0.015, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.board_direction));
        UseSettings(1, c.board_direction);
        const DeckArea deck = DeckBuilder({0, 0})
                                  .LineTo({4, 0})
                                  .LineTo({4, 1})
                                  .LineTo({2, 1})
                                  .LineTo({2, 3})
                                  .LineTo({0, 3})
                                  .LineTo({0, 0}, false)
                                  .BuildingLine(Segment({0, 3.5}, {0, -0.5}))
                                  .Build();
        const std::vector<Board> boards = RunStage(deck);
        ASSERT_EQ(boards.size(), 5u);
        for (std::size_t k = 0; k < 5; ++k) {
            ExpectRectangleAlongLine(boards[k], c.boards[k], J, "board " + std::to_string(k));
        }
        const int closed[5][2] = {{0, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0}};
        const int flags[5][2] = {
            {EndFlagBuilding | EndFlagFascia, EndFlagFascia | EndFlagFreeCorner},
            {EndFlagFascia, EndFlagFascia},
            {EndFlagFascia | EndFlagFreeCorner, EndFlagFascia},
            {EndFlagFascia, EndFlagFascia},
            {EndFlagFascia | EndFlagFreeCorner, EndFlagBuilding | EndFlagFascia},
        };
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(boards[k].start_closed, closed[k][0]) << "board " << k;
            EXPECT_EQ(boards[k].end_closed, closed[k][1]) << "board " << k;
            EXPECT_EQ(boards[k].start_flags, flags[k][0]) << "board " << k;
            EXPECT_EQ(boards[k].end_flags, flags[k][1]) << "board " << k;
        }
        ExpectNoOverlap(boards);
    }
}

// Fascia round an opening: its lines run against the clockwise opening, so
// the boards lie inside the opening, beyond the floor boards' cut ends, and
// settle among themselves like a small rectangle.
TEST_F(PanelBoardsTest, OpeningWithFascia) {
    UseSettings(1, 0);
    const DeckArea deck = DeckBuilder({0, 0})
                              .LineTo({4, 0})
                              .LineTo({4, 3})
                              .LineTo({0, 3})
                              .LineTo({0, 0})
                              .Opening({{1, 1}, {1, 2}, {2, 2}, {2, 1}}, true)
                              .Build();
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 8u);
    const Segment opening_lines[] = {Segment({1, 2}, {1, 1}), Segment({2, 2}, {1, 2}),
                                     Segment({2, 1}, {2, 2}), Segment({1, 1}, {2, 1})};
    for (std::size_t k = 0; k < 4; ++k) {
        const Board& board = boards[4 + k];
        const bool horizontal = opening_lines[k].IsHorizontal();
        const double trim = horizontal ? 0.0 : 0.015;
        ExpectRectangleAlongLine(board, {opening_lines[k], trim, trim}, 0.012,
                                 "opening board " + std::to_string(k));
        for (const Coord& p : board.outline) {
            EXPECT_TRUE(p.x >= 1 && p.x <= 2 && p.y >= 1 && p.y <= 2) << "opening board " << k;
        }
        EXPECT_EQ(board.start_closed, 1);
        EXPECT_EQ(board.end_closed, 1);
        // Opening vertices are no outline vertices: never free corners.
        EXPECT_EQ(board.start_flags, EndFlagFascia | EndFlagOpening);
        EXPECT_EQ(board.end_flags, EndFlagFascia | EndFlagOpening);
    }
    ExpectNoOverlap(boards);
}

// Two fascia lines turning by 45 degrees either way, and lines whose meeting
// points differ in the last bit.
TEST_F(PanelBoardsTest, SlantedTurnsMitreInnerFacesAndInexactMeetingsStayOpen) {
    UseSettings(1, 0);
    const double J = 0.012;
    struct Case {
        const char* name;
        Segment first;
        Segment second;
    };
    const Coord corner(2, 0);
    const Case cases[] = {
        {"left turn", Segment({0, 0}, corner), Segment(corner, {3, 1})},
        {"right turn", Segment({0, 0}, corner), Segment(corner, {3, -1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckArea deck;
        deck.m_panel_lines = {c.first, c.second};
        deck.m_panel_rindex = {-1, -1};
        const std::vector<Board> boards = RunStage(deck);
        ASSERT_EQ(boards.size(), 2u);
        const std::vector<Coord>& P = boards[0].outline;
        const std::vector<Coord>& Q = boards[1].outline;
        // The outer faces stay; the inner corners meet on both inner faces.
        ExpectNear(P[1], corner, kExact, "first outer end");
        ExpectNear(Q[0], corner, kExact, "second outer start");
        ExpectNear(P[2], Q[3], 1e-12, "mitre point");
        EXPECT_NEAR(P[2].y, J, 1e-12);
        const Coord fj = c.second.GetDirection().GetPerpendicular();
        EXPECT_NEAR((Q[3] - c.second.c1).Dot(fj), J, 1e-12);
        EXPECT_EQ(boards[0].end_closed, 1);
        EXPECT_EQ(boards[1].start_closed, 1);
        ExpectNoOverlap(boards);
    }

    DeckArea deck;
    const Coord nearly(std::nextafter(2.0, 3.0), 0.0);
    deck.m_panel_lines = {Segment({0, 0}, corner), Segment(nearly, {2, 1})};
    deck.m_panel_rindex = {-1, -1};
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[0].end_closed, 0);
    EXPECT_EQ(boards[1].start_closed, 0);
    ExpectNear(boards[0].outline[1], corner, 0.0, "untouched end");
    ExpectNear(boards[1].outline[0], nearly, 0.0, "untouched start");
}

// The free convex corner bit: only on horizontal lines, only at convex
// outline vertices that no building-body line touches.
TEST_F(PanelBoardsTest, FreeConvexCornerOnlyOnHorizontalLines) {
    UseSettings(1, 0);
    // Every vertex but the building side's is convex.
    const DeckArea deck = DeckBuilder({0, 0})
                              .LineTo({3, 0})
                              .LineTo({4, 0.6})
                              .LineTo({4, 1})
                              .LineTo({0, 1})
                              .LineTo({0, 0}, false)
                              .BuildingLine(Segment({0, 1}, {0, 0}))
                              .Build();
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 4u);
    const bool free_corner[4][2] = {{false, true}, {false, false}, {false, false}, {true, false}};
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ((boards[k].start_flags & EndFlagFreeCorner) != 0, free_corner[k][0]) << "board " << k;
        EXPECT_EQ((boards[k].end_flags & EndFlagFreeCorner) != 0, free_corner[k][1]) << "board " << k;
    }
    ExpectNoOverlap(boards);
}

// Degenerate lines: one without length makes no board and does not stand
// between its neighbours' corner; an arc number without a recorded centre,
// or a line past the end of the arc-number list, is laid straight.
TEST_F(PanelBoardsTest, DegenerateLinesGiveDefinedBoards) {
    UseSettings(1, 0);
    const DeckArea plain =
        DeckBuilder({0, 0}).LineTo({3, 0}).LineTo({3, 2}).LineTo({0, 2}).LineTo({0, 0}).Build();
    const std::vector<Board> expected = RunStage(plain);

    DeckArea with_point = plain;
    with_point.m_panel_lines.insert(with_point.m_panel_lines.begin() + 1, Segment({3, 0}, {3, 0}));
    with_point.m_panel_rindex.insert(with_point.m_panel_rindex.begin() + 1, -1);
    DeckArea unknown_arc = plain;
    unknown_arc.m_panel_rindex[1] = 5;
    DeckArea short_index = plain;
    short_index.m_panel_rindex = std::vector<int>{-1, -1};
    const DeckArea* variants[] = {&with_point, &unknown_arc, &short_index};
    for (const DeckArea* deck : variants) {
        const std::vector<Board> boards = RunStage(*deck);
        ASSERT_EQ(boards.size(), expected.size());
        for (std::size_t k = 0; k < boards.size(); ++k) {
            EXPECT_EQ(boards[k].outline.size(), expected[k].outline.size());
            for (std::size_t p = 0; p < boards[k].outline.size() && p < expected[k].outline.size(); ++p) {
                ExpectNear(boards[k].outline[p], expected[k].outline[p], 0.0, "point " + std::to_string(p));
            }
            EXPECT_EQ(boards[k].start_closed, expected[k].start_closed);
            EXPECT_EQ(boards[k].end_closed, expected[k].end_closed);
        }
    }

    DeckArea only_point;
    only_point.m_panel_lines = {Segment({1, 1}, {1, 1})};
    only_point.m_panel_rindex = {-1};
    EXPECT_TRUE(RunStage(only_point).empty());
}

// A run of one chord is a four-point board with its inner points toward the
// centre; it takes part in the straight corners.
TEST_F(PanelBoardsTest, SingleChordRunSettlesLikeAStraightBoard) {
    UseSettings(1, 0);
    const double J = 0.012;
    DeckArea deck = DeckBuilder({0, 0}).LineTo({3, 0}).LineTo({3, 2}).LineTo({0, 2}).LineTo({0, 0}).Build();
    const Coord centre(-10, 1);
    deck.m_arc_center = {centre};
    deck.m_arc_begin = {1};
    deck.m_arc_end = {1};
    deck.m_panel_rindex[1] = 0;
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 4u);
    const Board& chord = boards[1];
    ASSERT_EQ(chord.outline.size(), 4u);
    const Coord b(3, 0);
    const Coord e(3, 2);
    const Coord reach(0, 0.015);  // the bottom board runs through, the top one as well
    ExpectNear(chord.outline[0], b + reach, kExact, "front start");
    ExpectNear(chord.outline[1], e - reach, kExact, "front end");
    ExpectNear(chord.outline[2], e + (centre - e) * (J / (centre - e).GetLength()) - reach, kExact,
               "back end");
    ExpectNear(chord.outline[3], b + (centre - b) * (J / (centre - b).GetLength()) + reach, kExact,
               "back start");
    EXPECT_EQ(chord.start_closed, 1);
    EXPECT_EQ(chord.end_closed, 1);
    EXPECT_EQ(chord.line.c1, b);
    EXPECT_EQ(chord.line.c2, e);
    ExpectNoOverlap(boards);
}

}  // namespace

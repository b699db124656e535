// The panel-line matching and the fitting of the outline to the board grid.
#include <cmath>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"

namespace {

const std::string kAdjustedMessage =
    std::string("Hollvik|") + "端数の床板幅が生じるため、デッキ外形サイズを自動調整します";

struct EdgeCase {
    const char* name;
    int deck_line;
    int board_direction;
    std::vector<Coord> outline;
    std::vector<Segment> fascia;
    std::vector<Coord> expected;
    bool message;
};

class PanelAdjustmentTest : public LayoutTest {};

TEST_F(PanelAdjustmentTest, EdgesThatWouldCutABoardMoveOntoTheGrid) {
    // Line 1: boards 0.195 at a 0.2 pitch, grid 0.195, 0.395 ... from the left.
    // Line 2: boards 0.136 at 0.141, grid 0.136 + 0.141 k; an edge moves only
    // within 0.09 past a grid line.
    const double line2_grid_10 = 0.136 + 10 * 0.141;
    const std::vector<EdgeCase> cases = {
        {"3.000 m rectangle: east edge out to the far side of the cut board",
         1,
         0,
         Rect(0, 0, 3.0, 2),
         {},
         Rect(0, 0, 3.195, 2),
         true},
        {"2.995 m rectangle ends on a board edge",
         1,
         0,
         Rect(0, 0, 2.995, 2),
         {},
         Rect(0, 0, 2.995, 2),
         false},
        {"fascia on the east edge, drawn against the outline",
         1,
         0,
         Rect(0, 0, 3.0, 2),
         {Segment(Coord(3.0, 2), Coord(3.0, 0))},
         Rect(0, 0, 3.0105, 2),
         true},
        {"line 2: 100 mm past a grid line stays",
         2,
         0,
         Rect(0, 0, 1.505, 2),
         {},
         Rect(0, 0, 1.505, 2),
         false},
        {"line 2: 50 mm past a grid line moves",
         2,
         0,
         Rect(0, 0, 1.455, 2),
         {},
         Rect(0, 0, line2_grid_10, 2),
         true},
        {"west edge of a notch drops the cut board",
         1,
         0,
         {Coord(1.05, 0), Coord(2.995, 0), Coord(2.995, 2), Coord(0, 2), Coord(0, 1), Coord(1.05, 1)},
         {},
         {Coord(1.2, 0), Coord(2.995, 0), Coord(2.995, 2), Coord(0, 2), Coord(0, 1), Coord(1.2, 1)},
         true},
        {"board direction 1: south edge down to the grid from the top",
         1,
         1,
         Rect(0, 0, 2, 3.0),
         {},
         Rect(0, -0.195, 2, 3.0),
         true},
        {"board direction 1 leaves vertical edges alone",
         1,
         1,
         Rect(0, 0, 3.0, 2.995),
         {},
         Rect(0, 0, 3.0, 2.995),
         false},
        {"deck narrower than one board: no grid", 1, 0, Rect(0, 0, 0.1, 2), {}, Rect(0, 0, 0.1, 2), false},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        UseSettings(c.deck_line, c.board_direction);
        ShownMessages().clear();
        DeckArea deck = MakeDeck(c.outline);
        deck.m_panel_lines = c.fascia;
        deck.m_panel_rindex.assign(c.fascia.size(), -1);

        EXPECT_EQ(m_hollvik.AdjustPanels(deck), 0);
        EXPECT_TRUE(SamePoints(deck.m_shape_points, c.expected));
        EXPECT_EQ(ShownMessages().size(), c.message ? 1u : 0u);
    }
}

TEST_F(PanelAdjustmentTest, MessageIsShownOnceForSeveralMovedEdges) {
    // Both the east edge and the west edge of the notch cut a board.
    DeckArea deck =
        MakeDeck({Coord(1.05, 0), Coord(3.0, 0), Coord(3.0, 2), Coord(0, 2), Coord(0, 1), Coord(1.05, 1)});
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    EXPECT_TRUE(SamePoints(deck.m_shape_points, {Coord(1.2, 0), Coord(3.195, 0), Coord(3.195, 2), Coord(0, 2),
                                                 Coord(0, 1), Coord(1.2, 1)}));
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_EQ(ShownMessages()[0], kAdjustedMessage);
}

TEST_F(PanelAdjustmentTest, FasciaLineIsTurnedWithTheOutlineAndMovesWithItsEdge) {
    DeckArea deck = MakeDeck(Rect(0, 0, 3.0, 2));
    deck.m_panel_lines = {Segment(Coord(3.0, 2), Coord(3.0, 0))};
    deck.m_panel_rindex = {-1};
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    ASSERT_EQ(deck.m_panel_lines.size(), 1u);
    EXPECT_TRUE(Near(deck.m_panel_lines[0], Segment(Coord(3.0105, 0), Coord(3.0105, 2))))
        << deck.m_panel_lines[0];
    EXPECT_EQ(deck.m_panel_rindex, std::vector<int>{-1});
}

TEST_F(PanelAdjustmentTest, FasciaLineNearAnEdgeMidpointIsMatchedOnlyWithinNineMillimetres) {
    struct Case {
        double offset;
        bool kept;
    };
    for (const Case& c : {Case{0.005, true}, Case{0.010, false}}) {
        SCOPED_TRACE(c.offset);
        DeckArea deck = MakeDeck(Rect(0, 0, 2.995, 2));
        // Parallel to the south edge, outside it: on no edge.
        const Segment drawn(Coord(0, -c.offset), Coord(2.995, -c.offset));
        deck.m_panel_lines = {drawn};
        deck.m_panel_rindex = {-1};
        ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
        if (c.kept) {
            ASSERT_EQ(deck.m_panel_lines.size(), 1u);
            EXPECT_TRUE(Near(deck.m_panel_lines[0], drawn));
        } else {
            EXPECT_TRUE(deck.m_panel_lines.empty());
            EXPECT_TRUE(deck.m_panel_rindex.empty());
        }
    }
}

TEST_F(PanelAdjustmentTest, LinesAreEnteredPerEdgeOutlineFirst) {
    // One user line along the whole south side of two collinear edges, one
    // line on no edge, one on the opening: the south line is entered for both
    // edges, the stray line is dropped, the opening's line comes last.
    DeckArea deck = MakeDeck({Coord(0, 0), Coord(1.25, 0), Coord(2.995, 0), Coord(2.995, 2), Coord(0, 2)});
    deck.m_open_points = {Coord(1, 0.5), Coord(1, 1.5), Coord(1.6, 1.5), Coord(1.6, 0.5)};
    const Segment south(Coord(1.125, 0), Coord(1.375, 0));  // midpoint on the shared corner
    deck.m_panel_lines = {Segment(Coord(1.6, 1.5), Coord(1.6, 0.5)), Segment(Coord(5, 5), Coord(6, 5)),
                          south};
    deck.m_panel_rindex = {-1, -1, -1};
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    ASSERT_EQ(deck.m_panel_lines.size(), 3u);
    EXPECT_TRUE(Near(deck.m_panel_lines[0], south));
    EXPECT_TRUE(Near(deck.m_panel_lines[1], south));
    // Drawn with the clockwise opening, so turned against it.
    EXPECT_TRUE(Near(deck.m_panel_lines[2], Segment(Coord(1.6, 0.5), Coord(1.6, 1.5))));
}

TEST_F(PanelAdjustmentTest, OpeningEdgesSnapToTheGridWithTheirFasciaLines) {
    // Left edge 50 mm past the grid line 0.995, right edge (the largest x)
    // 55 mm past 1.595; every opening edge drawn with the opening.
    DeckArea deck = MakeDeck(Rect(0, 0, 2.995, 2));
    deck.m_open_points = {Coord(1.045, 0.5), Coord(1.045, 1.5), Coord(1.65, 1.5), Coord(1.65, 0.5)};
    deck.m_panel_lines = EdgesOf(deck.m_open_points);
    deck.m_panel_rindex.assign(4, -1);

    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    const std::vector<Coord> snapped = {Coord(0.995, 0.5), Coord(0.995, 1.5), Coord(1.6, 1.5),
                                        Coord(1.6, 0.5)};
    EXPECT_TRUE(SamePoints(deck.m_open_points, snapped));
    EXPECT_TRUE(SamePoints(deck.m_shape_points, Rect(0, 0, 2.995, 2)));
    EXPECT_TRUE(ShownMessages().empty());
    // The fascia lines run against the opening and follow its snapped corners.
    ASSERT_EQ(deck.m_panel_lines.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_TRUE(Near(deck.m_panel_lines[k], Segment(snapped[(k + 1) % 4], snapped[k])))
            << "line " << k << ": " << deck.m_panel_lines[k];
    }
}

TEST_F(PanelAdjustmentTest, OpeningSnapInBoardDirectionOne) {
    // Grid from the top y = 1.995: 1.8, 1.6 ... 0.2. The top edge, 50 mm
    // below 1.4, goes up onto it; the bottom edge (the smallest y), 40 mm
    // below 0.6, lands one gap below that line.
    UseSettings(1, 1);
    DeckArea deck = MakeDeck(Rect(0, 0, 2, 1.995));
    deck.m_open_points = {Coord(0.5, 0.56), Coord(0.5, 1.35), Coord(1.5, 1.35), Coord(1.5, 0.56)};
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    EXPECT_TRUE(SamePoints(deck.m_open_points,
                           {Coord(0.5, 0.595), Coord(0.5, 1.4), Coord(1.5, 1.4), Coord(1.5, 0.595)}));
    EXPECT_TRUE(SamePoints(deck.m_shape_points, Rect(0, 0, 2, 1.995)));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(PanelAdjustmentTest, ArcAfterAMovedEdgeSharesTheMove) {
    // East edge (3, 0)-(3, 1) into a quarter arc around (2, 1) up to (2, 2);
    // fascia on every edge, so the grid starts clear of the west fascia and
    // the east edge moves out to 3.026.
    DeckArea deck =
        OutlineBuilder().Point(0, 0).Point(3, 0).Point(3, 1).Arc(2, 1, M_PI / 2, 2, 2).Point(0, 2).Build();
    AddFasciaOnEveryEdge(deck);
    const std::vector<Coord> before = deck.m_shape_points;
    const int first = deck.m_arc_begin[0];
    const int last = deck.m_arc_end[0];
    const int c = last - first + 1;
    ASSERT_EQ(first, 2);
    ASSERT_GT(c, 100);

    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    const std::vector<Coord>& after = deck.m_shape_points;
    const double m = 3.026 - 3.0;
    EXPECT_NEAR(after[1].x, 3.026, 1e-9);
    EXPECT_NEAR(after[2].x, 3.026, 1e-9);
    // Shares fall from the full move at the arc's first point to 0 at its
    // last chord point; y does not change.
    for (int t = 0; t < c; ++t) {
        const size_t j = static_cast<size_t>(first + t);
        EXPECT_NEAR(after[j].x - before[j].x, m * (c - 1 - t) / (c - 1), 1e-12) << "arc point " << t;
        EXPECT_EQ(after[j].y, before[j].y);
    }
    EXPECT_TRUE(Near(after[static_cast<size_t>(last + 1)], Coord(2, 2)));

    // A new centre through the moved arc.
    const Coord centre = deck.m_arc_center[0];
    EXPECT_FALSE(Near(centre, Coord(2, 1), 1e-6));
    const double r0 = (after[static_cast<size_t>(first)] - centre).GetLength();
    EXPECT_NEAR((after[static_cast<size_t>(first + c / 2)] - centre).GetLength(), r0, 1e-9);
    EXPECT_NEAR((after[static_cast<size_t>(last)] - centre).GetLength(), r0, 1e-9);

    // Every fascia line is still its outline edge, chords included.
    const std::vector<Segment> edges = EdgesOf(after);
    ASSERT_EQ(deck.m_panel_lines.size(), edges.size());
    for (size_t i = 0; i < edges.size(); ++i) {
        EXPECT_TRUE(Near(deck.m_panel_lines[i], edges[i], 1e-9))
            << "edge " << i << ": " << deck.m_panel_lines[i];
        EXPECT_EQ(deck.m_panel_rindex[i], deck.FindArcRange(static_cast<int>(i)));
    }
    EXPECT_EQ(ShownMessages().size(), 1u);
}

TEST_F(PanelAdjustmentTest, ArcOnBothSidesOfAMovedEdgeKeepsItsFasciaOnTheChords) {
    // A half circle closed by its straight south edge, boards laid from the
    // top: the south edge cuts a board and moves down. The arc lies before
    // and after it, so both shares move its points, and every chord's fascia
    // line must follow its chord. Drawn with the straight edge first and
    // from the arc's start.
    struct Case {
        const char* name;
        double radius;
        bool arc_first;
    };
    const std::vector<Case> cases = {
        {"radius 1, straight edge first", 1.0, false},
        {"radius 1, arc first", 1.0, true},
        {"radius 1.5, straight edge first", 1.5, false},
        {"radius 1.5, arc first", 1.5, true},
    };
    UseSettings(1, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownMessages().clear();
        const double r = c.radius;
        DeckArea deck = c.arc_first
                            ? OutlineBuilder().Point(r, 0).Arc(0, 0, M_PI, -r, 0).Point(r, 0).Build()
                            : OutlineBuilder().Point(-r, 0).Point(r, 0).Arc(0, 0, M_PI, -r, 0).Build();
        AddFasciaOnEveryEdge(deck);
        const std::vector<Coord> before = deck.m_shape_points;
        const int south = c.arc_first ? static_cast<int>(before.size()) - 1 : 0;
        ASSERT_LT(deck.FindArcRange(south), 0);

        ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
        ASSERT_EQ(ShownMessages().size(), 1u);
        const std::vector<Coord>& after = deck.m_shape_points;
        const double m = after[static_cast<size_t>(south)].y;
        EXPECT_LT(m, -0.001);
        // Both shares add up to the full move: the arc moves down with the
        // edge and keeps its shape, around a centre moved as far.
        for (size_t j = 0; j < after.size(); ++j) {
            EXPECT_NEAR(after[j].x, before[j].x, 1e-12) << "point " << j;
            EXPECT_NEAR(after[j].y - before[j].y, m, 1e-9) << "point " << j;
        }
        EXPECT_TRUE(Near(deck.m_arc_center[0], Coord(0, m), 1e-6)) << deck.m_arc_center[0];

        // Every fascia line is still its outline edge, chords included.
        const std::vector<Segment> edges = EdgesOf(after);
        ASSERT_EQ(deck.m_panel_lines.size(), edges.size());
        for (size_t i = 0; i < edges.size(); ++i) {
            EXPECT_TRUE(Near(deck.m_panel_lines[i], edges[i], 1e-9))
                << "edge " << i << ": " << deck.m_panel_lines[i] << ", the edge " << edges[i];
            EXPECT_EQ(deck.m_panel_rindex[i], deck.FindArcRange(static_cast<int>(i)));
        }
    }
}

TEST_F(PanelAdjustmentTest, BuildingLinesRunWithTheOutline) {
    DeckArea deck = MakeDeck(Rect(0, 0, 2.995, 2));
    deck.m_build_lines = {
        Segment(Coord(0, 2), Coord(2.995, 2)),  // against the north edge
        Segment(Coord(2, 2), Coord(1, 2)),      // with it
        Segment(Coord(4, 2), Coord(5, 2)),      // on its prolongation, against it
        Segment(Coord(1, 1), Coord(2, 1)),      // on no edge line
    };
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    EXPECT_TRUE(Near(deck.m_build_lines[0], Segment(Coord(2.995, 2), Coord(0, 2))));
    EXPECT_TRUE(Near(deck.m_build_lines[1], Segment(Coord(2, 2), Coord(1, 2))));
    EXPECT_TRUE(Near(deck.m_build_lines[2], Segment(Coord(5, 2), Coord(4, 2))));
    EXPECT_TRUE(Near(deck.m_build_lines[3], Segment(Coord(1, 1), Coord(2, 1))));
}

TEST_F(PanelAdjustmentTest, BuildingLinesFollowAMovedEdge) {
    DeckArea deck = MakeDeck(Rect(0, 0, 3.0, 2));
    deck.m_build_lines = {
        Segment(Coord(3.0, 0.5), Coord(3.0, 1.5)),  // on the east edge
        Segment(Coord(3.0, 2), Coord(1, 2)),        // starts at the edge's end
        Segment(Coord(1, 0), Coord(3.0, 0)),        // ends at the edge's start
        Segment(Coord(0, 2), Coord(0, 0)),          // elsewhere
    };
    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    EXPECT_TRUE(Near(deck.m_build_lines[0], Segment(Coord(3.195, 0.5), Coord(3.195, 1.5))));
    EXPECT_TRUE(Near(deck.m_build_lines[1], Segment(Coord(3.195, 2), Coord(1, 2))));
    EXPECT_TRUE(Near(deck.m_build_lines[2], Segment(Coord(1, 0), Coord(3.195, 0))));
    EXPECT_TRUE(Near(deck.m_build_lines[3], Segment(Coord(0, 2), Coord(0, 0))));
}

TEST_F(PanelAdjustmentTest, BuildingSideBesideAnArcFasciaStartsTheGridClearOfIt) {
    // The south fascia line is tagged as an arc's chord and meets the
    // building-body line on the west side: the grid starts 0.0155 further in,
    // which makes the 2.995 m deck cut a board.
    for (bool with_building : {false, true}) {
        SCOPED_TRACE(with_building);
        ShownMessages().clear();
        DeckArea deck = MakeDeck(Rect(0, 0, 2.995, 2));
        deck.m_panel_lines = {Segment(Coord(0, 0), Coord(2.995, 0))};
        deck.m_panel_rindex = {0};
        if (with_building) deck.m_build_lines = {Segment(Coord(0, 2), Coord(0, 0))};
        ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
        const double east = with_building ? 3.0105 : 2.995;
        EXPECT_TRUE(SamePoints(deck.m_shape_points, Rect(0, 0, east, 2)));
        EXPECT_EQ(ShownMessages().size(), with_building ? 1u : 0u);
    }
}

TEST_F(PanelAdjustmentTest, EmptyOutlineFailsAndChangesNothing) {
    DeckArea deck;
    deck.m_panel_lines = {Segment(Coord(0, 0), Coord(1, 0))};
    deck.m_panel_rindex = {-1};
    deck.m_open_points = {Coord(0, 0), Coord(0, 1), Coord(1, 1), Coord(1, 0)};
    EXPECT_EQ(m_hollvik.AdjustPanels(deck), -1);
    ASSERT_EQ(deck.m_panel_lines.size(), 1u);
    EXPECT_TRUE(Near(deck.m_panel_lines[0], Segment(Coord(0, 0), Coord(1, 0))));
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(PanelAdjustmentTest, DegenerateOutlinesEndWithoutMoves) {
    // One point, two points, and three points on one line; a fascia list
    // longer than its arc tags.
    const std::vector<std::vector<Coord>> outlines = {
        {Coord(3.0, 0)},
        {Coord(0, 0), Coord(3.0, 0)},
        {Coord(3.0, 0), Coord(3.0, 1), Coord(3.0, 2)},
    };
    for (const std::vector<Coord>& outline : outlines) {
        SCOPED_TRACE(outline.size());
        DeckArea deck = MakeDeck(outline);
        deck.m_panel_lines = {Segment(Coord(3.0, 0), Coord(3.0, 2)), Segment(Coord(0, 0), Coord(3.0, 0))};
        deck.m_panel_rindex = {-1};
        EXPECT_EQ(m_hollvik.AdjustPanels(deck), 0);
        EXPECT_EQ(deck.m_panel_lines.size(), deck.m_panel_rindex.size());
    }
}

}  // namespace

// A quarter arc cut into a deck corner: the curved board bends away from the
// straight boards at its ends, so its outer face meets the line of a
// through board's inner face just past that board's inner corner. The
// curved board must still be cut back to the inner face there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

namespace {

using panels_test::DeckBuilder;
using panels_test::ExpectNear;
using panels_test::ExpectNoOverlap;

constexpr double kPi = 3.14159265358979323846;
constexpr double J = 0.012;
// Chords of about 1 cm stand off the arc by far less than this.
constexpr double kChordTolerance = 1e-4;

// The north-east corner of a 4 m by 3 m deck is cut by a quarter arc of
// radius 1 about (4, 3), from (4, 2) to (3, 3); every edge carries fascia.
// Boards: 0 south, 1 east, 2 the arc, 3 north, 4 west.
DeckArea CutCornerDeck() {
    return DeckBuilder({0, 0})
        .LineTo({4, 0})
        .LineTo({4, 2})
        .ArcTo({3, 3}, -kPi / 2)
        .LineTo({0, 3})
        .LineTo({0, 0})
        .Build();
}

struct CutCornerCase {
    const char* name;
    int board_direction;
    std::size_t through;          // the straight board that runs through at the arc
    bool cut_at_arc_start;        // which end of the curved board is cut back
    std::vector<Coord> straight;  // its outline, as it stands after the pass
};

class PanelConcaveArcTest : public panels_test::DeckSettingsTest,
                            public ::testing::WithParamInterface<CutCornerCase> {};

TEST_P(PanelConcaveArcTest, CurvedBoardIsCutBackToTheThroughBoardsInnerFace) {
    const CutCornerCase& c = GetParam();
    UseSettings(1, c.board_direction);
    DeckArea deck = CutCornerDeck();
    Hollvik hollvik;
    ASSERT_EQ(0, hollvik.GeneratePanel(deck));
    const std::vector<Board>& panels = hollvik.m_out_panel;
    ASSERT_EQ(5u, panels.size());

    // The straight board keeps its outline.
    ASSERT_EQ(c.straight.size(), panels[c.through].outline.size());
    for (std::size_t k = 0; k < c.straight.size(); ++k) {
        ExpectNear(panels[c.through].outline[k], c.straight[k], 1e-12,
                   "through board point " + std::to_string(k));
    }

    // The curved board's cut end edge lies on that board's inner face: its
    // front point where the outer arc (radius 1) meets it, its back point
    // where the inner arc (radius 1 + J) does.
    const std::vector<Coord>& arc = panels[2].outline;
    ASSERT_EQ(0u, arc.size() % 2);
    const std::size_t n = arc.size();
    const std::size_t m = n / 2;
    const Coord front = c.cut_at_arc_start ? arc[0] : arc[m - 1];
    const Coord back = c.cut_at_arc_start ? arc[n - 1] : arc[m];
    const double outer = 1.0 - std::sqrt(1.0 - J * J);
    const double inner = 1.0 + J - std::sqrt((1.0 + J) * (1.0 + J) - J * J);
    if (c.cut_at_arc_start) {
        ExpectNear(front, Coord(4 - J, 2 + outer), kChordTolerance, "front at the start");
        ExpectNear(back, Coord(4 - J, 2 - J + inner), kChordTolerance, "back at the start");
        EXPECT_NEAR(4 - J, front.x, 1e-12);
        EXPECT_NEAR(4 - J, back.x, 1e-12);
    } else {
        ExpectNear(front, Coord(3 + outer, 3 - J), kChordTolerance, "front at the end");
        ExpectNear(back, Coord(3 - J + inner, 3 - J), kChordTolerance, "back at the end");
        EXPECT_NEAR(3 - J, front.y, 1e-12);
        EXPECT_NEAR(3 - J, back.y, 1e-12);
    }
    ExpectNoOverlap(panels, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Directions, PanelConcaveArcTest,
    ::testing::Values(
        // Direction 0: the north board runs through at the arc's end.
        CutCornerCase{"Direction0", 0, 3, false, {{3, 3}, {0, 3}, {0, 3 - J}, {3, 3 - J}}},
        // Direction 1: the east board runs through at the arc's start.
        CutCornerCase{"Direction1", 1, 1, true, {{4, 0}, {4, 2}, {4 - J, 2}, {4 - J, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

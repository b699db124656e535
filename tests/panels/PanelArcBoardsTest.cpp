// The fascia-board stage on decks of product line 1 with arcs: curved boards
// along chord runs, and their junctions with the straight boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PanelTestSupport.h"

namespace {

using panels_test::DeckBuilder;
using panels_test::Distance;
using panels_test::DistanceToSegment;
using panels_test::ExpectNear;
using panels_test::ExpectNoOverlap;

constexpr double kPi = 3.14159265358979323846;
constexpr double J = 0.012;

using PanelArcBoardsTest = panels_test::PanelStageTest;

// A curved board as laid before any junction: the chord points, then for
// each the point J along the radius toward the deck, in reverse.
std::vector<Coord> LaidArcOutline(const std::vector<Coord>& shape, std::size_t first, std::size_t count,
                                  const Coord& centre) {
    std::vector<Coord> front;
    for (std::size_t k = 0; k < count; ++k) front.push_back(shape[(first + k) % shape.size()]);
    std::vector<Coord> outline = front;
    for (std::size_t k = count; k-- > 0;) {
        const Coord p = front[k];
        outline.push_back(p + (centre - p) * (J / (centre - p).GetLength()));
    }
    return outline;
}

double DistanceToBack(const std::vector<Coord>& outline, const Coord& p) {
    const std::size_t m = outline.size() / 2;
    double best = 1e300;
    for (std::size_t k = m; k + 1 < outline.size(); ++k) {
        best = std::min(best, DistanceToSegment(p, outline[k], outline[k + 1]));
    }
    return best;
}

void ExpectOutlineEquals(const std::vector<Coord>& actual, const std::vector<Coord>& expected,
                         const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (std::size_t k = 0; k < actual.size(); ++k) {
        ExpectNear(actual[k], expected[k], 1e-12, what + " point " + std::to_string(k));
    }
}

double FaceLength(const std::vector<Coord>& outline, std::size_t begin, std::size_t end) {
    double length = 0.0;
    for (std::size_t k = begin; k + 1 < end; ++k) length += Distance(outline[k], outline[k + 1]);
    return length;
}

// Front points lie on the outer arc, back points on the inner one (cut
// points on chords between them): the first half of the outline is the
// front. Both faces are whole: the board is a band J wide between them.
void ExpectFacesOnArcs(const std::vector<Coord>& outline, const Coord& centre, double radius) {
    ASSERT_EQ(outline.size() % 2, 0u);
    const std::size_t m = outline.size() / 2;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const double r = Distance(outline[k], centre);
        const double face = k < m ? radius : radius - J;
        EXPECT_NEAR(r, face, 1e-4) << "point " << k;
    }
    double area = 0.0;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        area += outline[k].Cross(outline[(k + 1) % outline.size()]);
    }
    const double band = J * (FaceLength(outline, 0, m) + FaceLength(outline, m, outline.size())) / 2.0;
    EXPECT_NEAR(std::fabs(area) / 2.0, band, band * 0.02);
}

// A quarter arc from the foot of a vertical west side, curving up into the
// east side along its tangent. The west board meets the arc square to its
// start edge; the east board joins it exactly.
DeckArea QuarterArcDeck() {
    return DeckBuilder({0, 0})
        .ArcTo({1.5, 1.5}, kPi / 2)
        .LineTo({1.5, 2.5})
        .LineTo({0, 2.5})
        .LineTo({0, 0})
        .Build();
}

TEST_F(PanelArcBoardsTest, QuarterArcCurvedBoardRunsThroughOnDirection0) {
    UseSettings(1, 0);
    const DeckArea deck = QuarterArcDeck();
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 4u);  // curved, east, north, west
    const Coord centre = deck.m_arc_center[0];
    const std::vector<Coord> laid = LaidArcOutline(deck.m_shape_points, 0, 237, centre);
    ExpectOutlineEquals(boards[0].outline, laid, "curved");
    EXPECT_EQ(boards[0].line.c1, Coord(0, 0));
    EXPECT_EQ(boards[0].line.c2, Coord(1.5, 1.5));

    // The west board's outer end steps back to the curved board's inner
    // start, its inner end to where the two inner faces cross.
    const std::vector<Coord>& west = boards[3].outline;
    ExpectNear(west[1], laid.back(), 1e-12, "west outer end");
    EXPECT_NEAR(west[2].x, J, 1e-12);
    EXPECT_GT(west[2].y, J);
    EXPECT_LT(DistanceToBack(laid, west[2]), 1e-9);
    ExpectNear(west[0], {0, 2.5 - 0.015}, 1e-12, "west outer start");

    // The tangent junction is already closed.
    const std::vector<Coord> east = {{1.5, 1.5}, {1.5, 2.485}, {1.5 - J, 2.485}, {1.5 - J, 1.5}};
    ExpectOutlineEquals(boards[1].outline, east, "east");
    ExpectNoOverlap(boards);
}

TEST_F(PanelArcBoardsTest, QuarterArcStraightBoardRunsThroughOnDirection1) {
    UseSettings(1, 1);
    const DeckArea deck = QuarterArcDeck();
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 4u);
    const std::vector<Coord>& curved = boards[0].outline;
    const Coord centre = deck.m_arc_center[0];
    ExpectFacesOnArcs(curved, centre, 1.5);
    // Cut back to the west board's inner face x = J, front and back alike.
    for (const Coord& p : curved) EXPECT_GE(p.x, J - 1e-9);
    EXPECT_NEAR(curved.front().x, J, 1e-9);
    EXPECT_NEAR(curved.back().x, J, 1e-9);
    EXPECT_LT(curved.size(), 2u * 237u);
    // Its end at the tangent junction keeps its corners.
    const std::size_t m = curved.size() / 2;
    ExpectNear(curved[m - 1], {1.5, 1.5}, 1e-12, "front end");
    ExpectNear(curved[m], {1.5 - J, 1.5}, 1e-12, "back end");

    const std::vector<Coord> west = {{0, 2.5}, {0, 0}, {J, 0}, {J, 2.5}};
    ExpectOutlineEquals(boards[3].outline, west, "west");
    ExpectNoOverlap(boards);
}

// A half circle closed by one straight board, which touches both ends of the
// one curved board; its inner face crosses each face of the curved board
// twice, and each end takes the crossing next to it.
DeckArea HalfCircleDeck(double radius) {
    return DeckBuilder({-radius, 0}).LineTo({radius, 0}).ArcTo({-radius, 0}, kPi).Build();
}

TEST_F(PanelArcBoardsTest, HalfCircleCutBackAtBothEndsOnDirection0) {
    UseSettings(1, 0);
    const std::vector<Board> boards = RunStage(HalfCircleDeck(1.0));
    ASSERT_EQ(boards.size(), 2u);
    const std::vector<Coord> chord_board = {{-1, 0}, {1, 0}, {1, J}, {-1, J}};
    ExpectOutlineEquals(boards[0].outline, chord_board, "straight");
    const std::vector<Coord>& curved = boards[1].outline;
    ExpectFacesOnArcs(curved, {0, 0}, 1.0);
    const std::size_t m = curved.size() / 2;
    for (const Coord& p : curved) EXPECT_GE(p.y, J - 1e-9);
    const std::size_t ends[] = {0, m - 1, m, curved.size() - 1};
    for (std::size_t k : ends) EXPECT_NEAR(curved[k].y, J, 1e-9) << "point " << k;
    EXPECT_GT(curved.front().x, 0.98);
    EXPECT_LT(curved[m - 1].x, -0.98);
    ExpectNoOverlap(boards);
}

TEST_F(PanelArcBoardsTest, HalfCircleStraightBoardStopsAtBothEndsOnDirection1) {
    UseSettings(1, 1);
    const DeckArea deck = HalfCircleDeck(1.0);
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 2u);
    const std::vector<Coord> laid = LaidArcOutline(deck.m_shape_points, 1, 315, {0, 0});
    ExpectOutlineEquals(boards[1].outline, laid, "curved");
    const std::vector<Coord>& straight = boards[0].outline;
    ExpectNear(straight[0], {-1 + J, 0}, 1e-12, "outer start");
    ExpectNear(straight[1], {1 - J, 0}, 1e-12, "outer end");
    EXPECT_NEAR(straight[2].y, J, 1e-12);
    EXPECT_NEAR(straight[3].y, J, 1e-12);
    EXPECT_GT(straight[2].x, 0.98);
    EXPECT_LT(straight[3].x, -0.98);
    EXPECT_LT(DistanceToBack(laid, straight[2]), 1e-9);
    EXPECT_LT(DistanceToBack(laid, straight[3]), 1e-9);
    ExpectNoOverlap(boards);
}

// Slanted tangents at both junctions: the inner faces meet at one point, at
// convex junctions (a bulge replacing the east side) and at concave ones (a
// bulge in the middle of it), on either board direction.
TEST_F(PanelArcBoardsTest, SlantedJunctionsMeetInnerFaces) {
    struct Case {
        const char* name;
        DeckArea deck;
        std::size_t before;  // straight board ending at the arc
        std::size_t curved;
        std::size_t after;  // straight board starting at the arc's end
    };
    const Case cases[] = {
        {"convex",
         DeckBuilder({0, 0}).LineTo({2, 0}).ArcTo({2, 1.2}, kPi / 3).LineTo({0, 1.2}).LineTo({0, 0}).Build(),
         0, 1, 2},
        {"concave",
         DeckBuilder({0, 0})
             .LineTo({2, 0})
             .LineTo({2, 1})
             .ArcTo({2, 2.2}, kPi / 3)
             .LineTo({2, 3})
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Build(),
         1, 2, 3},
    };
    for (const Case& c : cases) {
        for (int direction = 0; direction <= 1; ++direction) {
            SCOPED_TRACE(std::string(c.name) + " direction " + std::to_string(direction));
            UseSettings(1, direction);
            const std::vector<Board> boards = RunStage(c.deck);
            const std::vector<Coord>& curved = boards[c.curved].outline;
            const std::vector<Coord>& before = boards[c.before].outline;
            const std::vector<Coord>& after = boards[c.after].outline;
            ASSERT_EQ(curved.size() % 2, 0u);
            const std::size_t m = curved.size() / 2;
            // The outer face keeps every chord point.
            const std::vector<Coord> laid =
                LaidArcOutline(c.deck.m_shape_points, c.curved == 1 ? 1 : 2, 127, c.deck.m_arc_center[0]);
            ASSERT_EQ(m, 127u);
            for (std::size_t k = 0; k < m; ++k) ExpectNear(curved[k], laid[k], 1e-12, "front");
            ExpectNear(before[2], curved.back(), 1e-12, "start junction");
            ExpectNear(after[3], curved[m], 1e-12, "end junction");
            // Both meeting points lie on the straight boards' inner face lines.
            const Coord fb = boards[c.before].line.GetDirection().GetPerpendicular();
            const Coord fa = boards[c.after].line.GetDirection().GetPerpendicular();
            EXPECT_NEAR((before[2] - boards[c.before].line.c1).Dot(fb), J, 1e-12);
            EXPECT_NEAR((after[3] - boards[c.after].line.c1).Dot(fa), J, 1e-12);
            ExpectNoOverlap(boards);
        }
    }
}

// A half circle of 471 chords: the run is cut after 399 chords; the second
// board of the same arc starts where the first stops, and the straight board
// joins the start of the first and the end of the second.
TEST_F(PanelArcBoardsTest, LongArcSplitsAfter399Chords) {
    UseSettings(1, 1);
    const DeckArea deck = HalfCircleDeck(1.5);
    ASSERT_EQ(deck.m_shape_points.size(), 472u);
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 3u);
    const Coord centre(0, 0);
    ExpectOutlineEquals(boards[1].outline, LaidArcOutline(deck.m_shape_points, 1, 400, centre), "first");
    ExpectOutlineEquals(boards[2].outline, LaidArcOutline(deck.m_shape_points, 400, 73, centre), "second");
    EXPECT_EQ(boards[1].line.c2, deck.m_shape_points[400]);
    EXPECT_EQ(boards[2].line.c1, deck.m_shape_points[400]);
    EXPECT_EQ(boards[2].line.c2, deck.m_shape_points[0]);
    const std::vector<Coord>& straight = boards[0].outline;
    ExpectNear(straight[1], boards[1].outline.back(), 1e-12, "joined to the first");
    ExpectNear(straight[0], boards[2].outline[73], 1e-12, "joined to the second");
    ExpectNoOverlap(boards);
}

// Chords of one arc with a stretch without fascia between them make two
// curved boards rather than one across the gap.
TEST_F(PanelArcBoardsTest, ArcRunStopsAtAGapInTheFascia) {
    UseSettings(1, 0);
    DeckArea deck = QuarterArcDeck();
    deck.m_panel_lines.erase(deck.m_panel_lines.begin() + 100, deck.m_panel_lines.begin() + 110);
    deck.m_panel_rindex.erase(deck.m_panel_rindex.begin() + 100, deck.m_panel_rindex.begin() + 110);
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 5u);
    EXPECT_EQ(boards[0].line.c2, deck.m_shape_points[100]);
    EXPECT_EQ(boards[1].line.c1, deck.m_shape_points[110]);
    EXPECT_EQ(boards[1].outline.size(), 2u * (237u - 110u));
    ExpectNoOverlap(boards);
}

// Chords of a second arc right after the first: the first board's last
// inner point is placed from the second arc's centre.
TEST_F(PanelArcBoardsTest, ArcFollowedByAnotherArcFlushesWithTheNextCentre) {
    UseSettings(1, 0);
    auto chords = [](const Coord& centre, double from, double to, int count) {
        std::vector<Segment> lines;
        for (int k = 0; k < count; ++k) {
            const double a = from + (to - from) * k / count;
            const double b = from + (to - from) * (k + 1) / count;
            lines.push_back(
                Segment(centre + Coord(std::cos(a), std::sin(a)), centre + Coord(std::cos(b), std::sin(b))));
        }
        return lines;
    };
    DeckArea deck;
    deck.m_arc_center = {{0, -1}, {-1, 0}};
    deck.m_panel_lines = chords({0, -1}, kPi * 80 / 180, kPi / 2, 17);
    deck.m_panel_lines.back().c2 = Coord(0, 0);
    deck.m_panel_rindex.assign(17, 0);
    for (Segment s : chords({-1, 0}, 0, kPi / 18, 17)) {
        deck.m_panel_lines.push_back(s);
        deck.m_panel_rindex.push_back(1);
    }
    deck.m_panel_lines[17].c1 = Coord(0, 0);
    const std::vector<Board> boards = RunStage(deck);
    ASSERT_EQ(boards.size(), 2u);
    ASSERT_EQ(boards[0].outline.size(), 36u);
    // Toward the second centre, not J below the end point toward the first.
    ExpectNear(boards[0].outline[18], {-J, 0}, 1e-12, "first board's inner end");
    ExpectNear(boards[1].outline.back(), {-J, 0}, 1e-12, "second board's inner start");
}

}  // namespace

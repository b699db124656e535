#include "GeometryTestSupport.h"

namespace {

Segment Seg(double x1, double y1, double x2, double y2) { return Segment(Coord(x1, y1), Coord(x2, y2)); }

const std::vector<Coord> kOutline = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
const std::vector<Coord> kHole = {{0.5, 0.25}, {1, 0.25}, {1, 0.75}, {0.5, 0.75}};

void ExpectSegments(const std::vector<Segment>& actual, const std::vector<Segment>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_TRUE(SameSegment(actual[i], expected[i])) << i;
}

}  // namespace

TEST(CheckPointInShape, OutsideOnEdgeInside) {
    struct Case {
        Coord p;
        int answer;
    };
    const Case cases[] = {
        {{0.5, 0.25}, PointInsideShape}, {{0.5, 0}, PointOnShapeEdge}, {{0, 0}, PointOnShapeEdge},
        {{2, 0.25}, PointOutsideShape},  {{0.5, -0.5}, PointOutsideShape}, {{-1, 0.5}, PointOutsideShape},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPointInShape(UnitSquare(), c.p), c.answer) << c.p;
    EXPECT_EQ(CheckPointInShape({}, Coord(0, 0)), PointOutsideShape);
}

TEST(CheckPointInShape, ConcaveOutline) {
    // U shape open to the top.
    const std::vector<Coord> u = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(CheckPointInShape(u, Coord(0.5, 1.5)), PointInsideShape);
    EXPECT_EQ(CheckPointInShape(u, Coord(1.5, 1.5)), PointOutsideShape);
    EXPECT_EQ(CheckPointInShape(u, Coord(1.5, 0.5)), PointInsideShape);
    EXPECT_EQ(CheckPointInShape(u, Coord(1.5, 1)), PointOnShapeEdge);
}

TEST(CheckPointInShape, RayThroughAVertex) {
    // From each point the ray towards the upper right corner plus (1, 1)
    // meets a vertex exactly.
    const std::vector<Coord> u = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    struct Case {
        std::vector<Coord> poly;
        Coord p;
        int answer;
    };
    const Case cases[] = {
        {UnitSquare(), {0.2, 0.2}, PointInsideShape},  // leaves through the corner (1, 1)
        {u, {1.5, 0.5}, PointInsideShape},             // passes the reflex corner (2, 1), leaves at (3, 2)
        {u, {1.5, 1.75}, PointOutsideShape},           // from the notch, touches the corner (2, 2)
        {u, {1.5, 1.2}, PointOutsideShape},            // from the notch, through the right arm
        // Runs along the edge (3, 1)-(4, 2) after passing its first end.
        {{{0, 0}, {4, 0}, {4, 2}, {3, 1}, {0, 1}}, {2.5, 0.5}, PointInsideShape},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckPointInShape(c.poly, c.p), c.answer) << c.p;
}

TEST(TrimSegmentByShape, KeepsTheChosenSide) {
    struct Case {
        bool inside;
        Segment s;
        Segment expected;
    };
    const Case cases[] = {
        {true, Seg(0.5, 0.25, 2, 0.25), Seg(0.5, 0.25, 1, 0.25)},
        {false, Seg(0.5, 0.25, 2, 0.25), Seg(1, 0.25, 2, 0.25)},
        {true, Seg(2, 0.25, 0.5, 0.25), Seg(1, 0.25, 0.5, 0.25)},
        {false, Seg(2, 0.25, 0.5, 0.25), Seg(2, 0.25, 1, 0.25)},
        {true, Seg(0.2, 0.2, 0.8, 0.8), Seg(0.2, 0.2, 0.8, 0.8)},  // inside: unchanged
        {false, Seg(2, 2, 3, 2), Seg(2, 2, 3, 2)},                 // outside: unchanged
        {true, Seg(0, 0.5, 1, 0.5), Seg(0, 0.5, 1, 0.5)},          // ends on the boundary
        // The crossing at an end of s counts: only that end is on the kept side.
        {true, Seg(1, 0.5, 2, 0.5), Seg(1, 0.5, 1, 0.5)},
        {false, Seg(0.5, 0.5, 1, 0.5), Seg(1, 0.5, 1, 0.5)},
    };
    for (const Case& c : cases) {
        Segment s = c.s;
        EXPECT_TRUE(TrimSegmentByShape(c.inside, UnitSquare(), s));
        EXPECT_TRUE(SameSegment(s, c.expected)) << c.inside << " " << c.s;
    }
}

TEST(TrimSegmentByShape, NeedsTrimmingButCrossesOnlyAtAVertexLeavesSegment) {
    // The crossing lies at an edge end, which does not count.
    Segment s = Seg(1, 1, 3, 3);
    EXPECT_FALSE(TrimSegmentByShape(false, {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, s));
    EXPECT_TRUE(SameSegment(s, Seg(1, 1, 3, 3)));
}

TEST(CutSegmentByShape, OutlineLessHole) {
    struct Case {
        Segment line;
        std::vector<Segment> pieces;
    };
    const Case cases[] = {
        {Seg(-1, 0.5, 3, 0.5), {Seg(0, 0.5, 0.5, 0.5), Seg(1, 0.5, 2, 0.5)}},
        // Wholly inside the outline: taken whole, the hole is not consulted.
        {Seg(0.2, 0.3, 1.8, 0.3), {Seg(0.2, 0.3, 1.8, 0.3)}},
        // One end inside: trimmed to its inner part.
        {Seg(1.5, 0.3, 3, 0.3), {Seg(1.5, 0.3, 2, 0.3)}},
        {Seg(3, 0.5, 4, 0.5), {}},
        // Crossing the outline but missing the hole.
        {Seg(-1, 0.1, 3, 0.1), {Seg(0, 0.1, 2, 0.1)}},
        // Reversed direction: pieces follow the line's own direction.
        {Seg(3, 0.5, -1, 0.5), {Seg(2, 0.5, 1, 0.5), Seg(0.5, 0.5, 0, 0.5)}},
    };
    for (const Case& c : cases) {
        std::vector<Segment> out;
        EXPECT_TRUE(CutSegmentByShape(out, kOutline, kHole, c.line));
        SCOPED_TRACE(::testing::Message() << c.line);
        ExpectSegments(out, c.pieces);
    }
}

TEST(CutSegmentByShape, AppendsToTheCallersList) {
    std::vector<Segment> out = {Seg(9, 9, 10, 10)};
    CutSegmentByShape(out, kOutline, kHole, Seg(-1, 0.5, 3, 0.5));
    ASSERT_EQ(out.size(), 3u);
    EXPECT_TRUE(SameSegment(out[0], Seg(9, 9, 10, 10)));
    // A line wholly inside is still appended though the list was not empty.
    CutSegmentByShape(out, kOutline, kHole, Seg(0.2, 0.9, 1.8, 0.9));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_TRUE(SameSegment(out[3], Seg(0.2, 0.9, 1.8, 0.9)));
}

TEST(CutSegmentByShape, ConcaveOutlineGivesOnePiecePerCrossingPair) {
    const std::vector<Coord> u = {{0, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Segment> out;
    CutSegmentByShape(out, u, {}, Seg(-1, 1.5, 4, 1.5));
    ExpectSegments(out, {Seg(0, 1.5, 1, 1.5), Seg(2, 1.5, 3, 1.5)});
}

TEST(CutStripByShape, TheSideCutShorterDecides) {
    const std::vector<Coord> notched = {{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 0.55}, {1, 0.55}, {1, 1}, {0, 1}};
    std::vector<Segment> out;
    EXPECT_TRUE(CutStripByShape(out, notched, {}, Seg(-1, 0.5, 5, 0.5), 0.2));
    ExpectSegments(out, {Seg(0, 0.5, 1, 0.5), Seg(2, 0.5, 4, 0.5)});

    // Equal totals: the right-hand side (y = 0.4 for a line running +x) is used.
    out.clear();
    EXPECT_TRUE(CutStripByShape(out, kOutline, {}, Seg(-1, 0.5, 3, 0.5), 0.2));
    ExpectSegments(out, {Seg(0, 0.5, 2, 0.5)});

    // Equal totals over a slanted outline, where the sides' pieces differ.
    const std::vector<Coord> slanted = {{0, 0}, {2, 0}, {3, 1}, {1, 1}};
    out.clear();
    EXPECT_TRUE(CutStripByShape(out, slanted, {}, Seg(-1, 0.5, 7, 0.5), 0.5));
    ExpectSegments(out, {Seg(0.25, 0.5, 2.25, 0.5)});

    // Notch reached by the right-hand side when the line runs the other way.
    out.clear();
    EXPECT_TRUE(CutStripByShape(out, notched, {}, Seg(5, 0.5, -1, 0.5), 0.2));
    ExpectSegments(out, {Seg(4, 0.5, 2, 0.5), Seg(1, 0.5, 0, 0.5)});
}

TEST(CutStripByShape, HoleCutsTheStrip) {
    std::vector<Segment> out;
    // The lower side at y = 0.2 misses the hole; the upper one at 0.4 meets it.
    EXPECT_TRUE(CutStripByShape(out, kOutline, kHole, Seg(-1, 0.3, 3, 0.3), 0.2));
    ExpectSegments(out, {Seg(0, 0.3, 0.5, 0.3), Seg(1, 0.3, 2, 0.3)});
}

TEST(CutStripByShape, NothingInsideAnswersFalse) {
    std::vector<Segment> out;
    EXPECT_FALSE(CutStripByShape(out, kOutline, kHole, Seg(3, 0.5, 4, 0.5), 0.2));
    EXPECT_TRUE(out.empty());
}

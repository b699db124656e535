/*
 * Pins down where the geometry predicates change their answer: points on segments and outlines,
 * collinear lines, free corners, bounding boxes and tolerant comparisons. Most tests run a table
 * of literal inputs through one predicate and stream the input into the message, so a failing row
 * can be found. Rows sit just inside, on and just outside a limit, which makes strict and
 * inclusive comparisons distinguishable. Empty lists and zero-length segments have expected
 * answers too, so changing one of those is a change of behaviour. The tests share no state and can
 * run in any order.
 */
#include "GeometryTestSupport.h"

#include <cfloat>

TEST(IsPointOnSegment, ToleranceBesideButNoneAlong) {
    const Coord c1(0, 0);
    const Coord c2(10, 0);
    struct Case {
        Coord p;
        bool on;
    };
    // Sideways the limit is 0.001 and strict: 0.0009 is on, 0.001 is not. Lengthwise there is no
    // slack, so 0.0005 past an end fails, while (10, 0.0009) passes because it lies straight
    // beside the end.
    const Case cases[] = {
        {{5, 0}, true},          {{0, 0}, true},          {{10, 0}, true},
        {{5, 0.0009}, true},     {{5, -0.0009}, true},    {{5, 0.001}, false},
        {{10.0005, 0}, false},   {{-0.0005, 0}, false},   {{10, 0.0009}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPointOnSegment(c.p, c1, c2), c.on) << c.p;
        EXPECT_EQ(Segment(c1, c2).IsPointOn(c.p), c.on) << c.p;
        // Direction of the segment does not matter.
        EXPECT_EQ(IsPointOnSegment(c.p, c2, c1), c.on) << c.p;
    }
}

// Callers that need a real hit must rule out coincident ends themselves.
TEST(IsPointOnSegment, ZeroLengthSegmentAcceptsEveryPoint) {
    EXPECT_TRUE(IsPointOnSegment(Coord(7, -3), Coord(1, 1), Coord(1, 1)));
    // A one-point list has that zero-length edge.
    EXPECT_TRUE(IsPointOnShapeEdge({Coord(1, 1)}, Coord(50, 50)));
}

TEST(IsPointOnLinesAndShapeEdge, FindTheEdgeOrAnswerFalse) {
    const std::vector<Segment> lines = {Segment(Coord(0, 0), Coord(1, 0)), Segment(Coord(5, 5), Coord(5, 6))};
    EXPECT_TRUE(IsPointOnLines(lines, Coord(5, 5.5)));
    // On the first segment's infinite line but 2 past its end, so the extent of each segment
    // matters here, unlike in HasCollinearLine.
    EXPECT_FALSE(IsPointOnLines(lines, Coord(3, 0)));
    EXPECT_FALSE(IsPointOnLines({}, Coord(0, 0)));

    const std::vector<Coord> square = UnitSquare();
    EXPECT_TRUE(IsPointOnShapeEdge(square, Coord(0, 0.5)));  // the closing edge
    EXPECT_TRUE(IsPointOnShapeEdge(square, Coord(1, 1)));
    EXPECT_FALSE(IsPointOnShapeEdge(square, Coord(0.5, 0.5)));
    EXPECT_FALSE(IsPointOnShapeEdge({}, Coord(0, 0)));
}

TEST(HasCollinearLine, OnlyTheInfiniteLineCounts) {
    // The second segment rises only 0.0005, so both its ends stay within 0.001 of y = 3 and it
    // still counts as collinear with that line.
    const std::vector<Segment> lines = {Segment(Coord(5, 1), Coord(6, 1)), Segment(Coord(0, 3), Coord(2, 3.0005))};
    EXPECT_TRUE(HasCollinearLine(lines, Coord(0, 1), Coord(1, 1)));  // far along the line
    EXPECT_TRUE(HasCollinearLine(lines, Coord(10, 3), Coord(11, 3)));
    EXPECT_FALSE(HasCollinearLine(lines, Coord(0, 2), Coord(1, 2)));
    EXPECT_FALSE(HasCollinearLine(lines, Coord(0, 1), Coord(1, 1.1)));
    // An end exactly 0.001 off the line is not on it.
    EXPECT_FALSE(HasCollinearLine({Segment(Coord(5, 0.001), Coord(6, 0))}, Coord(0, 0), Coord(1, 0)));
    // The mirror of the case above: one end off the line is enough to refuse, whichever end it is.
    EXPECT_FALSE(HasCollinearLine({Segment(Coord(5, 0), Coord(6, 0.001))}, Coord(0, 0), Coord(1, 0)));
    EXPECT_TRUE(HasCollinearLine({Segment(Coord(5, 0.0009), Coord(6, 0))}, Coord(0, 0), Coord(1, 0)));
    // a equal to b has no direction and accepts any segment.
    EXPECT_TRUE(HasCollinearLine(lines, Coord(9, 9), Coord(9, 9)));
    // Even without a direction, a match needs at least one segment in the list.
    EXPECT_FALSE(HasCollinearLine({}, Coord(9, 9), Coord(9, 9)));
}

TEST(IsFreeConvexCorner, LeftTurnAtExactVertexWithHorizontalLine) {
    // Counter-clockwise L shape: (2, 1) is a reflex corner, (0, 0) convex,
    // (2, 0) is passed straight through.
    const std::vector<Coord> shape = {{0, 0}, {2, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 2}, {0, 2}};
    // The horizontal line need not touch the corner: (4, 1) is accepted below with this one at y =
    // 2.
    const std::vector<Segment> horizontal = {Segment(Coord(0, 2), Coord(2, 2))};
    const std::vector<Segment> vertical = {Segment(Coord(0, 0), Coord(0, 2))};
    const std::vector<Segment> none;
    // Passes through (0, 0) at its middle, so a corner is taken even when no end of the other line
    // lies there.
    const std::vector<Segment> through_origin = {Segment(Coord(-1, 0), Coord(1, 0))};
    // Horizontal by the unit direction, not by the ends' difference: a long
    // line rising 0.05 m is horizontal; one whose unit direction rises
    // exactly 0.001 is not.
    const std::vector<Segment> long_flat = {Segment(Coord(0, 0), Coord(100, 0.05))};
    // The rise over the length, 1.0000005 / 1000.0005, comes to 0.001, whereas long_flat has about
    // 0.05 / 100 = 0.0005.
    const std::vector<Segment> at_limit = {Segment(Coord(0, 0), Coord(1000, 1.000000500000375))};
    struct Case {
        const std::vector<Segment>* lines;
        const std::vector<Segment>* others;
        Coord pt;
        bool answer;
    };
    const Case cases[] = {
        {&horizontal, &none, {0, 0}, true},
        {&horizontal, &none, {4, 1}, true},
        {&horizontal, &none, {2, 1}, false},                     // right turn
        {&horizontal, &none, {2, 0}, false},                     // straight on
        {&horizontal, &none, {std::nextafter(0.0, 1.0), 0}, false},  // not exactly a vertex
        {&vertical, &none, {0, 0}, false},                       // no horizontal line
        {&horizontal, &through_origin, {0, 0}, false},           // taken by another line
        {&horizontal, &through_origin, {4, 1}, true},
        {&long_flat, &none, {0, 0}, true},
        {&at_limit, &none, {0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsFreeConvexCorner(*c.lines, shape, *c.others, c.pt), c.answer) << c.pt;
    }
}

TEST(GetBoundBox, CornersOrSentinels) {
    Coord min;
    Coord max;
    // An empty list returns false but still overwrites both corners, leaving min above max.
    EXPECT_FALSE(GetBoundBox(min, max, {}));
    EXPECT_EQ(min.x, DBL_MAX);
    EXPECT_EQ(min.y, DBL_MAX);
    EXPECT_EQ(max.x, -DBL_MAX);
    EXPECT_EQ(max.y, -DBL_MAX);
    // The corners are taken per axis and need not be input points: (1, 7) has its x from the first
    // point and its y from the third.
    EXPECT_TRUE(GetBoundBox(min, max, {{1, 5}, {-2, 3}, {0, 7}}));
    EXPECT_TRUE(min == Coord(-2, 3));
    EXPECT_TRUE(max == Coord(1, 7));
}

TEST(TolerantComparisons, BoundariesAsStated) {
    struct Case {
        double a, b, eps;
        bool greater_or_equal, greater;
    };
    // Quarters are exact in binary, so the rows at a = b - eps and a = b + eps test true equality.
    // IsGreaterOrEqual accepts 0.75 against 1 - 0.25; IsGreater refuses 1.25 against 1 + 0.25 and
    // needs more.
    const Case cases[] = {
        {1.0, 1.0, 0.0, true, false},   {0.75, 1.0, 0.25, true, false}, {0.5, 1.0, 0.25, false, false},
        {1.25, 1.0, 0.25, true, false}, {1.5, 1.0, 0.25, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsGreaterOrEqual(c.a, c.b, c.eps), c.greater_or_equal) << c.a << " " << c.b;
        EXPECT_EQ(IsGreater(c.a, c.b, c.eps), c.greater) << c.a << " " << c.b;
    }
    EXPECT_EQ(Min(1.0, 2.0), 1.0);
    EXPECT_EQ(Min(2.0, 1.0), 1.0);
    EXPECT_TRUE(IsNear(Coord(0, 0), Coord(0.5, 0), 0.5));  // exactly eps is near
    // Each axis alone is within 0.5, but the distance is slightly more, so a per-axis check would
    // wrongly pass.
    EXPECT_FALSE(IsNear(Coord(0, 0), Coord(0.5, 0.0001), 0.5));
}

TEST(IsInBox, ModesGrowShrinkOrRefuse) {
    const Box box(Coord(0, 0), Coord(1, 1));
    const double eps = 0.25;
    struct Case {
        Coord p;
        bool grown;
        bool shrunk;
    };
    // Mode 1 grows the box to -0.25..1.25 with its border included, so 1.25 passes. Mode 0 shrinks
    // it to 0.25..0.75 with the border excluded, so 0.75 and 0.25 fail while (0.7, 0.3) passes.
    const Case cases[] = {
        {{0.5, 0.5}, true, true},   {{1.25, 0.5}, true, false}, {{-0.25, -0.25}, true, false},
        {{1.3, 0.5}, false, false}, {{0.75, 0.5}, true, false}, {{0.5, 0.25}, true, false},
        {{0.7, 0.3}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsInBox(box, c.p, 1, eps), c.grown) << c.p;
        EXPECT_EQ(IsInBox(box, c.p, 0, eps), c.shrunk) << c.p;
        // Mode 2 answers false even for the centre of the box.
        EXPECT_FALSE(IsInBox(box, c.p, 2, eps)) << c.p;
    }
}

#include "GeometryTestSupport.h"

namespace {

Segment Seg(double x1, double y1, double x2, double y2) { return Segment(Coord(x1, y1), Coord(x2, y2)); }

}  // namespace

TEST(IntersectSegments, EndsCountOrNot) {
    const Segment a = Seg(0, 0, 1, 0);
    const Segment b = Seg(1, 0, 1, 1);
    Coord xc;
    EXPECT_TRUE(IntersectSegments(a, b, true, xc));
    EXPECT_TRUE(Near(xc, Coord(1, 0)));
    EXPECT_FALSE(IntersectSegmentsEps(a, b, false, xc, 1e-12, 1e-9));
    // A crossing away from every end counts either way.
    EXPECT_TRUE(IntersectSegmentsEps(Seg(0, 0, 2, 0), Seg(1, -1, 1, 1), false, xc, 1e-12, 1e-9));
    EXPECT_TRUE(Near(xc, Coord(1, 0)));
}

TEST(IntersectSegments, CrossingOutsideOneSegmentIsRefusedButHasParams) {
    const Segment a = Seg(0, 0, 1, 0);
    const Segment b = Seg(2, -1, 2, 1);
    Coord xc;
    EXPECT_FALSE(IntersectSegments(a, b, true, xc));
    double t1 = -7;
    double t2 = -7;
    ASSERT_TRUE(GetCrossParams(t1, t2, a, b));
    EXPECT_DOUBLE_EQ(t1, 2.0);
    EXPECT_DOUBLE_EQ(t2, 0.5);
}

TEST(Intersection, ParallelAndDegenerateSegmentsHaveNoCrossing) {
    struct Case {
        const char* name;
        Segment a, b;
        bool parallel;  // the raw-determinant routine refuses only parallel lines
    };
    const Case cases[] = {
        {"parallel", Seg(0, 0, 1, 0), Seg(0, 1, 1, 1), true},
        {"collinear apart", Seg(0, 0, 1, 0), Seg(2, 0, 3, 0), true},
        {"overlapping", Seg(0, 0, 2, 0), Seg(1, 0, 3, 0), true},
        {"opposite", Seg(0, 0, 2, 2), Seg(3, 3, 1, 1), true},
        {"no direction", Seg(0, 0, 0.000004, 0.000004), Seg(0, -1, 0, 1), false},
        {"|dx| + |dy| exactly the limit", Seg(0, 0, 1e-5, 0), Seg(0, -1, 0, 1), false},
        {"no direction second", Seg(0, -1, 0, 1), Seg(0, 0, 0.000004, 0.000004), false},
    };
    for (const Case& c : cases) {
        Coord xc(9, 9);
        EXPECT_FALSE(IntersectLines(c.a, c.b, xc)) << c.name;
        EXPECT_TRUE(xc == Coord(0, 0)) << c.name;
        EXPECT_FALSE(IntersectSegments(c.a, c.b, true, xc)) << c.name;
        double t1 = 5;
        double t2 = 6;
        EXPECT_FALSE(GetCrossParams(t1, t2, c.a, c.b)) << c.name;
        EXPECT_EQ(t1, 5.0) << c.name;
        EXPECT_EQ(t2, 6.0) << c.name;
        if (!c.parallel) continue;
        double t[2] = {5, 6};
        xc = Coord(9, 9);
        EXPECT_FALSE(IntersectLinesWithParams(c.a.c1, c.a.c2, c.b.c1, c.b.c2, xc, t, 1e-8)) << c.name;
        EXPECT_TRUE(xc == Coord(9, 9)) << c.name;
        EXPECT_EQ(t[0], 5.0) << c.name;
    }
    // Just above the limit the segment has a direction.
    Coord xc;
    ASSERT_TRUE(IntersectLines(Seg(0, 0, 2e-5, 0), Seg(1, -1, 1, 1), xc));
    EXPECT_TRUE(Near(xc, Coord(1, 0), 1e-12));
}

TEST(IntersectLines, ParallelToleranceIsInclusive) {
    // Direction (1, s) over |dx| + |dy| gives a determinant of s / (1 + s)
    // against the x axis.
    const double det_eps = 1e-7;
    const double s_at = det_eps / (1 - det_eps);
    Coord xc;
    EXPECT_FALSE(IntersectLinesEps(Seg(0, 0, 1, 0), Seg(0, 1, 1, 1 + s_at * 0.99), xc, 1e-12, det_eps));
    EXPECT_TRUE(IntersectLinesEps(Seg(0, 0, 1, 0), Seg(0, 1, 1, 1 + s_at * 1.01), xc, 1e-12, det_eps));
    // Direction (3, 1) gives exactly 0.25 against the x axis: equal is parallel.
    EXPECT_FALSE(IntersectLinesEps(Seg(0, 0, 1, 0), Seg(0, 1, 3, 2), xc, 1e-12, 0.25));
    EXPECT_TRUE(IntersectLinesEps(Seg(0, 0, 1, 0), Seg(0, 1, 3, 2), xc, 1e-12, 0.2499));
}

TEST(IntersectLines, FarFromOriginComputedRelativeToTheSmallestCorner) {
    Coord xc;
    ASSERT_TRUE(IntersectLines(Seg(20000, 5, 20010, 5), Seg(20005, 0, 20005, 10), xc));
    EXPECT_EQ(xc.x, 20005.0);
    EXPECT_EQ(xc.y, 5.0);

    // Far in y on both: same.
    ASSERT_TRUE(IntersectLines(Seg(5, 30000, 5, 30010), Seg(0, 30004, 10, 30004), xc));
    EXPECT_EQ(xc.x, 5.0);
    EXPECT_EQ(xc.y, 30004.0);

    // Only one segment far: nothing is moved, the answer is still right.
    ASSERT_TRUE(IntersectLines(Seg(9000, 5, 20010, 5), Seg(9005, 0, 9005, 10), xc));
    EXPECT_NEAR(xc.x, 9005.0, 1e-9);
    EXPECT_NEAR(xc.y, 5.0, 1e-9);
}

TEST(IntersectLines, FarFrameChosenBySecondEndPointsOfBoth) {
    // Crossings on whole metres whose digits survive only in the frame the
    // rule picks: moved near the origin when the second end points of both
    // segments lie beyond 10000, computed where they lie otherwise.
    struct Case {
        const char* name;
        Segment a, b;
        Coord crossing;
    };
    const Case cases[] = {
        {"both second ends far in x", Seg(10010, 3, 10002, 7), Seg(10008, 15, 10004, -5), {10006, 5}},
        {"only the second ends far", Seg(10000, 12, 10040, -4), Seg(9998, 2, 10042, 6), {10020, 4}},
        {"only the first ends far: not moved", Seg(10018, 7, 9982, 7), Seg(10015, 1, 9983, 9), {9991, 7}},
        {"one segment far: not moved", Seg(9961, 16, 10009, 4), Seg(10003, 13, 9995, 5), {9997, 7}},
    };
    for (const Case& c : cases) {
        Coord xc;
        ASSERT_TRUE(IntersectLines(c.a, c.b, xc)) << c.name;
        EXPECT_EQ(xc.x, c.crossing.x) << c.name;
        EXPECT_EQ(xc.y, c.crossing.y) << c.name;
    }
}

TEST(IntersectLines, CrossingAtAnAngle) {
    Coord xc;
    ASSERT_TRUE(IntersectLines(Seg(0, 0, 4, 2), Seg(0, 3, 3, 0), xc));
    EXPECT_TRUE(Near(xc, Coord(2, 1), 1e-12));
    double t1 = 0;
    double t2 = 0;
    ASSERT_TRUE(GetCrossParams(t1, t2, Seg(0, 0, 4, 2), Seg(0, 3, 3, 0)));
    EXPECT_NEAR(t1, 0.5, 1e-12);
    EXPECT_NEAR(t2, 2.0 / 3.0, 1e-12);
}

TEST(IntersectLinesWithParams, ParamsOnTheSteeperAxis) {
    Coord xc;
    double t[2] = {0, 0};
    ASSERT_TRUE(IntersectLinesWithParams(Coord(0, 0), Coord(4, 2), Coord(0, 3), Coord(3, 0), xc, t, 1e-8));
    EXPECT_TRUE(Near(xc, Coord(2, 1), 1e-12));
    EXPECT_NEAR(t[0], 0.5, 1e-12);
    EXPECT_NEAR(t[1], 2.0 / 3.0, 1e-12);

    // Vertical and horizontal lines: each parameter from its own axis.
    ASSERT_TRUE(IntersectLinesWithParams(Coord(1, -1), Coord(1, 3), Coord(-2, 0), Coord(2, 0), xc, t, 1e-8));
    EXPECT_TRUE(Near(xc, Coord(1, 0), 1e-12));
    EXPECT_NEAR(t[0], 0.25, 1e-12);
    EXPECT_NEAR(t[1], 0.75, 1e-12);

    // The determinant is an area: short segments count as parallel sooner,
    // and one equal to eps is not parallel.
    EXPECT_FALSE(IntersectLinesWithParams(Coord(0, 0), Coord(0.5e-4, 0), Coord(0, 0), Coord(0, 1e-4), xc, t,
                                          1e-8));
    EXPECT_TRUE(IntersectLinesWithParams(Coord(0, 0), Coord(0.5, 0), Coord(0, 0), Coord(0, 2e-8), xc, t,
                                         1e-8));
}

TEST(GetParamOnSegment, SnapsNearEndsAndRatioBetween) {
    const Coord c1(0, 0);
    const Coord c2(4, 0);
    struct Case {
        Coord p;
        bool on;
        double t;
    };
    const Case cases[] = {
        {{0, 0.0004}, true, 0.0},       // near c1, though beside the line
        {{-0.0009, 0}, true, 0.0},      // near c1, before it
        {{4.0009, 0}, true, 1.0},       // near c2, beyond it
        {{1, 0}, true, 0.25},
        {{3, 0.0009}, true, std::sqrt(9 + 0.0009 * 0.0009) / 4},  // distance ratio, not projection
        {{2, 0.002}, false, -1},
        {{4.002, 0}, false, -1},
    };
    for (const Case& c : cases) {
        double t = -1;
        EXPECT_EQ(GetParamOnSegment(t, c.p, c1, c2, 0.001), c.on) << c.p;
        EXPECT_DOUBLE_EQ(t, c.t) << c.p;
    }
    // Exactly eps from an end is not near it.
    const Case at_eps[] = {
        {{0.25, 0}, true, 0.0625},
        {{3.75, 0}, true, 0.9375},
        {{0, 0.25}, false, -1},
    };
    for (const Case& c : at_eps) {
        double t = -1;
        EXPECT_EQ(GetParamOnSegment(t, c.p, c1, c2, 0.25), c.on) << c.p;
        EXPECT_DOUBLE_EQ(t, c.t) << c.p;
    }
}

TEST(GetParamOnSegment, ZeroLengthSegmentHoldsOnlyItsEnd) {
    double t = -1;
    EXPECT_FALSE(GetParamOnSegment(t, Coord(3, 3), Coord(1, 1), Coord(1, 1), 0.001));
    EXPECT_EQ(t, -1.0);
    EXPECT_TRUE(GetParamOnSegment(t, Coord(1.0005, 1), Coord(1, 1), Coord(1, 1), 0.001));
    EXPECT_EQ(t, 0.0);
}

TEST(IsInsideByWinding, EitherOrientation) {
    const std::vector<Coord> ccw = UnitSquare();
    const std::vector<Coord> cw = Reversed(ccw);
    for (const std::vector<Coord>* poly : {&ccw, &cw}) {
        EXPECT_TRUE(IsInsideByWinding(Coord(0.5, 0.5), poly->size(), poly->data(), 0.1));
        EXPECT_FALSE(IsInsideByWinding(Coord(2, 2), poly->size(), poly->data(), 0.1));
        EXPECT_FALSE(IsInsideByWinding(Coord(1.0001, 0.5), poly->size(), poly->data(), 0.1));
        // At a corner the sum is a quarter turn, above the threshold.
        EXPECT_TRUE(IsInsideByWinding(Coord(0, 0), poly->size(), poly->data(), 0.1));
        // A sum equal to the threshold counts as inside.
        EXPECT_TRUE(IsInsideByWinding(Coord(0, 0), poly->size(), poly->data(), 2 * std::atan2(1.0, 1.0)));
    }
    const Coord two[] = {Coord(0, 0), Coord(1, 0)};
    EXPECT_FALSE(IsInsideByWinding(Coord(0.5, 0), 2, two, 0.1));
    EXPECT_FALSE(IsInsideByWinding(Coord(0.5, 0), 0, nullptr, 0.1));
}

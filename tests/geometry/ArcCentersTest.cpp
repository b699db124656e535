/*
 * Checks circle centres found from a chord with its swept angle or from three points, and the
 * search for a polygon's longest edge. Most outputs start with a marker value, so the tests can
 * tell whether a failing call overwrites them. The two centre functions differ in this:
 * GetArcCenter resets its output, GetCircleCenter leaves it alone.
 */
#include "GeometryTestSupport.h"

namespace {

const double kPi = std::acos(-1.0);

}  // namespace

TEST(GetArcCenter, CentreBySweptAngle) {
    struct Case {
        double angle;
        bool found;
        Coord centre;
    };
    // For the 2 m chord the centre is (1, 1 / tan(angle / 2)): a quarter turn gives 1 / tan 45° =
    // 1, and three quarters give 1 / tan 135° = -1, on the other side. Within eps of a half circle
    // the chord's midpoint is used.
    const Case cases[] = {
        {kPi / 2, true, {1, 1}},      {-kPi / 2, true, {1, -1}},   {kPi, true, {1, 0}},
        {-kPi, true, {1, 0}},         {kPi + 0.0009, true, {1, 0}}, {0.0005, false, {0, 0}},
        {-0.0009, false, {0, 0}},     {3 * kPi / 2, true, {1, -1}}, {-3 * kPi / 2, true, {1, 1}},
        {2 * kPi / 3, true, {1, 1 / std::sqrt(3.0)}},
    };
    for (const Case& c : cases) {
        Coord out(7, 7);
        EXPECT_EQ(GetArcCenter(Coord(0, 0), Coord(2, 0), c.angle, out, 0.001), c.found) << c.angle;
        EXPECT_TRUE(Near(out, c.centre, 1e-12)) << c.angle << " " << out;
    }
    // The thresholds are strict: an angle of exactly eps is an arc, and one
    // exactly eps past a half circle is no half circle.
    Coord at_eps;
    // 0.25 and 0.5 are exact in binary, so the comparison at the threshold is not blurred by
    // rounding.
    ASSERT_TRUE(GetArcCenter(Coord(0, 0), Coord(2, 0), 0.25, at_eps, 0.25));
    EXPECT_TRUE(Near(at_eps, Coord(1, 1 / std::tan(0.125)), 1e-9)) << at_eps;
    ASSERT_TRUE(GetArcCenter(Coord(0, 0), Coord(2, 0), kPi + 0.5, at_eps, 0.5));
    EXPECT_TRUE(Near(at_eps, Coord(1, -std::tan(0.25)), 1e-12)) << at_eps;

    // The centre is as far from both ends.
    Coord out;
    ASSERT_TRUE(GetArcCenter(Coord(1, 2), Coord(3, 5), 1.1, out, 0.001));
    EXPECT_NEAR((out - Coord(1, 2)).GetLength(), (out - Coord(3, 5)).GetLength(), 1e-12);
}

TEST(GetCircleCenter, BisectorsOrHorizontalChords) {
    struct Case {
        Coord a, b, c;
        Coord centre;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1}, {2, 0}, {1, 0}},
        {{-1, 0}, {0, 1}, {1, 0}, {0, 0}},
        {{1, 0}, {0, 1}, {-1, 0}, {0, 0}},
        {{5, 6}, {6, 5}, {5, 4}, {5, 5}},           // second chord not horizontal either
        {{0, 0}, {2, 0}, {3, 1}, {1, 2}},           // first chord horizontal
        {{-1, 1}, {0, 0}, {2, 0}, {1, 2}},          // second chord horizontal
    };
    for (const Case& c : cases) {
        Coord out;
        EXPECT_TRUE(GetCircleCenter(c.a, c.b, c.c, out, 0.001)) << c.a << c.b << c.c;
        EXPECT_TRUE(Near(out, c.centre, 1e-12)) << out << " for " << c.a << c.b << c.c;
    }
    // Horizontal within eps, equal to eps included: x is the chord's midpoint.
    Coord out;
    // The bisector of this slightly tilted chord would miss x = 1 by a little, so the exact
    // comparison proves that the horizontal case was taken.
    ASSERT_TRUE(GetCircleCenter(Coord(0, 0), Coord(2, 0.0005), Coord(3, 3), out, 0.001));
    EXPECT_EQ(out.x, 1.0);
    ASSERT_TRUE(GetCircleCenter(Coord(0, 0), Coord(2, 0.25), Coord(3, 3), out, 0.25));
    EXPECT_EQ(out.x, 1.0);
    ASSERT_TRUE(GetCircleCenter(Coord(0, 3), Coord(0, 0), Coord(2, 0.25), out, 0.25));
    EXPECT_EQ(out.x, 1.0);
}

TEST(GetCircleCenter, PointsOnOneLineHaveNoCentre) {
    struct Case {
        const char* name;
        Coord a, b, c;
    };
    // In the flat case both chords count as horizontal, so their bisectors are parallel and do not
    // meet.
    const Case cases[] = {
        {"slanted line", {0, 0}, {1, 1}, {2, 2}},
        {"vertical line", {0, 0}, {0, 1}, {0, 3}},
        {"flat within eps", {0, 0}, {1, 0.0009}, {2, 0}},
        {"coinciding", {4, 4}, {4, 4}, {4, 4}},
    };
    for (const Case& c : cases) {
        Coord out(7, 8);
        EXPECT_FALSE(GetCircleCenter(c.a, c.b, c.c, out, 0.001)) << c.name;
        EXPECT_TRUE(out == Coord(7, 8)) << c.name;
    }
}

TEST(GetMaxEdge, FirstLongestEdgeReversed) {
    const std::vector<Coord> rect = {{0, 0}, {4, 0}, {4, 1}, {0, 1}};
    Segment e;
    GetMaxEdge(e, rect);
    // Bottom and top are both 4 long; the earlier edge wins, and its ends come back swapped.
    EXPECT_TRUE(SameSegment(e, Segment(Coord(4, 0), Coord(0, 0))));
    EXPECT_EQ(GetMaxEdgeLength(rect), 4.0);

    // The closing edge can be the longest.
    const std::vector<Coord> tri = {{0, 5}, {0, 0}, {1, 0}};
    GetMaxEdge(e, tri);
    // The closing edge measures √26 = 5.099 against 5 for the first edge.
    EXPECT_TRUE(SameSegment(e, Segment(Coord(0, 5), Coord(1, 0))));
    EXPECT_DOUBLE_EQ(GetMaxEdgeLength(tri), std::sqrt(26.0));
}

TEST(GetMaxEdge, NoEdgeOfPositiveLength) {
    EXPECT_EQ(GetMaxEdgeLength({}), 0.0);
    EXPECT_EQ(GetMaxEdgeLength({{2, 3}, {2, 3}, {2, 3}}), 0.0);
    EXPECT_EQ(GetMaxEdgeLength({{2, 3}}), 0.0);

    Segment e(Coord(9, 9), Coord(9, 9));
    GetMaxEdge(e, {});
    // An empty polygon overwrites the marker with the origin, while the point lists below give a
    // zero-length segment at their own point.
    EXPECT_TRUE(SameSegment(e, Segment(Coord(0, 0), Coord(0, 0))));
    GetMaxEdge(e, {{2, 3}, {2, 3}, {2, 3}});
    EXPECT_TRUE(SameSegment(e, Segment(Coord(2, 3), Coord(2, 3))));
    GetMaxEdge(e, {{5, 1}});
    EXPECT_TRUE(SameSegment(e, Segment(Coord(5, 1), Coord(5, 1))));
}

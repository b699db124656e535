/*
 * Pins down the arithmetic and the limits of the value types Coord, Segment and Box. Coordinates
 * compare exactly, while the axis tests of a segment allow a small fixed difference. Inputs
 * without a direction or without points have defined results too: a zero vector stays zero, a
 * segment of no length has angle 0, and a new box is inverted until a point is added.
 */
#include "GeometryTestSupport.h"

#include <cfloat>

TEST(Coord, DefaultIsOrigin) {
    const Coord c;
    EXPECT_EQ(c.x, 0.0);
    EXPECT_EQ(c.y, 0.0);
    const Segment s;
    EXPECT_TRUE(s.c1 == Coord(0, 0));
    EXPECT_TRUE(s.c2 == Coord(0, 0));
}

TEST(Coord, ArithmeticAndCompoundAssignment) {
    Coord c(3, 5);
    c -= 1.0;  // a scalar is subtracted from both components
    EXPECT_TRUE(c == Coord(2, 4));
    c -= Coord(1, 1);
    EXPECT_TRUE(c == Coord(1, 3));
    c += Coord(0.5, -1);
    EXPECT_TRUE(c == Coord(1.5, 2));
    c *= 2.0;
    EXPECT_TRUE(c == Coord(3, 4));
    EXPECT_TRUE(c + Coord(1, 1) == Coord(4, 5));
    EXPECT_TRUE(c - Coord(1, 1) == Coord(2, 3));
    EXPECT_TRUE(c * 0.5 == Coord(1.5, 2));
    EXPECT_TRUE(c / 2.0 == Coord(1.5, 2));
    EXPECT_DOUBLE_EQ(c.GetLength(), 5.0);
    // With c = (3, 4) the dot product is 3*1 + 4*2 = 11 and the cross product 3*2 - 4*1 = 2.
    EXPECT_DOUBLE_EQ(c.Dot(Coord(1, 2)), 11.0);
    EXPECT_DOUBLE_EQ(c.Cross(Coord(1, 2)), 2.0);
    // The perpendicular is a quarter turn counter-clockwise and keeps the length.
    EXPECT_TRUE(c.GetPerpendicular() == Coord(-4, 3));
    // Equality has no tolerance; computed values that may be rounded go through Near instead.
    EXPECT_FALSE(Coord(1, 2) == Coord(1, 2.0000000001));
}

TEST(Coord, NormalizeChangesReceiverAndKeepsZero) {
    Coord c(3, 4);
    Coord& r = c.Normalize();
    EXPECT_EQ(&r, &c);
    EXPECT_DOUBLE_EQ(c.x, 0.6);
    EXPECT_DOUBLE_EQ(c.y, 0.8);
    // Dividing by a length of zero would give NaN, so the zero vector has to come back unchanged.
    Coord zero(0, 0);
    zero.Normalize();
    EXPECT_TRUE(zero == Coord(0, 0));
}

TEST(Segment, Measures) {
    const Segment s(Coord(1, 1), Coord(4, 5));
    EXPECT_TRUE(s.GetVector() == Coord(3, 4));
    EXPECT_TRUE(Near(s.GetDirection(), Coord(0.6, 0.8)));
    EXPECT_DOUBLE_EQ(s.GetLength(), 5.0);
    EXPECT_TRUE(s.GetCenter() == Coord(2.5, 3));
    EXPECT_DOUBLE_EQ(s.GetAngle(), std::atan2(4.0, 3.0));
    EXPECT_DOUBLE_EQ(Segment(Coord(0, 0), Coord(-1, 0)).GetAngle(), std::acos(-1.0));
    EXPECT_EQ(Segment(Coord(2, 2), Coord(2, 2)).GetAngle(), 0.0);
    EXPECT_TRUE(Segment(Coord(2, 2), Coord(2, 2)).GetDirection() == Coord(0, 0));

    // Neither end is the lower corner here: the minimum takes x from the second end and y from the
    // first.
    const Box b = Segment(Coord(4, 1), Coord(1, 5)).GetBox();
    EXPECT_TRUE(b.min == Coord(1, 1));
    EXPECT_TRUE(b.max == Coord(4, 5));

    Segment m = s + Coord(1, 0);
    EXPECT_TRUE(m.c1 == Coord(2, 1) && m.c2 == Coord(5, 5));
    m = s - Coord(1, 1);
    EXPECT_TRUE(m.c1 == Coord(0, 0) && m.c2 == Coord(3, 4));
    m += Coord(0, 1);
    EXPECT_TRUE(m.c1 == Coord(0, 1) && m.c2 == Coord(3, 5));
}

TEST(Segment, AxisTestsCompareTheRawDifference) {
    struct Case {
        Segment s;
        bool horizontal;
        bool vertical;
    };
    // The limit is 0.001 and excluded, and it applies to the difference itself, not to the slope:
    // 0.0009 over a length of 100 passes and 0.001 does not. A segment of no length counts as both
    // horizontal and vertical.
    const Case cases[] = {
        {Segment(Coord(0, 0), Coord(100, 0.0009)), true, false},
        {Segment(Coord(0, 0), Coord(100, 0.001)), false, false},
        {Segment(Coord(0, 0), Coord(-0.0009, 50)), false, true},
        {Segment(Coord(0, 0), Coord(0.001, 50)), false, false},
        {Segment(Coord(3, 3), Coord(3, 3)), true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.s.IsHorizontal(), c.horizontal) << c.s;
        EXPECT_EQ(c.s.IsVertical(), c.vertical) << c.s;
    }
}

TEST(Box, StartsEmptyAndGrowsByPoints) {
    Box b;
    // The inverted extremes let the first Add set both corners, since any ordinary coordinate is
    // below DBL_MAX and above -DBL_MAX.
    EXPECT_EQ(b.GetMin().x, DBL_MAX);
    EXPECT_EQ(b.GetMin().y, DBL_MAX);
    EXPECT_EQ(b.GetMax().x, -DBL_MAX);
    EXPECT_EQ(b.GetMax().y, -DBL_MAX);
    b.Add(Coord(2, -3));
    EXPECT_TRUE(b.min == Coord(2, -3));
    EXPECT_TRUE(b.max == Coord(2, -3));
    b.Add(Coord(-1, 4)).Add(Coord(0, 0));
    EXPECT_TRUE(b.min == Coord(-1, -3));
    EXPECT_TRUE(b.max == Coord(2, 4));
}

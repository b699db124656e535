/*
 * Checks the rules a sketched outline has to meet and the helpers that turn it round. The edge
 * rules look at one edge at a time: outline edges depend on the board direction, and opening edges
 * must follow an axis. Signed area tells the orientation; when ReverseKeepingFirst turns the
 * points round, RemapArcRanges has to move the arc ranges with them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layout/SketchShapeRules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

Coord Direction(double degrees) {
    const double a = degrees * kPi / 180.0;
    return Coord(std::cos(a), std::sin(a));
}

// Direction 0 takes edges up to 45 degrees from the x axis, direction 1 those up to 45 degrees
// from the y axis, and both take edges along either axis. So 44.9 passes only for 0 and 45.1 only
// for 1.
TEST(OutlineEdgeRule, BoardsAreCutAtMostFortyFiveDegreesFromTheirCrossAxis) {
    struct Case {
        double degrees;
        bool direction0;
        bool direction1;
    } cases[] = {
        {0, true, true},    {30, true, false},   {45, true, true},    {60, false, true},
        {90, true, true},   {120, false, true},  {135, true, true},   {150, true, false},
        {180, true, true},  {200, true, false},  {225, true, true},   {240, false, true},
        {270, true, true},  {300, false, true},  {315, true, true},   {330, true, false},
        {-30, true, false}, {44.9, true, false}, {45.1, false, true}, {359.9, true, false},
    };
    for (const Case& c : cases) {
        const Coord from(1.5, -2.0);
        // The end point is computed, so rounding may move a 45 degree edge slightly; it must still
        // pass in both directions.
        const Coord to = from + Direction(c.degrees) * 3.0;
        EXPECT_EQ(IsOutlineEdgeAllowed(from, to, 0), c.direction0) << c.degrees << " degrees, direction 0";
        EXPECT_EQ(IsOutlineEdgeAllowed(from, to, 1), c.direction1) << c.degrees << " degrees, direction 1";
    }
}

TEST(OutlineEdgeRule, AxisParallelAndEmptyEdgesPass) {
    // A drawn edge a hair off vertical still counts as vertical.
    EXPECT_TRUE(IsOutlineEdgeAllowed({0, 0}, {1e-6, 1}, 0));
    EXPECT_TRUE(IsOutlineEdgeAllowed({0, 0}, {1, -1e-6}, 1));
    // An edge without length has no angle and is let through.
    EXPECT_TRUE(IsOutlineEdgeAllowed({2, 2}, {2, 2}, 0));
    // Exactly 45 degrees between drawn points.
    EXPECT_TRUE(IsOutlineEdgeAllowed({0, 0}, {-2, 2}, 0));
    EXPECT_TRUE(IsOutlineEdgeAllowed({0, 0}, {-2, 2}, 1));
}

// Stricter than the outline rule: a slope of 1e-7 is refused here, while an outline edge 1e-6 off
// its axis passes. A negative zero still counts as horizontal.
TEST(OpeningEdgeRule, OnlyHorizontalAndVerticalEdges) {
    struct Case {
        Coord to;
        bool allowed;
    } cases[] = {
        {{1, 0}, true}, {{-1, 0}, true}, {{0, 1}, true},       {{0, -1}, true},    {{-1, -0.0}, true},
        {{0, 0}, true}, {{1, 1}, false}, {{1, 0.1763}, false}, {{1, 1e-7}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpeningEdgeAllowed({0, 0}, c.to), c.allowed) << c.to.x << "," << c.to.y;
    }
}

TEST(Orientation, SignedAreaAndReversal) {
    std::vector<Coord> square = {{0, 0}, {2, 0}, {2, 1}, {0, 1}};
    // Counter-clockwise points give a positive area, here 2 times 1.
    EXPECT_DOUBLE_EQ(GetSignedArea(square), 2.0);
    ReverseKeepingFirst(square);
    // The first point stays in place and only the others change order, which flips the sign of the
    // area.
    EXPECT_EQ(square, (std::vector<Coord>{{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
    EXPECT_DOUBLE_EQ(GetSignedArea(square), -2.0);

    std::vector<Coord> five = {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 1}};
    ReverseKeepingFirst(five);
    EXPECT_EQ(five, (std::vector<Coord>{{0, 0}, {0, 1}, {1, 2}, {2, 1}, {1, 0}}));

    // Two points enclose nothing, so the area is exactly 0.
    EXPECT_EQ(GetSignedArea({{0, 0}, {1, 1}}), 0.0);
}

TEST(Orientation, ArcRangesFollowTheReversedEdges) {
    // Ten points: old edge i is new edge 9 - i.
    std::vector<int> begin = {2, 6};
    std::vector<int> end = {4, 9};
    // Old begin and end swap roles: 2 to 4 becomes 9 - 4 = 5 to 9 - 2 = 7, and 6 to 9 becomes 0 to
    // 3. The ranges keep their places in the lists, so they no longer ascend.
    RemapArcRanges(begin, end, 10);
    EXPECT_EQ(begin, (std::vector<int>{5, 0}));
    EXPECT_EQ(end, (std::vector<int>{7, 3}));
}

}  // namespace

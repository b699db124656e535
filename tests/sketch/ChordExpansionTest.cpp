/*
 * Checks how arcs in a point list are replaced by short chords. MakeArcs turns the host's 1-based
 * arc records into 0-based ones, and ExpandChords copies the straight edges and puts in the chord
 * points of the arcs it can bend. Beside the points it gives the arc ordinal or -1 for each point,
 * and for each bent arc its range of chords and its centre. Lengths are in metres and angles in
 * radians, positive counter-clockwise.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "layout/ChordExpansion.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// The result check does not stop the test, so callers still compare the points after an unexpected
// result.
ChordPoints Expand(const std::vector<Coord>& works, const std::vector<Arc>& arcs, double min_radius = 0.0,
                   ChordResult expected = ChordResult::Done) {
    ChordPoints out;
    EXPECT_EQ(ExpandChords(works, arcs, min_radius, out), expected);
    return out;
}

// The expected counts fit signed length / 0.01 + 0.5, cut towards zero, with at least one chord. A
// quarter circle gives 157.08 + 0.5, so 157, but clockwise -157.08 + 0.5 = -156.58, so 156. The
// short arcs give 1.99, cut to 1, and 0.7, cut to 0 and raised to 1.
TEST(ChordExpansion, ChordCountFollowsTheSignedArcLength) {
    struct Case {
        const char* name;
        Coord cb, ce;
        double angle;
        size_t chords;
    } cases[] = {
        {"half circle, radius 1", {1, 0}, {-1, 0}, kPi, 314},
        {"quarter counter-clockwise", {1, 0}, {0, 1}, kPi / 2, 157},
        {"quarter clockwise", {0, 1}, {1, 0}, -kPi / 2, 156},
        {"shorter than 15 mm", {1, 0}, {std::cos(0.0149), std::sin(0.0149)}, 0.0149, 1},
        {"shorter than 5 mm", {1, 0}, {std::cos(0.002), std::sin(0.002)}, 0.002, 1},
    };
    for (const Case& c : cases) {
        ChordPoints out = Expand({c.cb, c.ce}, {{0, 1, c.angle}});
        ASSERT_EQ(out.points.size(), c.chords + 1) << c.name;
        EXPECT_EQ(out.points.front(), c.cb) << c.name;
        EXPECT_EQ(out.points.back(), c.ce) << c.name;
        ASSERT_EQ(out.arc_begin.size(), 1u) << c.name;
        EXPECT_EQ(out.arc_begin[0], 0) << c.name;
        // arc_end is the point where the last chord starts, not where the arc ends: 314 chords run
        // from points 0 to 313, and point 314 is the arc's end.
        EXPECT_EQ(out.arc_end[0], static_cast<int>(c.chords) - 1) << c.name;
        EXPECT_NEAR(out.arc_center[0].x, 0.0, 1e-9) << c.name;
        EXPECT_NEAR(out.arc_center[0].y, 0.0, 1e-9) << c.name;
    }
}

TEST(ChordExpansion, ChordPointsLieOnTheArcInItsSense) {
    ChordPoints out = Expand({{1, 0}, {0, -1}}, {{0, 1, -kPi / 2}});
    ASSERT_EQ(out.points.size(), 157u);  // 156 chords
    const double step = (-kPi / 2) / 156;
    for (size_t k = 0; k + 1 < out.points.size(); ++k) {
        EXPECT_NEAR(out.points[k].GetLength(), 1.0, 1e-12) << k;
        // The angles run from 0 down to -pi/2, inside the range of atan2, so no wrap has to be
        // allowed for.
        EXPECT_NEAR(std::atan2(out.points[k].y, out.points[k].x), step * k, 1e-9) << k;
    }
}

TEST(ChordExpansion, StraightEdgesAndArcsKeepTheirOrder) {
    // Straight from (0,0) to (4,0), an arc up to (4,2), straight back.
    std::vector<Coord> works = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    ChordPoints out = Expand(works, {{1, 2, kPi}});
    ASSERT_EQ(out.points.size(), 2u + 314u + 1u);
    EXPECT_EQ(out.points[0], works[0]);
    EXPECT_EQ(out.points[1], works[1]);
    EXPECT_EQ(out.points[1 + 314], works[2]);
    EXPECT_EQ(out.points.back(), works[3]);
    EXPECT_EQ(out.arc_begin, std::vector<int>{1});
    EXPECT_EQ(out.arc_end, std::vector<int>{314});
    EXPECT_NEAR(out.arc_center[0].x, 4.0, 1e-12);
    EXPECT_NEAR(out.arc_center[0].y, 1.0, 1e-12);
    // The arc bulges away from its chord's left side.
    EXPECT_GT(out.points[1 + 157].x, 4.9);
}

TEST(ChordExpansion, ArcOrdinalsCountTheArcsAlongThePoints) {
    std::vector<Coord> works = {{0, 0}, {2, 0}, {4, 0}, {6, 0}, {8, 0}};
    // Listed against their order along the points, so that list position and ordinal differ.
    ChordPoints out = Expand(works, {{3, 4, kPi / 2}, {1, 2, -kPi / 2}});
    ASSERT_EQ(out.rindex.size(), out.points.size());
    EXPECT_EQ(out.rindex.front(), -1);
    EXPECT_EQ(out.rindex.back(), -1);
    // The arc met first along the points is 0, whatever its place in the list.
    EXPECT_EQ(out.rindex[1], 0);
    size_t second = static_cast<size_t>(out.arc_begin[1]);
    // An ordinal belongs to the edge leaving a point, so the first arc's end point, where a
    // straight edge starts, has -1.
    EXPECT_EQ(out.rindex[second - 1], -1);  // point 2 of works, between the arcs
    EXPECT_EQ(out.rindex[second], 1);
    EXPECT_EQ(out.rindex[static_cast<size_t>(out.arc_end[1])], 1);
    EXPECT_EQ(out.rindex[static_cast<size_t>(out.arc_end[1]) + 1], -1);
    EXPECT_LT(out.arc_begin[0], out.arc_begin[1]);
}

TEST(ChordExpansion, ArcsThatCannotBeBentAreStraightEdges) {
    struct Case {
        const char* name;
        Arc arc;
        ChordResult result;
    } cases[] = {
        {"too flat for a centre", {0, 1, 0.0009}, ChordResult::Done},
        {"flat the other way", {0, 1, -0.0009}, ChordResult::Done},
        {"angle not a number", {0, 1, std::nan("")}, ChordResult::Done},
        {"infinite angle", {0, 1, INFINITY}, ChordResult::Done},
        // Nearly a full circle on a 1 m chord: a radius of about a million
        // metres; the caller learns that an arc was not drawn as one.
        {"absurd chord count", {0, 1, 2 * kPi - 1e-7}, ChordResult::ArcTooLong},
    };
    std::vector<Coord> works = {{0, 0}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        // Even with ArcTooLong the output is complete, with a straight edge in place of the arc. A
        // flat arc or an angle that is not finite gives the same points but reports Done.
        ChordPoints out = Expand(works, {c.arc}, 0.0, c.result);
        EXPECT_EQ(out.points, works) << c.name;
        EXPECT_EQ(out.rindex, (std::vector<int>{-1, -1, -1})) << c.name;
        EXPECT_TRUE(out.arc_begin.empty()) << c.name;
        EXPECT_TRUE(out.arc_center.empty()) << c.name;
    }
}

TEST(ChordExpansion, ArcIndicesOutsideThePointsNeverReadPastThem) {
    struct Case {
        const char* name;
        Arc arc;
    } cases[] = {
        {"end beyond the points", {1, 7, 1.0}},
        {"end before the first point", {1, -3, 1.0}},
        {"begin beyond the points", {9, 1, 1.0}},
        {"begin before the first point", {-1, 1, 1.0}},
    };
    // Three points allow indices 0 to 2. Each case has one index outside them and an angle that
    // could be bent, so the index alone makes the edge straight.
    std::vector<Coord> works = {{0, 0}, {1, 0}, {1, 1}};
    for (const Case& c : cases) {
        ChordPoints out = Expand(works, {c.arc});
        EXPECT_EQ(out.points, works) << c.name;
        EXPECT_TRUE(out.arc_begin.empty()) << c.name;
    }
}

TEST(ChordExpansion, RadiusBelowTheMinimumStops) {
    struct Case {
        double radius;
        ChordResult expected;
    } cases[] = {{0.899, ChordResult::RadiusTooSmall}, {0.9, ChordResult::Done}, {2.0, ChordResult::Done}};
    for (const Case& c : cases) {
        ChordPoints out;
        // A half circle has its chord as diameter, so the radius is exactly the one in the table.
        // The minimum itself is still allowed: 0.9 passes and 0.899 stops.
        EXPECT_EQ(ExpandChords({{c.radius, 0}, {-c.radius, 0}}, {{0, 1, kPi}}, 0.9, out), c.expected)
            << c.radius;
    }
    // Without a minimum any radius is bent.
    ChordPoints out;
    EXPECT_EQ(ExpandChords({{0.1, 0}, {-0.1, 0}}, {{0, 1, kPi}}, 0.0, out), ChordResult::Done);
}

TEST(MakeArcs, IndicesBecomeZeroBasedAndTheClosingPointBecomesTheFirst) {
    const ApiArc host[] = {{1, 2, 0.5}, {4, 5, -0.5}, {5, 6, 1.0}, {0, 0, 1.0}};
    std::vector<Arc> arcs = MakeArcs(host, 4, 5);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0].begin_index, 0);
    EXPECT_EQ(arcs[0].end_index, 1);
    EXPECT_EQ(arcs[0].angle, 0.5);
    EXPECT_EQ(arcs[1].begin_index, 3);
    EXPECT_EQ(arcs[1].end_index, 4);
    // Host point 6 is the closing point of five points taken.
    EXPECT_EQ(arcs[2].begin_index, 4);
    // With five points, host index 6 would become 5, one past the last point, and is turned into 0
    // to close the outline.
    EXPECT_EQ(arcs[2].end_index, 0);
    // Host index 0 is not wrapped round; it becomes -1, which ExpandChords treats as a straight
    // edge.
    EXPECT_EQ(arcs[3].begin_index, -1);
    EXPECT_TRUE(MakeArcs(nullptr, 3, 5).empty());
}

TEST(ChordExpansion, AnArcOnTheClosingEdgeEndsOnTheFirstPoint) {
    // A closed outline whose last edge, back to point 0, is a half circle.
    std::vector<Coord> works = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    const ApiArc host[] = {{4, 5, kPi}};
    // Four points are taken, so the host arc from 4 to 5 becomes one from 3 to 0.
    ChordPoints out = Expand(works, MakeArcs(host, 1, 4));
    // Points 0 to 2 start straight edges and 3 to 316 start the 314 chords. The first point is not
    // repeated at the end, so the last chord closes back to it.
    ASSERT_EQ(out.points.size(), 3u + 314u);
    EXPECT_EQ(out.arc_begin, std::vector<int>{3});
    EXPECT_EQ(out.arc_end, std::vector<int>{316});
    EXPECT_NEAR(out.arc_center[0].x, 0.0, 1e-12);
    EXPECT_NEAR(out.arc_center[0].y, 1.0, 1e-12);
    EXPECT_LT(out.points[3 + 157].x, -0.9);
}

}  // namespace

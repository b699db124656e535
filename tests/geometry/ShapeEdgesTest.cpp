// Indexed edges answer what the plain ones answer: point in shape, trimming
// and clipping of segments and strips, over seeded random outlines with long chorded
// arcs, for points and segments on edges, at corners, near and far.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "geometry/ShapeClipping.h"
#include "geometry/ShapeEdges.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise: a rectangle whose top bulges into a jagged arc.
std::vector<Coord> RandomOutline(std::mt19937& random, int chords) {
    // The rectangle is 5 to 25 wide and 3 to 13 deep. The arc runs from angle 0 to pi, so its
    // points go right to left and join the corner (w, d) to (0, d); with w = 10 it spans x from 8
    // to 2. The random factor of 0.5 to 1 on the sine keeps each arc point at or above y = d, so
    // the arc never dips into the rectangle.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double w = 5.0 + 20.0 * unit(random), d = 3.0 + 10.0 * unit(random), r = 0.3 * w;
    std::vector<Coord> points = {{0, 0}, {w, 0}, {w, d}};
    for (int i = 0; i <= chords; ++i) {
        const double a = kPi * i / chords;
        points.emplace_back(w / 2 + r * std::cos(a), d + r * std::sin(a) * (0.5 + 0.5 * unit(random)));
    }
    points.emplace_back(0, d);
    return points;
}

Coord RandomPoint(std::mt19937& random, const std::vector<Coord>& shape) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // The modulo keeps the index valid even if the product rounds up to the size.
    const size_t i = size_t(unit(random) * double(shape.size())) % shape.size();
    const Coord a = shape[i], b = shape[(i + 1) % shape.size()];
    // Equal shares: a point on an edge, a corner, a point at most 0.0015 off an edge on each axis,
    // or a point anywhere in x -3 to 32 and y -3 to 22. That last box covers the largest outline,
    // which stays below 25 by 20.5.
    switch (int(unit(random) * 4)) {
        case 0: return a + (b - a) * unit(random);
        case 1: return a;
        case 2: return a + (b - a) * unit(random) + Coord(0.003 * (unit(random) - 0.5), 0.003 * (unit(random) - 0.5));
        default: return Coord(35 * unit(random) - 3, 25 * unit(random) - 3);
    }
}

TEST(ShapeEdgesTest, IndexedEdgesAnswerWhatThePlainOnesAnswer) {
    // One generator with a fixed seed feeds all three outlines, so an added or removed draw shifts
    // every case after it.
    std::mt19937 random(2026);
    // An outline has chords + 5 points, so these give 9, 319 and 1262 edges.
    for (int chords : {4, 314, 1257}) {
        SCOPED_TRACE(chords);
        const std::vector<Coord> outline = RandomOutline(random, chords);
        // Clockwise, opposite to the outline, and inside the rectangle part of even the smallest
        // outline, 5 by 3.
        const std::vector<Coord> hole = {{2, 1}, {2, 2}, {3, 2}, {3, 1}};
        const ShapeEdges plain(outline, false), indexed(outline, true);
        const ShapeEdges plain_hole(hole, false), indexed_hole(hole, true);
        int inside = 0, on_edge = 0, clipped = 0;
        for (int k = 0; k < 600; ++k) {
            const Coord p = RandomPoint(random, outline);
            const int where = CheckPointInShape(plain, p);
            ASSERT_EQ(CheckPointInShape(indexed, p), where) << "point " << k;
            inside += where == PointInsideShape;
            on_edge += where == PointOnShapeEdge;

            const Coord q = RandomPoint(random, outline);
            // In turn a vertical, a horizontal and a free segment, each starting at p.
            const Segment s = k % 3 == 0 ? Segment(p, Coord(p.x, q.y)) : k % 3 == 1 ? Segment(p, Coord(q.x, p.y))
                                                                                    : Segment(p, q);
            for (bool keep_inside : {true, false}) {
                // Trimming changes its segment in place, so each side gets its own copy and the
                // end points are compared as well as the results.
                Segment a = s, b = s;
                ASSERT_EQ(TrimSegmentByShape(keep_inside, plain, a), TrimSegmentByShape(keep_inside, indexed, b));
                ASSERT_EQ(a.c1, b.c1);
                ASSERT_EQ(a.c2, b.c2);
            }
            std::vector<Segment> by_plain, by_index;
            CutSegmentByShape(by_plain, plain, plain_hole, s);
            CutSegmentByShape(by_index, indexed, indexed_hole, s);
            ASSERT_EQ(by_plain.size(), by_index.size()) << "segment " << k;
            for (size_t i = 0; i < by_plain.size(); ++i) {
                ASSERT_EQ(by_plain[i].c1, by_index[i].c1);
                ASSERT_EQ(by_plain[i].c2, by_index[i].c2);
            }
            clipped += !by_plain.empty();
            // A joist row's strip, clipped as its shorter side line.
            std::vector<Segment> strip_plain, strip_index;
            ASSERT_EQ(CutStripByShape(strip_plain, plain, plain_hole, s, 0.045),
                      CutStripByShape(strip_index, indexed, indexed_hole, s, 0.045));
            ASSERT_EQ(strip_plain.size(), strip_index.size()) << "strip " << k;
            for (size_t i = 0; i < strip_plain.size(); ++i) {
                ASSERT_EQ(strip_plain[i].c1, strip_index[i].c1);
                ASSERT_EQ(strip_plain[i].c2, strip_index[i].c2);
            }
        }
        // The cases reach every answer.
        EXPECT_GT(inside, 30);
        // Too few hits would mean the comparisons above mostly matched trivial answers. The
        // counters start again for each outline.
        EXPECT_GT(on_edge, 30);
        EXPECT_GT(clipped, 100);
    }
}

}  // namespace

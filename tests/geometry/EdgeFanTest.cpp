// The fan of a closed point list returns every edge whose ends the
// point-in-shape side test puts on two sides of the line from a point to the
// apex (a plain scan of all edges finds them), over seeded outlines with long
// chorded arcs and points on vertices, on the lines from the apex through
// them, on edges and far away; and it declines what it cannot answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/EdgeFan.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counter-clockwise: a rectangle whose top bulges into an arc, jagged or
// smooth, placed anywhere in the plane.
std::vector<Coord> RandomOutline(std::mt19937& random, int chords, bool jagged) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double w = 5.0 + 20.0 * unit(random), d = 3.0 + 10.0 * unit(random), r = 0.3 * w;
    const Coord at(200.0 * unit(random) - 100.0, 200.0 * unit(random) - 100.0);
    std::vector<Coord> points = {at, at + Coord(w, 0), at + Coord(w, d)};
    for (int i = 0; i <= chords; ++i) {
        const double a = kPi * i / chords;
        points.push_back(at + Coord(w / 2 + r * std::cos(a), d + r * std::sin(a) * (jagged ? 0.5 + 0.5 * unit(random) : 1.0)));
    }
    points.push_back(at + Coord(0, d));
    return points;
}

// The edges the side test puts on two sides, by a scan of all of them.
std::vector<int> TwoSidedEdges(const std::vector<Coord>& points, const Coord& apex, const Coord& p) {
    const Coord dir = apex - p;
    std::vector<int> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        const bool a_left = dir.Cross(points[i] - p) > 0.0;
        const bool b_left = dir.Cross(points[(i + 1) % points.size()] - p) > 0.0;
        if (a_left != b_left) edges.push_back(int(i));
    }
    return edges;
}

Coord RandomQuestion(std::mt19937& random, const std::vector<Coord>& points, const Coord& apex) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const Coord v = points[size_t(unit(random) * double(points.size())) % points.size()];
    const Coord w = points[size_t(unit(random) * double(points.size())) % points.size()];
    switch (int(unit(random) * 5)) {
        case 0: return v;
        // On the line from the apex through a point, before or beyond it.
        case 1: return apex + (v - apex) * (0.2 + 1.6 * unit(random));
        case 2: return v + (w - v) * unit(random);
        case 3: return v + Coord(1e-9 * (unit(random) - 0.5), 1e-9 * (unit(random) - 0.5));
        default: return apex + Coord(-60 * unit(random), -60 * unit(random));
    }
}

TEST(EdgeFanTest, ReturnsEveryEdgeWhoseEndsLieOnTwoSidesOfTheRay) {
    std::mt19937 random(1231);
    for (int chords : {4, 314, 1257}) {
        SCOPED_TRACE(chords);
        for (int shape = 0; shape < 4; ++shape) {
            const bool jagged = shape < 2;
            const std::vector<Coord> points = RandomOutline(random, chords, jagged);
            Coord max = points[0];
            for (const Coord& p : points) max = Coord(std::max(max.x, p.x), std::max(max.y, p.y));
            // The point-in-shape test's apex, and one farther off.
            const Coord apex = shape % 2 == 0 ? max + Coord(1, 1) : max + Coord(7.5, 0.6);
            const EdgeFan fan(points, apex);
            ASSERT_TRUE(fan.IsBuilt());
            size_t returned = 0;
            for (int k = 0; k < 1500; ++k) {
                const Coord p = RandomQuestion(random, points, apex);
                std::vector<int> near;
                ASSERT_TRUE(fan.Near(p, near));
                ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
                ASSERT_EQ(std::adjacent_find(near.begin(), near.end()), near.end());
                for (int i : TwoSidedEdges(points, apex, p))
                    ASSERT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "question " << k << " edge " << i;
                returned += near.size();
            }
            // On a smooth arc a ray meets a few of its chords, not all of them.
            if (!jagged) {
                EXPECT_LT(double(returned) / 1500.0, 12.0 + 0.01 * chords);
            }
        }
    }
}

TEST(EdgeFanTest, DeclinesWhatItCannotAnswer) {
    const std::vector<Coord> square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<int> near;

    const EdgeFan fan(square, Coord(2, 2));
    ASSERT_TRUE(fan.IsBuilt());
    EXPECT_FALSE(fan.Near(Coord(2, 0.5), near));    // not left of the apex
    EXPECT_FALSE(fan.Near(Coord(0.5, 2.5), near));  // above it
    EXPECT_FALSE(fan.Near(Coord(nan, 0.5), near));
    EXPECT_FALSE(fan.Near(Coord(-2e6, 0.5), near));
    ASSERT_TRUE(fan.Near(Coord(0.5, 0.5), near));
    // The line to the apex passes two corners: every edge touches it.
    EXPECT_EQ(near, (std::vector<int>{0, 1, 2, 3}));

    // An apex too near the points, a point that is no number, one too far.
    EXPECT_FALSE(EdgeFan(square, Coord(1.2, 2)).IsBuilt());
    EXPECT_FALSE(EdgeFan({{0, 0}, {1, 0}, {nan, 1}}, Coord(2, 2)).IsBuilt());
    EXPECT_FALSE(EdgeFan({{0, 0}, {1, 0}, {-3e6, 1}}, Coord(2, 2)).IsBuilt());
    EXPECT_FALSE(EdgeFan(square, Coord(2, 2)).Near(Coord(nan, nan), near));
    EXPECT_FALSE(EdgeFan().Near(Coord(0.5, 0.5), near));
}

TEST(EdgeFanTest, EdgesWithoutLengthAreNeverReturned) {
    const std::vector<Coord> points = {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}};
    const EdgeFan fan(points, Coord(3, 3));
    std::vector<int> near;
    ASSERT_TRUE(fan.Near(Coord(1, 0), near));
    EXPECT_EQ(std::count(near.begin(), near.end(), 1), 0);
}

}  // namespace

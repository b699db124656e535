// A curve made ready for cutting answers its questions through a grid over
// its edges; over seeded random curves (arcs of many chords, stars, curves
// with doubled points and edges along the axes) and points on, near and off
// them, every answer is the one the plain scan of every edge gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include "geometry/CuttingCurve.h"
#include "geometry/Predicates.h"
#include "geometry/ShapeCutting.h"
#include "geometry/WindingNumber.h"

namespace {

constexpr double kEps = 0.0001;
constexpr double kOnCurve = 0.001;
constexpr double kPi = 3.14159265358979323846;

// The nearest edge by a scan of every edge, the first of equally near ones.
double ScannedNearestEdge(const std::vector<Coord>& curve, const Coord& p, std::size_t& j, bool& beside) {
    const std::size_t m = curve.size();
    double best = INFINITY;
    for (std::size_t i = 0; i < m; ++i) {
        double t = 0.0;
        const double dist2 = GetSquaredEdgeDistance(p, curve[i], curve[(i + 1) % m], t);
        if (dist2 < best) {
            best = dist2;
            j = i;
            beside = t > 0.0 && t < 1.0;
        }
    }
    return std::sqrt(best);
}

int ScannedFirstPointWithin(const std::vector<Coord>& curve, const Coord& p, double eps) {
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if ((p - curve[i]).GetLength() < eps) return static_cast<int>(i);
    }
    return -1;
}

// A deck-like outline: a rectangle with a quarter arc of chords chords in
// one corner, and a few points doubled within eps.
std::vector<Coord> ArcOutline(int chords, std::mt19937& random) {
    std::vector<Coord> curve{{0, 0}, {20, 0}, {20, 5}};
    for (int k = 0; k <= chords; ++k) {
        const double a = kPi / 2.0 * k / chords;
        curve.emplace_back(15.0 + 5.0 * std::cos(a), 5.0 + 5.0 * std::sin(a));
    }
    curve.emplace_back(0, 10);
    std::uniform_int_distribution<std::size_t> pick(0, curve.size() - 1);
    for (int d = 0; d < 3; ++d) {
        const std::size_t i = pick(random);
        curve.insert(curve.begin() + i + 1, curve[i] + Coord(kEps / 4, 0));
    }
    return curve;
}

std::vector<Coord> Star(int points, std::mt19937& random) {
    std::uniform_real_distribution<double> radius(1.0, 30.0);
    std::vector<Coord> curve;
    for (int k = 0; k < points; ++k) {
        const double a = 2.0 * kPi * k / points;
        const double r = radius(random);
        curve.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    return curve;
}

// Steps along the axes, as outlines of boards and joists run.
std::vector<Coord> Staircase(int steps) {
    std::vector<Coord> curve{{0, 0}};
    for (int k = 0; k < steps; ++k) {
        curve.emplace_back(k + 1.0, k * 0.5);
        curve.emplace_back(k + 1.0, (k + 1) * 0.5);
    }
    curve.emplace_back(0, steps * 0.5);
    return curve;
}

// Points on vertices, on edges, just within and beyond the tolerances of
// them, and anywhere around the curve.
std::vector<Coord> Probes(const std::vector<Coord>& curve, std::mt19937& random) {
    Box box;
    for (const Coord& c : curve) box.Add(c);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double offsets[] = {0.0, kEps / 2, kEps, 0.0005, 0.000999, 0.001, 0.0010001, 0.002, 0.05};
    std::vector<Coord> probes;
    const std::size_t m = curve.size();
    for (std::size_t i = 0; i < m; ++i) {
        const Coord& a = curve[i];
        const Coord e = curve[(i + 1) % m] - a;
        const double len = e.GetLength();
        const Coord normal = len > 0.0 ? Coord(-e.y / len, e.x / len) : Coord(0, 1);
        for (const double off : offsets) {
            const double sign = unit(random) < 0.5 ? -1.0 : 1.0;
            probes.push_back(a + normal * (sign * off));
            probes.push_back(a + e * unit(random) + normal * (sign * off));
            probes.push_back(a + e * (unit(random) < 0.5 ? 0.0 : 1.0) + Coord(sign * off, off));
        }
    }
    for (int k = 0; k < 2000; ++k) {
        probes.emplace_back(box.min.x - 1.0 + (box.max.x - box.min.x + 2.0) * unit(random),
                            box.min.y - 1.0 + (box.max.y - box.min.y + 2.0) * unit(random));
    }
    // Level with vertices, where the inside test counts edge ends.
    for (std::size_t i = 0; i < m; i += 3) probes.emplace_back(box.min.x - 1.0 + unit(random), curve[i].y);
    return probes;
}

void ExpectScannedAnswers(const std::vector<Coord>& given, double eps, std::mt19937& random) {
    const CuttingCurve curve(given, eps);
    const std::vector<Coord>& points = curve.Points();
    ASSERT_EQ(points, ReduceDoubleVertexB(given, eps));
    EXPECT_EQ(curve.IsCounterClockwise(), IsCounterClockwise(points));
    EXPECT_EQ(curve.GivenSize(), given.size());
    int near = 0, inside = 0, on_edge = 0;
    for (const Coord& p : Probes(points, random)) {
        SCOPED_TRACE(::testing::Message() << "point " << p.x << ", " << p.y);
        const bool scanned_near = IsPointNearShape(points, p, eps);
        ASSERT_EQ(curve.IsNear(p), scanned_near);
        near += scanned_near;
        if (!scanned_near) {
            const bool scanned_inside = IsInsideOffBoundary(p, points);
            ASSERT_EQ(curve.IsInside(p), scanned_inside);
            inside += scanned_inside;
        }
        ASSERT_EQ(curve.FirstPointWithin(p), ScannedFirstPointWithin(points, p, eps));
        std::size_t j = 0, scanned_j = 0;
        bool beside = false, scanned_beside = false;
        const double dist = curve.NearestEdge(p, j, beside);
        const double scanned = ScannedNearestEdge(points, p, scanned_j, scanned_beside);
        if (scanned < kOnCurve) {
            ASSERT_EQ(dist, scanned);
            ASSERT_EQ(j, scanned_j);
            ASSERT_EQ(beside, scanned_beside);
            ++on_edge;
        } else {
            ASSERT_GE(dist, kOnCurve);
        }
    }
    // The probes reach every kind of answer.
    EXPECT_GT(near, 0);
    EXPECT_GT(inside, 0);
    EXPECT_GT(on_edge, 0);
}

TEST(CuttingCurveTest, AnswersWhatThePlainScansAnswer) {
    std::mt19937 random(1257);
    for (const int chords : {4, 157, 1257}) {
        SCOPED_TRACE(::testing::Message() << "arc of " << chords << " chords");
        ExpectScannedAnswers(ArcOutline(chords, random), kEps, random);
    }
    {
        SCOPED_TRACE("a star of long edges");
        ExpectScannedAnswers(Star(600, random), kEps, random);
    }
    {
        SCOPED_TRACE("a staircase along the axes, eps beyond the on-edge tolerance");
        ExpectScannedAnswers(Staircase(300), 0.003, random);
    }
    {
        SCOPED_TRACE("a clockwise curve");
        std::vector<Coord> turned = ArcOutline(300, random);
        std::reverse(turned.begin(), turned.end());
        ExpectScannedAnswers(turned, kEps, random);
    }
}

// Cutting by the curve made ready once gives what cutting by the point list
// gives, strip after strip across an arc of many chords.
TEST(CuttingCurveTest, CutsStripsAsThePointListDoes) {
    std::mt19937 random(628);
    const std::vector<Coord> outline = ArcOutline(628, random);
    const std::vector<Coord> hole{{4, 4}, {4, 6}, {6, 6}, {6, 4}};
    const CuttingCurve ready_outline(outline, kEps);
    const CuttingCurve ready_hole(hole, kEps);
    int pieces = 0;
    for (double x = -0.05; x < 20.1; x += 0.145) {
        const std::vector<Coord> strip{{x, -0.5}, {x + 0.14, -0.5}, {x + 0.14, 10.5}, {x, 10.5}};
        const auto cut = CutShapeByOutlineAndHole(strip, ready_outline, ready_hole);
        EXPECT_EQ(cut, CutShapeByOutlineAndHole(strip, outline, hole, kEps)) << "strip at " << x;
        EXPECT_EQ(CutShapeByCurve(strip, ready_outline), CutShapeByCurve(strip, outline, kEps)) << "strip at " << x;
        pieces += static_cast<int>(cut.size());
    }
    EXPECT_GT(pieces, 140);
    // An outline of too few points cuts nothing, as the point list does.
    const std::vector<Coord> two{{0, 0}, {1, 1}};
    EXPECT_TRUE(CutShapeByOutlineAndHole(hole, CuttingCurve(two, kEps), ready_hole).empty());
}

// The edge distance the nearest-edge answers rest on, against hand-worked cases.
TEST(CuttingCurveTest, SquaredEdgeDistance) {
    double t = -1.0;
    EXPECT_DOUBLE_EQ(GetSquaredEdgeDistance({1, 2}, {0, 0}, {4, 0}, t), 4.0);
    EXPECT_DOUBLE_EQ(t, 0.25);
    EXPECT_DOUBLE_EQ(GetSquaredEdgeDistance({7, 4}, {0, 0}, {4, 0}, t), 25.0);  // beyond the end: to (4, 0)
    EXPECT_DOUBLE_EQ(t, 1.75);
    EXPECT_DOUBLE_EQ(GetSquaredEdgeDistance({-1, -1}, {0, 0}, {0, 2}, t), 2.0);
    EXPECT_DOUBLE_EQ(t, -0.5);
    EXPECT_DOUBLE_EQ(GetSquaredEdgeDistance({3, 4}, {0, 0}, {0, 0}, t), 25.0);  // no length
    EXPECT_DOUBLE_EQ(t, 0.0);
}

}  // namespace

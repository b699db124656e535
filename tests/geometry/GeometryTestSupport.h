// Helpers shared by the geometry tests: polygon comparison and measures
// computed independently of the kernel.
#pragma once

#include "geometry/Geometry.h"
#include "support/CoordTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// Seventeen significant digits let a double be read back unchanged, so a failing polygon can be
// rebuilt from the message.
inline std::string Describe(const std::vector<Coord>& poly) {
    std::ostringstream out;
    out.precision(17);
    for (const Coord& c : poly) out << c.x << "," << c.y << " ";
    return out.str();
}

// Same closed point list, starting anywhere, in the same direction.
inline ::testing::AssertionResult SamePolygon(const std::vector<Coord>& actual,
                                              const std::vector<Coord>& expected, double tol = 1e-9) {
    const std::size_t n = expected.size();
    if (actual.size() == n) {
        for (std::size_t shift = 0; shift < n; ++shift) {
            // Compares with actual rotated by shift: for expected A B C, an actual C A B matches
            // at shift 1.
            bool all = true;
            for (std::size_t i = 0; i < n && all; ++i) all = Near(actual[(i + shift) % n], expected[i], tol);
            if (all) return ::testing::AssertionSuccess();
        }
    }
    return ::testing::AssertionFailure() << "got " << Describe(actual) << "expected " << Describe(expected);
}

inline ::testing::AssertionResult SameSegment(const Segment& actual, const Segment& expected,
                                              double tol = 1e-9) {
    // Ends are compared in order, so the same segment with its ends swapped fails.
    if (Near(actual.c1, expected.c1, tol) && Near(actual.c2, expected.c2, tol)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got " << actual << " expected " << expected;
}

// Signed shoelace area.
inline double SignedArea(const std::vector<Coord>& poly) {
    double sum = 0.0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Coord& p = poly[i];
        const Coord& q = poly[(i + 1) % poly.size()];
        // Twice the signed area of the triangle from the origin to this edge. UnitSquare() sums to
        // 0 + 1 + 1 + 0 = 2, so its area is 1; reversed it gives -1.
        sum += p.x * q.y - q.x * p.y;
    }
    return sum * 0.5;
}

// Even-odd point in polygon by a horizontal ray.
inline bool ContainsPoint(const std::vector<Coord>& poly, const Coord& p) {
    bool inside = false;
    const std::size_t n = poly.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Coord& a = poly[i];
        const Coord& b = poly[j];
        // An end exactly at the ray's height counts as below, so an outline passing through a
        // vertex on the ray is counted once. Horizontal edges never enter, which keeps the divisor
        // b.y - a.y off zero.
        if ((a.y > p.y) != (b.y > p.y)) {
            const double x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

inline double DistanceToSegment(const Coord& p, const Coord& a, const Coord& b) {
    const Coord d = b - a;
    const double len2 = d.Dot(d);
    // A zero-length edge leaves t at 0 and so measures to a; the clamp below measures points
    // beyond an end to that end.
    double t = len2 > 0.0 ? (p - a).Dot(d) / len2 : 0.0;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return (p - (a + d * t)).GetLength();
}

inline double DistanceToBoundary(const std::vector<Coord>& poly, const Coord& p) {
    // Stays infinite for an empty poly.
    double best = INFINITY;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        best = std::fmin(best, DistanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]));
    }
    return best;
}

// The part of poly inside the convex, counter-clockwise polygon window
// (Sutherland-Hodgman). For a concave poly the result may hold zero-width
// bridges, but its area is exact: an oracle independent of the kernel.
inline std::vector<Coord> ClipByConvex(const std::vector<Coord>& poly, const std::vector<Coord>& window) {
    std::vector<Coord> out = poly;
    for (std::size_t i = 0; i < window.size() && !out.empty(); ++i) {
        const Coord a = window[i];
        const Coord b = window[(i + 1) % window.size()];
        // Positive to the left of a to b, which is the inside only when window runs
        // counter-clockwise.
        const auto side = [&](const Coord& p) { return (b - a).Cross(p - a); };
        std::vector<Coord> in = out;
        out.clear();
        for (std::size_t k = 0; k < in.size(); ++k) {
            const Coord& p = in[k];
            const Coord& q = in[(k + 1) % in.size()];
            const double sp = side(p);
            const double sq = side(q);
            if (sp >= 0) out.push_back(p);
            // p and q lie on different sides here, so sp - sq is not zero: 1 and -3 put the cut a
            // quarter of the way to q. With sp = 0 the cut repeats p, which adds no area.
            if ((sp >= 0) != (sq >= 0)) out.push_back(p + (q - p) * (sp / (sp - sq)));
        }
    }
    return out;
}

inline std::vector<Coord> Reversed(std::vector<Coord> poly) {
    return std::vector<Coord>(poly.rbegin(), poly.rend());
}

// The unit square, counter-clockwise.
inline std::vector<Coord> UnitSquare() { return {{0, 0}, {1, 0}, {1, 1}, {0, 1}}; }

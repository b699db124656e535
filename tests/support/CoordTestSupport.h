// Printing and tolerant comparison of points and segments, so that failed
// expectations show coordinates rather than bytes.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <vector>

#include "geometry/Geometry.h"

inline std::ostream& operator<<(std::ostream& os, const Coord& c) {
    return os << "(" << c.x << ", " << c.y << ")";
}
inline std::ostream& operator<<(std::ostream& os, const Segment& s) { return os << s.c1 << "-" << s.c2; }

inline bool Near(const Coord& a, const Coord& b, double tol = 1e-9) {
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}
inline bool Near(const Segment& a, const Segment& b, double tol = 1e-9) {
    return Near(a.c1, b.c1, tol) && Near(a.c2, b.c2, tol);
}

// The closed point list of the axis-parallel rectangle, counter-clockwise
// from (x0, y0).
inline std::vector<Coord> Rect(double x0, double y0, double x1, double y1) {
    return {Coord(x0, y0), Coord(x1, y0), Coord(x1, y1), Coord(x0, y1)};
}

// The same points in the same order, each within tol.
inline ::testing::AssertionResult SamePoints(const std::vector<Coord>& actual, const std::vector<Coord>& expected,
                                             double tol = 1e-9) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (!Near(actual[i], expected[i], tol)) {
            return ::testing::AssertionFailure()
                   << "point " << i << " is " << actual[i] << ", expected " << expected[i];
        }
    }
    return ::testing::AssertionSuccess();
}

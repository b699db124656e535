// The winding number of a closed point list about a point, by signed
// crossings of the horizontal through the point.
//
// For a point off the boundary it is the angle sum of IsInsideByWinding
// divided by a full turn, so "winding number not 0" answers that test for
// any threshold between 0 and a full turn, without a trigonometric call per
// edge. The cutting code asks it only for points it has found off the curve.
#pragma once

#include "geometry/Coord.h"

#include <cstddef>
#include <vector>

inline int GetWindingNumber(const Coord& p, const std::vector<Coord>& poly) {
    const std::size_t n = poly.size();
    int winding = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Coord& a = poly[i];
        const Coord& b = poly[i + 1 == n ? 0 : i + 1];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0.0) ++winding;
        } else if (b.y <= p.y && side < 0.0) {
            --winding;
        }
    }
    return winding;
}

// Inside by the winding number; for points off the boundary only.
inline bool IsInsideOffBoundary(const Coord& p, const std::vector<Coord>& poly) {
    return poly.size() >= 3 && GetWindingNumber(p, poly) != 0;
}

// A directed segment from c1 to c2. A parameter t along it is the fraction of
// its length from c1: 0 at c1, 1 at c2, outside [0, 1] on its extension.
#pragma once

#include "geometry/Box.h"
#include "geometry/Coord.h"

#include <cmath>

// Ends closer than this in y (x) make a segment horizontal (vertical).
inline constexpr double kSegmentAxisTolerance = 0.001;

struct Segment {
    Coord c1;
    Coord c2;

    Segment() = default;
    Segment(const Coord& c1_, const Coord& c2_) : c1(c1_), c2(c2_) {}

    Coord GetVector() const { return c2 - c1; }
    Coord GetDirection() const { return (c2 - c1).Normalize(); }
    double GetLength() const {
        const double dx = c2.x - c1.x;
        const double dy = c2.y - c1.y;
        return std::sqrt(dx * dx + dy * dy);
    }
    Coord GetCenter() const { return Coord((c1.x + c2.x) * 0.5, (c1.y + c2.y) * 0.5); }
    // Radians in (-pi, pi]; 0 for a zero-length segment.
    double GetAngle() const {
        const Coord d = GetDirection();
        return std::atan2(d.y, d.x);
    }
    bool IsHorizontal() const { return std::fabs(c2.y - c1.y) < kSegmentAxisTolerance; }
    bool IsVertical() const { return std::fabs(c2.x - c1.x) < kSegmentAxisTolerance; }
    // Same test as IsPointOnSegment with this segment's ends.
    bool IsPointOn(const Coord& p) const;

    Segment operator+(const Coord& v) const { return Segment(c1 + v, c2 + v); }
    Segment operator-(const Coord& v) const { return Segment(c1 - v, c2 - v); }
    Segment& operator+=(const Coord& v) {
        c1 += v;
        c2 += v;
        return *this;
    }

    Box GetBox() const {
        return Box(Coord(c1.x < c2.x ? c1.x : c2.x, c1.y < c2.y ? c1.y : c2.y),
                   Coord(c1.x > c2.x ? c1.x : c2.x, c1.y > c2.y ? c1.y : c2.y));
    }
};

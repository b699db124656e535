// An axis-aligned bounding box. A new box is empty: its corners stand at the
// far ends of the double range so that the first Add sets both to the point.
#pragma once

#include "geometry/Coord.h"

#include <cfloat>

struct Box {
    Coord min;
    Coord max;

    Box() : min(DBL_MAX, DBL_MAX), max(-DBL_MAX, -DBL_MAX) {}
    Box(const Coord& min_, const Coord& max_) : min(min_), max(max_) {}

    Box& Add(const Coord& p) {
        if (p.x < min.x) min.x = p.x;
        if (p.y < min.y) min.y = p.y;
        if (p.x > max.x) max.x = p.x;
        if (p.y > max.y) max.y = p.y;
        return *this;
    }

    Coord& GetMin() { return min; }
    Coord& GetMax() { return max; }
    const Coord& GetMin() const { return min; }
    const Coord& GetMax() const { return max; }
};

// Boxes farther apart than the margin along either axis: segments or shapes
// inside them cannot meet.
inline bool BoxesApart(const Box& a, const Box& b, double margin) {
    return a.max.x + margin < b.min.x || b.max.x + margin < a.min.x || a.max.y + margin < b.min.y ||
           b.max.y + margin < a.min.y;
}

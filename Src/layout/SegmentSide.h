// Side of a point against a directed segment.
#pragma once

#include "geometry/Coord.h"

struct SegmentSide {
    // -1 left of the segment, 0 on its line, +1 right of it.
    int side = 0;

    // 1, with side untouched, for a segment without length; otherwise sets
    // side and answers 0. The tolerance is on the raw cross product.
    int Classify(const Coord& start, const Coord& end, const Coord& point);
};

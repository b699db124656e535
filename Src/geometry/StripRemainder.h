// Parts of one strip (centre segment and width) left free by another.
#pragma once

#include "geometry/Coord.h"
#include "geometry/Segment.h"

#include <vector>

// Coordinates of p in the frame (origin, vecx, vecy): p - origin = u vecx + v vecy.
// The axes must not be parallel.
void GetLocalCoord(Coord& out, const Coord& origin, const Coord& vecx, const Coord& vecy, const Coord& p);

// Replaces out by the four corners of the strip b -> e of the given width,
// counter-clockwise: b - h, e - h, e + h, b + h with h the half-width left normal.
void MakeStripRect(std::vector<Coord>& out, const Coord& b, const Coord& e, double width);

// GetBoundBox with the list first.
bool GetBoundBox2(const std::vector<Coord>& pts, Coord& min, Coord& max);

// Replaces free_ranges by the pairs [from, to] (fractions of s1) of strip
// (s1, w1) not covered by strip (s2, w2): the stretch along s1 spanned by the
// corners of either strip strictly inside the other and by the crossings of
// their edges counts as covered. Free ends of at most tol are dropped. True
// iff a pair was written. A strip lying along s1 with edges on its sides
// covers nothing.
bool GetStripRemainder(const Segment& s1, const Segment& s2, double w1, double w2,
                       std::vector<double>& free_ranges, double tol);

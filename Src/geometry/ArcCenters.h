// Arc and circle centres, and the longest edge of a closed point list.
#pragma once

#include "geometry/Coord.h"
#include "geometry/Segment.h"

#include <vector>

// Centre of the arc from a to b sweeping angle radians (positive
// counter-clockwise). False, with out = (0, 0), when |angle| < eps.
bool GetArcCenter(const Coord& a, const Coord& b, double angle, Coord& out, double eps);

// Centre of the circle through a, b, c (in their order along it); a chord
// whose ends differ in y by at most eps counts as horizontal. False, with out
// unchanged, when the points have no centre: both chords horizontal (the
// points lie flat within eps, or coincide) or the chords' bisectors exactly
// parallel (the points lie on one line).
bool GetCircleCenter(const Coord& a, const Coord& b, const Coord& c, Coord& out, double eps);

// Length of the longest edge; 0 for an empty list.
double GetMaxEdgeLength(const std::vector<Coord>& poly);

// The first longest edge, reversed: c1 = P[i+1], c2 = P[i]. When no edge has
// a positive length it is the first edge, (P[1 mod n], P[0]); for an empty
// list the segment (0, 0)-(0, 0).
void GetMaxEdge(Segment& out, const std::vector<Coord>& poly);

// The shape rules of deck outline and opening sketches: orientation and the
// edge directions the floor boards can be cut along.
#pragma once

#include <vector>

#include "geometry/Coord.h"

// Signed area by the shoelace sum: positive for a counter-clockwise list,
// 0 for fewer than three points.
double GetSignedArea(const std::vector<Coord>& points);

// Reverses the running direction, point 0 staying first: old edge i becomes
// edge n - 1 - i.
void ReverseKeepingFirst(std::vector<Coord>& points);

// The arc edge ranges after ReverseKeepingFirst of n points; entry order kept.
void RemapArcRanges(std::vector<int>& arc_begin, std::vector<int>& arc_end, int n);

// An outline edge the floor boards of board_direction (0 "縦", 1 "横") may be
// cut along: axis-parallel, at 45 degrees, or within 45 degrees of the
// boards' cross axis.
bool IsOutlineEdgeAllowed(const Coord& from, const Coord& to, int board_direction);

// An opening edge: horizontal or vertical.
bool IsOpeningEdgeAllowed(const Coord& from, const Coord& to);

// Whether a closed point list is a simple polygon: no edge meets another one
// except its two neighbours at their shared corners.
//
// Degenerate cases it answers:
// - repeated consecutive points (zero-length edges) are passed over: the
//   edges around them are neighbours;
// - two edges that only touch (a corner on another edge, two corners at one
//   place) meet, as do overlapping collinear edges;
// - neighbours meet when they fold back over each other (a spike);
// - fewer than three distinct points is no polygon: true.
// The test is exact on the doubles (no tolerance): a sliver crosses itself
// however thin it is.
#pragma once

#include <vector>

#include "geometry/Coord.h"

bool HasMeetingEdges(const std::vector<Coord>& closed_points);

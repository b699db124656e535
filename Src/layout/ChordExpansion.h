// Sketch polylines carry arcs as (first point, last point, central angle).
// The layout works on straight edges only, so each arc is replaced by a run
// of chord points about a centimetre apart.
#pragma once

#include <cstddef>
#include <vector>

#include "HostApi.h"
#include "geometry/Coord.h"

// One arc of a sketch, with 0-based point indices.
struct Arc {
    int begin_index = 0;
    int end_index = 0;
    double angle = 0.0;  // signed central angle, positive counter-clockwise
};

// The host's arcs (1-based indices) for a list of point_count points taken
// from the host. An index that lands on point_count (the closing point, not
// taken) becomes 0.
std::vector<Arc> MakeArcs(const ApiArc* arcs, size_t arc_count, int point_count);

struct ChordPoints {
    std::vector<Coord> points;
    // Per point: the ordinal of the arc it is a chord point of, -1 for a
    // point of a straight edge.
    std::vector<int> rindex;
    // Per expanded arc, in the order of their first points: the first and
    // the last chord edge (indices into points) and the centre.
    std::vector<int> arc_begin;
    std::vector<int> arc_end;
    std::vector<Coord> arc_center;
};

enum class ChordResult {
    Done,
    RadiusTooSmall,  // an arc's radius was below the asked minimum
    ArcTooLong       // an arc had more chords than any sketch can (taken as straight)
};

// Expands works with its arcs. With min_radius > 0 an arc of a smaller
// radius stops the expansion. An arc without a centre (flat), or one whose
// points are not in works, is taken as a straight edge; so is an arc too long
// to expand, and the expansion then ends with ArcTooLong.
ChordResult ExpandChords(const std::vector<Coord>& works, const std::vector<Arc>& arcs, double min_radius,
                         ChordPoints& out);

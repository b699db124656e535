// The edges of a closed point list sorted by their direction as seen from one
// apex beyond the list's upper right corner, for the point-in-shape test:
// every ray of that test runs from the point asked to the same apex, and an
// edge can only count when its two ends lie on two sides of the ray's line,
// that is when the ray's direction lies between its ends' directions. Seen
// from the apex a long chorded arc spreads over many directions, so a ray
// meets a few of its chords instead of every chord in the cells it passes.
//
// The answer is a superset, widened far beyond rounding: every edge whose
// ends the side test Cross(apex - p, v - p) > 0 puts on two sides is in it.
//
// Degenerate cases:
// - nothing is built when a point is no finite number, lies more than
//   kFanCoordinateLimit from the origin, or is not at least kFanApexClearance
//   below and left of the apex: every question is then declined;
// - a question from a point that is no finite number, lies more than
//   kFanCoordinateLimit from the origin or not strictly below and left of the
//   apex is declined (false): the caller asks otherwise;
// - an edge without length is never returned (its ends lie on one side).
#pragma once

#include <vector>

#include "geometry/BucketLists.h"
#include "geometry/Coord.h"

class EdgeFan {
public:
    EdgeFan() = default;
    EdgeFan(const std::vector<Coord>& points, const Coord& apex);

    bool IsBuilt() const { return m_buckets > 0; }
    const Coord& Apex() const { return m_apex; }

    // False when declined. Otherwise true with the indices, ascending and
    // each once, of the edges (edge i from point i to point i + 1, the last
    // back to the first) whose ends may lie on two sides of the line from p
    // to the apex.
    bool Near(const Coord& p, std::vector<int>& indices) const;

private:
    // Strictly increasing with the direction from the apex to v, from the
    // apex's left (0) to straight below it (1).
    double Turn(const Coord& v) const;
    int BucketOf(double turn) const;
    long long CountEntries() const;

    Coord m_apex;
    Coord m_min;  // box of the points
    Coord m_max;
    double m_lowest = 0.0;  // smallest turn of a point
    double m_bucket_width = 1.0;
    // Smallest L1 distance of a point from the apex: the widening is scaled by it.
    double m_nearest = 1.0;
    int m_buckets = 0;
    std::vector<double> m_from;  // turn range of edge i
    std::vector<double> m_to;
    BucketLists m_fan;  // the edges of each bucket of turns
};

// A list of segments with a grid over them, for a caller that asks many
// point questions of one list (is a point on one of the fascia lines?).
// The answers are those of the plain scans; the list must not change while
// the set is used (the set keeps its own copy).
#pragma once

#include <vector>

#include "geometry/SegmentGrid.h"

class SegmentSet {
public:
    SegmentSet() = default;
    explicit SegmentSet(std::vector<Segment> segments);

    const std::vector<Segment>& Segments() const { return m_segments; }
    // Indices, ascending, of the segments whose boxes may meet box grown by
    // up to 0.002.
    void Near(const Box& box, std::vector<int>& indices) const;
    // The same for the segments whose boxes may meet the segment s itself;
    // with in_order false in no particular order.
    void NearAlong(const Segment& s, std::vector<int>& indices, bool in_order = true) const;
    // IsPointOnLines(Segments(), p).
    bool IsPointOnAny(const Coord& p) const;
    // Some segment's centre lies on s, by IsPointOnSegment.
    bool HasCentreOn(const Segment& s) const { return LastWithCentreOn(s) >= 0; }
    // The last segment whose centre lies on s, or -1.
    int LastWithCentreOn(const Segment& s) const;

private:
    std::vector<Segment> m_segments;
    SegmentGrid m_grid;
    mutable std::vector<int> m_near;
};

// The segments of a list whose boxes come within a reach of a box: what a
// walk over the list with BoxesApart keeps, in list order. The list is
// indexed once and the index kept while the list stays the same: each run
// of an estimate looks up its own part of the plan's joints.
#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Box.h"
#include "geometry/Segment.h"
#include "geometry/SegmentGrid.h"

class NearSegments {
public:
    // Indices into segments, ascending, of those whose box is not more than
    // reach apart from box. A list named by a number other than 0 is taken
    // to be the list indexed under that number, if there is one; any other
    // is compared with the list indexed, byte for byte.
    void Find(const std::vector<Segment>& segments, long number, const Box& box, double reach,
              std::vector<int>* near);

private:
    bool Holds(const std::vector<Segment>& segments, long number) const;

    std::vector<Segment> m_segments;  // the list indexed
    long m_number = 0;                // its number, 0 for none
    SegmentGrid m_grid;
    std::vector<int> m_candidates;
};

// A uniform grid over the boxes of a list of segments: which segments may
// meet a box, without testing every segment. It only narrows a search: its
// callers run their own exact test on what it returns, so every answer stays
// what a scan of the whole list gives, in the same order.
//
// Degenerate cases:
// - a segment without length, or with a coordinate that is no finite number,
//   is returned for every query (the point tests take every point for a
//   segment without length);
// - an empty query box (min above max) or one with a coordinate that is no
//   number meets none of the other segments;
// - a query box reaching beyond the grid, to infinity even, is cut to it.
#pragma once

#include <vector>

#include "geometry/Box.h"
#include "geometry/Segment.h"

class SegmentGrid {
public:
    SegmentGrid() = default;
    // Each segment's box is grown by margin on every side.
    SegmentGrid(const std::vector<Segment>& segments, double margin);

    // Indices into the list the grid was made of, ascending and each once,
    // of the segments whose grown box meets box (edges touching count).
    void Query(const Box& box, std::vector<int>* indices) const;

    int Size() const { return int(m_boxes.size()); }

private:
    int CellX(double x) const;
    int CellY(double y) const;

    std::vector<Box> m_boxes;
    std::vector<int> m_everywhere;  // returned by every query
    Box m_extent;
    double m_cell_width = 1.0;
    double m_cell_height = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    // The segments of cell (x, y) are m_entries[m_first[c] .. m_first[c + 1]), c = y * m_columns + x.
    std::vector<int> m_first;
    std::vector<int> m_entries;
    // Marks the segments a query has met, so that each is returned once.
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_query = 0;
};

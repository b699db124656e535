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

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/BucketLists.h"
#include "geometry/Box.h"
#include "geometry/Segment.h"

class SegmentGrid {
public:
    SegmentGrid() = default;
    // Each segment's box is grown by margin on every side.
    SegmentGrid(const std::vector<Segment>& segments, double margin);
    // The grid of another list, as the constructor makes it, in the storage
    // this one holds already.
    void Rebuild(const std::vector<Segment>& segments, double margin);

    // Indices into the list the grid was made of, ascending and each once,
    // of the segments whose grown box meets box (edges touching count).
    void Query(const Box& box, std::vector<int>* indices) const;
    // The same for the segments whose grown box may meet the segment s
    // itself: only the cells s passes through are visited, so a long
    // diagonal s does not meet everything in its box. A superset: some
    // returned boxes meet only s's box. With in_order false the indices
    // come in no particular order, for a caller to whom it makes no
    // difference.
    void QueryAlong(const Segment& s, std::vector<int>* indices, bool in_order = true) const;

    // Whether test(i) holds for one of the segments Query(Box(p, p)) would
    // return; they are tried until one does, in no particular order.
    template <class Test>
    bool AnyAt(const Coord& p, Test&& test) const {
        for (int i : m_everywhere)
            if (test(i)) return true;
        const Box box(p, p);
        if (m_columns <= 0 || !IsUsable(box) || !Meets(box, m_extent)) return false;
        const int c = CellY(p.y) * m_columns + CellX(p.x);
        for (const int* k = m_cells.begin(c); k != m_cells.end(c); ++k)
            if (Meets(m_boxes[size_t(*k)], box) && test(*k)) return true;
        return false;
    }

    int Size() const { return int(m_boxes.size()); }
    // Segment entries over all cells: at most 16 a segment, however long.
    size_t Entries() const { return m_cells.Entries(); }

private:
    static bool IsUsable(const Box& box) {
        return !std::isnan(box.min.x) && !std::isnan(box.min.y) && !std::isnan(box.max.x) && !std::isnan(box.max.y) &&
               box.min.x <= box.max.x && box.min.y <= box.max.y;
    }
    static bool Meets(const Box& a, const Box& b) {
        return a.min.x <= b.max.x && b.min.x <= a.max.x && a.min.y <= b.max.y && b.min.y <= a.max.y;
    }
    long long CountEntries(const std::vector<int>& placed) const;
    void BeginQuery() const;
    void VisitCell(int x, int y, const Box& box, std::vector<int>* indices) const;
    // The same for a query of one cell, which meets each segment once.
    void VisitOnlyCell(int x, int y, const Box& box, std::vector<int>* indices) const;
    // Asked several times by every query, so kept where the queries can inline them.
    int CellX(double x) const {
        const double cell = std::floor((x - m_extent.min.x) / m_cell_width);
        return int(std::clamp(cell, 0.0, double(m_columns - 1)));
    }
    int CellY(double y) const {
        const double cell = std::floor((y - m_extent.min.y) / m_cell_height);
        return int(std::clamp(cell, 0.0, double(m_rows - 1)));
    }

    std::vector<Box> m_boxes;
    std::vector<int> m_everywhere;  // returned by every query
    Box m_extent;
    double m_cell_width = 1.0;
    double m_cell_height = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    // The segments of cell (x, y), bucket y * m_columns + x, in index order.
    BucketLists m_cells;
    // Marks the segments a query has met, so that each is returned once.
    mutable std::vector<unsigned> m_seen;
    mutable unsigned m_query = 0;
};

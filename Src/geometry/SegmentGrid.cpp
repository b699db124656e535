#include "geometry/SegmentGrid.h"

#include <algorithm>
#include <cmath>

namespace {

// Below this many segments one cell holds them all: a grid would not pay.
constexpr int kFewSegments = 16;
// Cells per segment, on average, and at most along one side.
constexpr double kCellsPerSegment = 1.0;
constexpr int kMaxCellsPerSide = 2048;
// Segments that each cross much of the extent (a star of long edges) would
// fill every cell: the grid is made coarser until its entries stay within
// this many a segment.
constexpr long long kMaxEntriesPerSegment = 16;

// Widening of the rows a segment covers in a column, relative to its
// coordinates: far beyond the rounding of the crossing with the column.
constexpr double kAlongPad = 1e-9;

bool IsFinite(const Coord& c) { return std::isfinite(c.x) && std::isfinite(c.y); }


int CellsAlong(double span, double cell) {
    if (!(span > 0.0) || !(cell > 0.0)) return 1;
    return int(std::min(double(kMaxCellsPerSide), std::max(1.0, std::ceil(span / cell))));
}

}  // namespace

SegmentGrid::SegmentGrid(const std::vector<Segment>& segments, double margin) { Rebuild(segments, margin); }

void SegmentGrid::Rebuild(const std::vector<Segment>& segments, double margin) {
    m_boxes.clear();
    m_everywhere.clear();
    m_extent = Box();
    m_cell_width = m_cell_height = 1.0;
    m_columns = m_rows = 0;
    m_cells.Clear();
    m_query = 0;
    m_boxes.reserve(segments.size());
    std::vector<int> placed;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        Box box;
        box.Add(s.c1).Add(s.c2);
        box.min = box.min - Coord(margin, margin);
        box.max = box.max + Coord(margin, margin);
        m_boxes.push_back(box);
        if (s.c1 == s.c2 || !IsFinite(s.c1) || !IsFinite(s.c2)) {
            m_everywhere.push_back(int(i));
        } else {
            m_extent.Add(box.min).Add(box.max);
            placed.push_back(int(i));
        }
    }
    m_seen.assign(segments.size(), 0);
    if (placed.empty()) return;

    const double width = m_extent.max.x - m_extent.min.x;
    const double height = m_extent.max.y - m_extent.min.y;
    const int n = int(placed.size());
    if (n >= kFewSegments) {
        // Square cells, about kCellsPerSegment of them a segment; a flat
        // extent gets one row or one column.
        const double area = width * height;
        const double cell = area > 0.0 ? std::sqrt(area / (n * kCellsPerSegment)) : std::max(width, height) / n;
        m_columns = CellsAlong(width, cell);
        m_rows = CellsAlong(height, cell);
    } else {
        m_columns = m_rows = 1;
    }
    m_cell_width = width > 0.0 ? width / m_columns : 1.0;
    m_cell_height = height > 0.0 ? height / m_rows : 1.0;
    while (m_columns * m_rows > 1 && CountEntries(placed) > kMaxEntriesPerSegment * n) {
        m_columns = std::max(1, m_columns / 2);
        m_rows = std::max(1, m_rows / 2);
        m_cell_width = width > 0.0 ? width / m_columns : 1.0;
        m_cell_height = height > 0.0 ? height / m_rows : 1.0;
    }

    std::vector<bool> in_cells(segments.size(), false);
    for (int i : placed) in_cells[size_t(i)] = true;
    m_cells.Build(m_columns * m_rows, segments.size(), [&](size_t i, auto&& visit) {
        if (!in_cells[i]) return;
        const Box& box = m_boxes[i];
        const int x0 = CellX(box.min.x), x1 = CellX(box.max.x);
        const int y0 = CellY(box.min.y), y1 = CellY(box.max.y);
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) visit(y * m_columns + x);
    });
}

long long SegmentGrid::CountEntries(const std::vector<int>& placed) const {
    long long entries = 0;
    for (int i : placed) {
        const Box& box = m_boxes[size_t(i)];
        entries += (long long)(CellX(box.max.x) - CellX(box.min.x) + 1) * (CellY(box.max.y) - CellY(box.min.y) + 1);
    }
    return entries;
}

void SegmentGrid::BeginQuery() const {
    if (++m_query == 0) {
        std::fill(m_seen.begin(), m_seen.end(), 0);
        m_query = 1;
    }
}

void SegmentGrid::VisitCell(int x, int y, const Box& box, std::vector<int>* indices) const {
    const int c = y * m_columns + x;
    for (const int* k = m_cells.begin(c); k != m_cells.end(c); ++k) {
        const int i = *k;
        if (m_seen[i] == m_query) continue;
        m_seen[i] = m_query;
        if (Meets(m_boxes[i], box)) indices->push_back(i);
    }
}

void SegmentGrid::VisitOnlyCell(int x, int y, const Box& box, std::vector<int>* indices) const {
    const int c = y * m_columns + x;
    for (const int* k = m_cells.begin(c); k != m_cells.end(c); ++k) {
        if (Meets(m_boxes[*k], box)) indices->push_back(*k);
    }
}

void SegmentGrid::Query(const Box& box, std::vector<int>* indices) const {
    indices->clear();
    indices->insert(indices->end(), m_everywhere.begin(), m_everywhere.end());
    bool in_order = true;
    if (m_columns > 0 && IsUsable(box) && Meets(box, m_extent)) {
        const int x0 = CellX(box.min.x), x1 = CellX(box.max.x);
        const int y0 = CellY(box.min.y), y1 = CellY(box.max.y);
        if (x0 == x1 && y0 == y1) {
            // A cell holds each of its segments once, in index order (a point's box).
            in_order = m_everywhere.empty();
            VisitOnlyCell(x0, y0, box, indices);
        } else {
            in_order = false;
            BeginQuery();
            for (int y = y0; y <= y1; ++y)
                for (int x = x0; x <= x1; ++x) VisitCell(x, y, box, indices);
        }
    }
    if (!in_order) std::sort(indices->begin(), indices->end());
}

void SegmentGrid::QueryAlong(const Segment& s, std::vector<int>* indices, bool in_order) const {
    const Box box = s.GetBox();
    if (!IsFinite(s.c1) || !IsFinite(s.c2) || m_columns <= 1) {
        Query(box, indices);
        return;
    }
    indices->clear();
    indices->insert(indices->end(), m_everywhere.begin(), m_everywhere.end());
    int cells = 0;
    if (Meets(box, m_extent)) {
        BeginQuery();
        // Column by column: the rows that s covers while it crosses the
        // column, a little wider than rounding could make them.
        const int x0 = CellX(box.min.x), x1 = CellX(box.max.x);
        const double dx = s.c2.x - s.c1.x, dy = s.c2.y - s.c1.y;
        for (int x = x0; x <= x1; ++x) {
            double lo_y = box.min.y, hi_y = box.max.y;
            if (dx != 0.0) {
                const double pad_x = kAlongPad * (1.0 + std::fabs(m_extent.min.x) + std::fabs(m_extent.max.x));
                const double left = m_extent.min.x + x * m_cell_width - pad_x;
                const double right = m_extent.min.x + (x + 1) * m_cell_width + pad_x;
                const double ta = std::clamp((left - s.c1.x) / dx, 0.0, 1.0);
                const double tb = std::clamp((right - s.c1.x) / dx, 0.0, 1.0);
                const double ya = s.c1.y + dy * ta, yb = s.c1.y + dy * tb;
                const double pad = kAlongPad * (1.0 + std::fabs(ya) + std::fabs(yb));
                lo_y = std::max(box.min.y, std::min(ya, yb) - pad);
                hi_y = std::min(box.max.y, std::max(ya, yb) + pad);
            }
            const int y0 = CellY(lo_y), y1 = CellY(hi_y);
            for (int y = y0; y <= y1; ++y) VisitCell(x, y, box, indices);
            cells += std::max(0, y1 - y0 + 1);
        }
    }
    // One cell's segments come in index order.
    if (in_order && (cells > 1 || !m_everywhere.empty())) std::sort(indices->begin(), indices->end());
}

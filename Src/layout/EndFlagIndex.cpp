#include "layout/EndFlagIndex.h"

#include <cmath>

#include "geometry/Geometry.h"
#include "layout/EndFlags.h"

namespace {

// Wider than the reach of the on-segment test (0.001 m and its box margin)
// and than the box rejection of the crossing test: the grids return every
// segment the plain tests could accept.
constexpr double kGridMargin = 0.002;

const EndFlagIndex* g_index = nullptr;

bool IsFinite(const Coord& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

EndFlagIndex::EndFlagIndex(const DeckArea& deck)
    : m_deck(deck),
      m_outer(g_index),
      m_panel(MakeLines(deck.m_panel_lines)),
      m_opening(MakeLines(ClosedEdges(deck.m_open_points))),
      m_slant(MakeLines(deck.m_slant_lines)),
      m_building(MakeLines(deck.m_build_lines)),
      m_outline(MakeLines(ClosedEdges(deck.m_shape_points))) {
    g_index = this;
}

EndFlagIndex::~EndFlagIndex() { g_index = m_outer; }

const EndFlagIndex* EndFlagIndex::For(const DeckArea& deck) {
    for (const EndFlagIndex* index = g_index; index != nullptr; index = index->m_outer)
        if (&index->m_deck == &deck) return index;
    return nullptr;
}

EndFlagIndex::Lines EndFlagIndex::MakeLines(std::vector<Segment> segments) {
    Lines lines;
    lines.grid = SegmentGrid(segments, kGridMargin);
    lines.segments = std::move(segments);
    return lines;
}

// Edge i runs from point i to point i + 1, the last one back to the first.
std::vector<Segment> EndFlagIndex::ClosedEdges(const std::vector<Coord>& points) {
    std::vector<Segment> edges;
    edges.reserve(points.size());
    for (size_t i = 0; i < points.size(); ++i) edges.emplace_back(points[i], points[(i + 1) % points.size()]);
    return edges;
}

bool EndFlagIndex::IsOnAny(const Lines& lines, const Coord& p) const {
    if (!IsFinite(p)) return IsPointOnLines(lines.segments, p);
    lines.grid.Query(Box(p, p), &m_near);
    for (int i : m_near) {
        const Segment& s = lines.segments[size_t(i)];
        if (IsPointOnSegment(p, s.c1, s.c2)) return true;
    }
    return false;
}

int EndFlagIndex::PointFlags(const Coord& p) const {
    int flags = 0;
    if (IsOnAny(m_panel, p)) flags |= EndFlagFascia;
    if (IsOnAny(m_opening, p)) flags |= EndFlagOpening;
    if (IsOnAny(m_slant, p)) flags |= EndFlagSlant;
    return flags;
}

void EndFlagIndex::MarkCrossings(const Segment& extended, int building_bit, int outline_bit, int flags[2],
                                 void (*mark)(const Segment&, const Segment&, int, int[2])) const {
    const bool finite = IsFinite(extended.c1) && IsFinite(extended.c2);
    for (const auto& [lines, bit] : {std::pair<const Lines*, int>{&m_building, building_bit},
                                     std::pair<const Lines*, int>{&m_outline, outline_bit}}) {
        if (!finite) {
            for (const Segment& s : lines->segments) mark(extended, s, bit, flags);
            continue;
        }
        lines->grid.Query(extended.GetBox(), &m_near);
        for (int i : m_near) mark(extended, lines->segments[size_t(i)], bit, flags);
    }
}

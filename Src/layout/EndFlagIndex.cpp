/*
 * Living indexes form a stack linked through m_outer, and a lookup by deck address returns the
 * newest one for that deck. A new index shares the grids of a living one or builds its own from
 * the deck's lines, and point queries combine hits from three of them.
 */
#include "layout/EndFlagIndex.h"

#include <cmath>

#include "geometry/Geometry.h"
#include "layout/EndFlags.h"

namespace {

const EndFlagIndex* g_index = nullptr;

}  // namespace

EndFlagIndex::Grids::Grids(const DeckArea& deck)
    : panel(deck.m_panel_lines),
      opening(ClosedEdges(deck.m_open_points)),
      slant(deck.m_slant_lines),
      building(deck.m_build_lines),
      outline(ClosedEdges(deck.m_shape_points)) {}

EndFlagIndex::EndFlagIndex(const DeckArea& deck) : m_deck(deck), m_outer(g_index) {
    const EndFlagIndex* living = For(deck);
    m_grids = living != nullptr ? living->m_grids : std::make_shared<const Grids>(deck);
    // Linked in only after the lookup, since For would otherwise return this index with its
    // m_grids still null.
    g_index = this;
}

// Indexes must die in reverse order of their making, or g_index could point to a dead one.
EndFlagIndex::~EndFlagIndex() { g_index = m_outer; }

const EndFlagIndex* EndFlagIndex::For(const DeckArea& deck) {
    for (const EndFlagIndex* index = g_index; index != nullptr; index = index->m_outer)
        if (&index->m_deck == &deck) return index;
    return nullptr;
}

// Edge i runs from point i to point i + 1, the last one back to the first.
std::vector<Segment> EndFlagIndex::ClosedEdges(const std::vector<Coord>& points) {
    std::vector<Segment> edges;
    edges.reserve(points.size());
    // With no points the body never runs, so the modulo never divides by zero.
    for (size_t i = 0; i < points.size(); ++i) edges.emplace_back(points[i], points[(i + 1) % points.size()]);
    return edges;
}

int EndFlagIndex::PointFlags(const Coord& p) const {
    int flags = 0;
    if (m_grids->panel.IsPointOnAny(p)) flags |= EndFlagFascia;
    if (m_grids->opening.IsPointOnAny(p)) flags |= EndFlagOpening;
    if (m_grids->slant.IsPointOnAny(p)) flags |= EndFlagSlant;
    return flags;
}

bool EndFlagIndex::IsFinite(const Segment& s) {
    return std::isfinite(s.c1.x) && std::isfinite(s.c1.y) && std::isfinite(s.c2.x) && std::isfinite(s.c2.y);
}

/*
 * Narrows the edges of a closed outline to candidates for a query, through a grid when indexed and
 * as the full index list otherwise. Candidates still need the exact test, which IsPointOnEdge runs
 * itself. The const queries rewrite a shared scratch list and a cached fan, so threads must not
 * query one object concurrently.
 */
#include "geometry/ShapeEdges.h"

#include <cmath>

#include "geometry/Predicates.h"

namespace {

// Wider than the reach of the on-segment test (0.001 and its box margin) and
// than the box rejection of the crossing tests (0.001).
constexpr double kGridMargin = 0.002;

// Edge i lands at position i, matching Edge(i); with 3 points the last edge runs 2 to 0.
std::vector<Segment> ClosedEdges(const std::vector<Coord>& points) {
    std::vector<Segment> edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) edges.emplace_back(points[i], points[(i + 1) % points.size()]);
    return edges;
}

bool IsFinite(const Box& box) {
    return std::isfinite(box.min.x) && std::isfinite(box.min.y) && std::isfinite(box.max.x) &&
           std::isfinite(box.max.y);
}

}  // namespace

ShapeEdges::ShapeEdges(const std::vector<Coord>& points, bool indexed) : m_points(points), m_indexed(indexed) {
    // The grid and box stay unfilled here, so every query checks m_indexed before using them.
    if (!indexed) return;
    m_grid = SegmentGrid(ClosedEdges(points), kGridMargin);
    m_has_box = GetBoundBox(m_min, m_max, points);
}

void ShapeEdges::Near(const Box& box, std::vector<int>& indices) const {
    // A box that is no finite number asks of every edge, as the plain scan.
    if (m_indexed && IsFinite(box)) {
        m_grid.Query(box, &indices);
        return;
    }
    indices.resize(m_points.size());
    for (std::size_t i = 0; i < indices.size(); ++i) indices[i] = int(i);
}

void ShapeEdges::NearAlong(const Segment& s, std::vector<int>& indices) const {
    if (!m_indexed) {
        Near(s.GetBox(), indices);
        return;
    }
    m_grid.QueryAlong(s, &indices);
}

void ShapeEdges::NearRay(const Segment& ray, std::vector<int>& indices) const {
    if (!m_indexed) {
        NearAlong(ray, indices);
        return;
    }
    // The fan depends only on the far end: moving ray.c1 reuses it, while alternating ray.c2
    // rebuilds it each time.
    if (!m_has_fan || !(m_fan.Apex() == ray.c2)) {
        m_fan = EdgeFan(m_points, ray.c2);
        m_has_fan = true;
    }
    if (!m_fan.Near(ray.c1, indices)) m_grid.QueryAlong(ray, &indices);
}

bool ShapeEdges::IsPointOnEdge(const Coord& p) const {
    if (!m_indexed) return IsPointOnShapeEdge(m_points, p);
    // The box has no size; the grid's 0.002 margin covers the 0.001 reach.
    Near(Box(p, p), m_near);
    for (int i : m_near) {
        const Segment edge = Edge(std::size_t(i));
        if (IsPointOnSegment(p, edge.c1, edge.c2)) return true;
    }
    return false;
}

bool ShapeEdges::GetBox(Coord& min, Coord& max) const {
    if (!m_indexed) return GetBoundBox(min, max, m_points);
    min = m_min;
    max = m_max;
    return m_has_box;
}

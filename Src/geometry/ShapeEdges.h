// The edges of a closed point list as the point-in-shape test and the
// clipping see them: either plainly (every edge is a candidate of every
// question) or through a grid over the edges' boxes, for a caller that asks
// many questions of one long outline. Both give the same answers: the grid
// only leaves out edges that the exact tests would refuse.
//
// The point list is referred to, not copied: it must outlive the edges and
// not change while they are used.
#pragma once

#include <vector>

#include "geometry/Coord.h"
#include "geometry/EdgeFan.h"
#include "geometry/SegmentGrid.h"

class ShapeEdges {
public:
    // With indexed false nothing is built: for a single question.
    ShapeEdges(const std::vector<Coord>& points, bool indexed);

    const std::vector<Coord>& Points() const { return m_points; }
    std::size_t Count() const { return m_points.size(); }
    bool IsIndexed() const { return m_indexed; }
    // Edge i, from point i to point i + 1 (the last one back to the first).
    Segment Edge(std::size_t i) const { return Segment(m_points[i], m_points[(i + 1) % m_points.size()]); }

    // The indices, ascending, of the edges that may meet box grown by
    // margin (margin at most the grid's, 0.002): all of them when plain.
    void Near(const Box& box, std::vector<int>& indices) const;
    // The same for the edges that may meet the segment s itself.
    void NearAlong(const Segment& s, std::vector<int>& indices) const;
    // The edges the point-in-shape count may take for a ray from ray.c1 to
    // ray.c2: every edge whose ends lie on two sides of the ray's line by
    // Cross(ray.c2 - ray.c1, v - ray.c1) > 0 and whose crossing lies on the
    // ray. Indexed, rays that share their far end are answered by the edges'
    // fan seen from it (made at the first such ray), others as NearAlong.
    void NearRay(const Segment& ray, std::vector<int>& indices) const;
    // Within 0.001 of an edge, as IsPointOnShapeEdge.
    bool IsPointOnEdge(const Coord& p) const;
    // The box of the points, as GetBoundBox; false for no points.
    bool GetBox(Coord& min, Coord& max) const;

private:
    const std::vector<Coord>& m_points;
    bool m_indexed;
    SegmentGrid m_grid;
    Coord m_min;
    Coord m_max;
    bool m_has_box = false;
    mutable std::vector<int> m_near;
    mutable EdgeFan m_fan;
    mutable bool m_has_fan = false;
};

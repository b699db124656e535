// A closed curve made ready to cut many shapes: its points with the near
// doubles dropped, its turn, a grid over its edges and its edges in rows by
// height, built once. The questions a cut asks of the curve go through them
// and answer what a scan of every edge answers (see each one).
#pragma once

#include "geometry/BucketLists.h"
#include "geometry/Box.h"
#include "geometry/Coord.h"
#include "geometry/SegmentGrid.h"

#include <cstddef>
#include <vector>

class CuttingCurve {
public:
    CuttingCurve(const std::vector<Coord>& closedCurve, double eps);

    double Eps() const { return m_eps; }
    // How many points closedCurve had.
    std::size_t GivenSize() const { return m_given_size; }
    // ReduceDoubleVertexB(closedCurve, eps); edge j runs from point j to the next one.
    const std::vector<Coord>& Points() const { return m_points; }
    bool IsCounterClockwise() const { return m_counter_clockwise; }

    // Edges, ascending, whose boxes may come within Reach() of box: every
    // edge that does is among them.
    void EdgesNear(const Box& box, std::vector<int>& edges) const;
    static double Reach(double eps);

    // IsPointNearShape(Points(), p, eps).
    bool IsNear(const Coord& p) const;
    // IsInsideOffBoundary(p, Points()).
    bool IsInside(const Coord& p) const;
    // The first point of Points() closer than eps to p, or -1.
    int FirstPointWithin(const Coord& p) const;
    // The nearest edge to p as a scan of every edge in order finds it (the
    // first of equally near ones), when it lies within the on-curve
    // tolerance (0.001): its distance, with its index in j and in
    // beside_edge whether the nearest point lies between its ends. Farther
    // than that, some distance of at least the tolerance, j and beside_edge
    // unset.
    double NearestEdge(const Coord& p, std::size_t& j, bool& beside_edge) const;

private:
    int RowOf(double y) const;
    void BuildRows();

    double m_eps;
    std::size_t m_given_size;
    std::vector<Coord> m_points;
    bool m_counter_clockwise;
    SegmentGrid m_grid;
    mutable std::vector<int> m_near;
    // The edges by height, in rows over the curve's height, for the inside
    // test. No rows when a height is no finite number.
    int m_rows = 0;
    double m_lowest = 0.0;
    double m_highest = 0.0;
    double m_row_height = 1.0;
    BucketLists m_row_edges;
};

// Squared distance from p to the edge r0 -> r1, with in t the parameter of
// p's foot on the edge's line (0 for an edge without length).
double GetSquaredEdgeDistance(const Coord& p, const Coord& r0, const Coord& r1, double& t);

// Cutting of a polygon by a closed curve: the parts inside a counter-clockwise
// curve, or outside a clockwise one. Lists of fewer than three points are no
// polygon here. Inputs are read only; every result is a new list.
#pragma once

#include "geometry/Coord.h"

#include <vector>

class CuttingCurve;

// Entry of the cutting list.
struct ShapePoint {
    // -1: a shape vertex still to use; -2: used up or cut away;
    // j >= 0: a point on curve edge j (R[j] -> R[(j+1) mod m]).
    int edge_index = -1;
    Coord coord;
};

// A curve point found on a shape edge, keyed by its parameter along the edge.
struct CrossPoint {
    Coord coord;
    int edge_index = 0;
};

// Values of ShapePoint::edge_index below zero.
inline constexpr int kShapeVertex = -1;
inline constexpr int kUsedPoint = -2;

// The shape's vertices merged with the curve points on its edges, in
// boundary order.
std::vector<ShapePoint> AddCrossPoint(const std::vector<Coord>& shape, const std::vector<Coord>& curve,
                                      double eps);

// Drops every point closer than eps to an earlier kept-or-dropped point.
std::vector<Coord> ReduceDoubleVertexA(const std::vector<Coord>& points, double eps);

// Drops every point closer than eps to its predecessor in the input (the last
// point for the first).
std::vector<Coord> ReduceDoubleVertexB(const std::vector<Coord>& points, double eps);

// Folds each run of entries closer than eps to the one before into one entry.
std::vector<ShapePoint> ReduceDoubleVertex(const std::vector<ShapePoint>& list, double eps);

// p within eps of a vertex of shape, or on one of its edges (within 0.001).
bool IsPointNearShape(const std::vector<Coord>& shape, const Coord& p, double eps);

// Shoelace sum greater than zero; a zero-area list is clockwise.
bool IsCounterClockwise(const std::vector<Coord>& poly);

// Pieces of shape on the kept side of closedCurve: inside it when it runs
// counter-clockwise, outside it when it runs clockwise. The pieces run the
// way the shape runs. Fewer than three shape points give
// no piece; fewer than three curve points give the shape as passed. When
// nothing crosses, a counter-clockwise curve gives the curve if it lies in
// the shape, the shape if the shape lies in it, and nothing if they lie
// apart; a clockwise curve gives nothing if the shape lies in it and the
// whole shape otherwise (also when the curve lies in the shape: a piece
// cannot hold a hole).
std::vector<std::vector<Coord>> CutShapeByCurve(const std::vector<Coord>& shape,
                                                const std::vector<Coord>& closedCurve, double eps);
// The same with the curve made ready once, for cutting many shapes by it.
std::vector<std::vector<Coord>> CutShapeByCurve(const std::vector<Coord>& shape, const CuttingCurve& curve);

// Pieces of shape inside outline (counter-clockwise) and outside hole (clockwise).
std::vector<std::vector<Coord>> CutShapeByOutlineAndHole(const std::vector<Coord>& shape,
                                                         const std::vector<Coord>& outline,
                                                         const std::vector<Coord>& hole, double eps);
std::vector<std::vector<Coord>> CutShapeByOutlineAndHole(const std::vector<Coord>& shape, const CuttingCurve& outline,
                                                         const CuttingCurve& hole);

#include "geometry/ShapeCutting.h"

#include "geometry/CuttingCurve.h"
#include "geometry/Intersection.h"
#include "geometry/PieceWalker.h"
#include "geometry/Predicates.h"
#include "geometry/WindingNumber.h"

#include <algorithm>
#include <cmath>

namespace {

// Angle-sum threshold (radians) of the inside test.
constexpr double kWindingEps = 0.1;
// Determinant tolerance (an area) of the edge crossings.
constexpr double kCrossDetEps = 1e-8;
// Tolerance of a point on a segment (IsPointOnSegment).
constexpr double kOnEdgeTolerance = 0.001;
// Growth of the boxes of the quick rejection, above rounding.
constexpr double kBoxMargin = 1e-9;
// A crossing of a curve edge whose first vertex lies on the shape edge counts
// on its own only beyond this many times eps from that vertex.
constexpr double kPastVertexDistance = 5.0;

using PointList = std::vector<Coord>;
using Pieces = std::vector<PointList>;

bool IsInside(const Coord& p, const PointList& poly) {
    return IsInsideByWinding(p, poly.size(), poly.data(), kWindingEps);
}

std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

// A curve point keyed by its parameter along the current shape edge.
struct KeyedCrossPoint {
    double t;
    CrossPoint point;
};

// Stores point under t unless t is already a key: the first one wins.
void StoreCrossPoint(std::vector<KeyedCrossPoint>& points, double t, const Coord& coord, int edge_index) {
    for (const KeyedCrossPoint& k : points) {
        if (k.t == t) return;
    }
    points.push_back({t, {coord, edge_index}});
}

// No vertex of inner lies outside outer beyond the near tolerance, and at
// least one lies clearly inside it.
bool LiesWithin(const PointList& inner, const PointList& outer, double eps) {
    bool clearly_inside = false;
    for (const Coord& v : inner) {
        if (IsPointNearShape(outer, v, eps)) continue;
        if (!IsInsideOffBoundary(v, outer)) return false;
        clearly_inside = true;
    }
    return clearly_inside;
}

// LiesWithin(inner, curve.Points(), eps).
bool LiesWithin(const PointList& inner, const CuttingCurve& curve) {
    bool clearly_inside = false;
    for (const Coord& v : inner) {
        if (curve.IsNear(v)) continue;
        if (!curve.IsInside(v)) return false;
        clearly_inside = true;
    }
    return clearly_inside;
}

Coord GetMeanPoint(const PointList& points) {
    Coord sum(0.0, 0.0);
    for (const Coord& p : points) sum += p;
    return sum / static_cast<double>(points.size());
}

// Nothing crossed: the shape and the curve are nested or apart. The shape's
// centre alone would keep a whole shape that only surrounds a
// counter-clockwise curve, turn a shape lying apart from it into the curve
// itself, and drop a shape whose centre lies in a clockwise curve that lies
// within it; the vertices tell those cases apart, and the centre decides
// only where they cannot. A shape around a clockwise curve stays whole, as a
// single piece cannot hold the hole.
Pieces CutWithoutCrossing(const PointList& shape0, const CuttingCurve& curve) {
    const PointList& curve0 = curve.Points();
    const bool counter_clockwise = curve.IsCounterClockwise();
    const bool centre_inside = IsInside(GetMeanPoint(shape0), curve0);
    const bool curve_within = LiesWithin(curve0, shape0, curve.Eps());
    const bool shape_within = LiesWithin(shape0, curve);
    if (counter_clockwise) {
        if (curve_within) return {curve0};
        if (shape_within || centre_inside) return {shape0};
        return {};
    }
    if (curve_within) return {shape0};
    if (shape_within || centre_inside) return {};
    return {shape0};
}

// Marks the shape vertices on the cut-away side. Vertices on the curve stay.
void MarkCutAwayVertices(std::vector<ShapePoint>& list, const CuttingCurve& curve) {
    for (ShapePoint& e : list) {
        if (e.edge_index != kShapeVertex) continue;
        if (curve.IsNear(e.coord)) continue;
        const bool inside = curve.IsInside(e.coord);
        if (curve.IsCounterClockwise() != inside) e.edge_index = kUsedPoint;
    }
}

// Whether the box of segment r0-r1 meets box, both grown by the margin.
bool BoxesMeet(const Box& box, const Coord& r0, const Coord& r1) {
    const double min_x = r0.x < r1.x ? r0.x : r1.x;
    const double max_x = r0.x < r1.x ? r1.x : r0.x;
    const double min_y = r0.y < r1.y ? r0.y : r1.y;
    const double max_y = r0.y < r1.y ? r1.y : r0.y;
    return min_x <= box.max.x + kBoxMargin && max_x >= box.min.x - kBoxMargin &&
           min_y <= box.max.y + kBoxMargin && max_y >= box.min.y - kBoxMargin;
}

// The cutting list of shape and curve. With past_vertices a curve edge whose
// first vertex lies on a shape edge is intersected with that edge as well:
// where the edge runs off at a flat angle within the tolerance of the shape
// edge, its true crossing can lie far from the vertex.
std::vector<ShapePoint> MergeCurvePoints(const std::vector<Coord>& shape, const std::vector<Coord>& curve,
                                         double eps, bool past_vertices, const CuttingCurve* indexed) {
    const std::size_t n = shape.size();
    const std::size_t m = curve.size();
    std::vector<ShapePoint> result;
    std::vector<KeyedCrossPoint> add_points;
    std::vector<int> near;
    // A curve vertex farther than this from a shape edge's box cannot lie on
    // the edge, nor snap to one of its ends.
    const double vertex_reach = std::fmax(eps, kOnEdgeTolerance) + kBoxMargin;
    for (std::size_t i = 0; i < n; ++i) {
        const Coord& p0 = shape[i];
        const Coord& p1 = shape[Next(i, n)];
        result.push_back({kShapeVertex, p0});
        const Box edge_box = Segment(p0, p1).GetBox();

        add_points.clear();
        const std::size_t tried = indexed ? (indexed->EdgesNear(edge_box, near), near.size()) : m;
        for (std::size_t h = 0; h < tried; ++h) {
            const std::size_t j = indexed ? static_cast<std::size_t>(near[h]) : h;
            const int edge = static_cast<int>(j);
            const Coord& r0 = curve[j];
            const Coord& r1 = curve[Next(j, m)];
            // The tests below cannot succeed for a curve edge away from the
            // shape edge; most are, so they are passed over cheaply.
            const bool vertex_near = IsInBox(edge_box, r0, BoxTestGrown, vertex_reach);
            if (!vertex_near && !BoxesMeet(edge_box, r0, r1)) continue;
            double t = 0.0;
            const bool vertex_on_edge = vertex_near && GetParamOnSegment(t, r0, p0, p1, eps);
            if (vertex_on_edge) {
                // A curve vertex on the edge stands for its curve edge here.
                StoreCrossPoint(add_points, t, r0, edge);
                if (!past_vertices) continue;
            }
            Coord xc;
            double tt[2] = {0.0, 0.0};
            if (IntersectLinesWithParams(p0, p1, r0, r1, xc, tt, kCrossDetEps) &&
                0.0 <= tt[0] && tt[0] <= 1.0 && 0.0 <= tt[1] && tt[1] <= 1.0) {
                // Past a vertex on the edge only a crossing well away from it
                // is an event of its own; a near one is the vertex itself.
                if (vertex_on_edge && (xc - r0).GetLength() <= kPastVertexDistance * eps) continue;
                StoreCrossPoint(add_points, tt[0], xc, edge);
            }
        }
        // Keys are distinct, so the order of equal keys cannot matter.
        std::sort(add_points.begin(), add_points.end(),
                  [](const KeyedCrossPoint& a, const KeyedCrossPoint& b) { return a.t < b.t; });
        for (const KeyedCrossPoint& k : add_points) result.push_back({k.point.edge_index, k.point.coord});
    }
    return result;
}

}  // namespace

std::vector<ShapePoint> AddCrossPoint(const std::vector<Coord>& shape, const std::vector<Coord>& curve,
                                      double eps) {
    return MergeCurvePoints(shape, curve, eps, false, nullptr);
}

std::vector<std::vector<Coord>> CutShapeByCurve(const std::vector<Coord>& shape,
                                                const std::vector<Coord>& closedCurve, double eps) {
    return CutShapeByCurve(shape, CuttingCurve(closedCurve, eps));
}

std::vector<std::vector<Coord>> CutShapeByCurve(const std::vector<Coord>& shape, const CuttingCurve& curve) {
    const double eps = curve.Eps();
    const PointList shape0 = ReduceDoubleVertexB(shape, eps);
    const PointList& curve0 = curve.Points();
    if (shape0.size() < 3) return {};
    if (curve0.size() < 3) return {shape};

    // The inside and near tests ignore the curve's orientation, so they run
    // on the curve as it is whichever way it turns.
    // The walk keeps the shape's inside to its left; a clockwise shape is
    // walked reversed and its pieces turned back.
    const bool shape_turned = !IsCounterClockwise(shape0);
    const PointList walked = shape_turned ? PointList(shape0.rbegin(), shape0.rend()) : shape0;
    std::vector<ShapePoint> shape2 =
        ReduceDoubleVertex(MergeCurvePoints(walked, curve0, eps, true, &curve), eps);
    if (shape2.size() <= shape0.size()) return CutWithoutCrossing(shape0, curve);

    MarkCutAwayVertices(shape2, curve);

    Pieces pieces = PieceWalker(shape2, walked, curve).Walk();
    if (shape_turned) {
        for (PointList& piece : pieces) std::reverse(piece.begin(), piece.end());
    }
    return pieces;
}

std::vector<std::vector<Coord>> CutShapeByOutlineAndHole(const std::vector<Coord>& shape,
                                                         const std::vector<Coord>& outline,
                                                         const std::vector<Coord>& hole, double eps) {
    return CutShapeByOutlineAndHole(shape, CuttingCurve(outline, eps), CuttingCurve(hole, eps));
}

std::vector<std::vector<Coord>> CutShapeByOutlineAndHole(const std::vector<Coord>& shape, const CuttingCurve& outline,
                                                         const CuttingCurve& hole) {
    if (shape.size() < 3 || outline.GivenSize() < 3) return {};
    const Pieces cut_by_outline = CutShapeByCurve(shape, outline);
    Pieces result;
    for (const PointList& piece : cut_by_outline) {
        if (piece.size() <= 2) continue;
        Pieces cut_by_hole = CutShapeByCurve(piece, hole);
        for (PointList& p : cut_by_hole) {
            if (p.size() > 2) result.push_back(std::move(p));
        }
    }
    return result;
}

#include "geometry/ShapeCutting.h"

#include "geometry/Intersection.h"
#include "geometry/Predicates.h"

#include <algorithm>

namespace {

// Angle-sum threshold (radians) of the inside test.
constexpr double kWindingEps = 0.1;
// Determinant tolerance (an area) of the edge crossings.
constexpr double kCrossDetEps = 1e-8;

using PointList = std::vector<Coord>;
using Pieces = std::vector<PointList>;

bool IsInside(const Coord& p, const PointList& poly) {
    return IsInsideByWinding(p, poly.size(), poly.data(), kWindingEps);
}

double Distance(const Coord& a, const Coord& b) { return (a - b).GetLength(); }

std::size_t Prev(std::size_t i, std::size_t n) { return i == 0 ? n - 1 : i - 1; }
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
        if (!IsInside(v, outer)) return false;
        clearly_inside = true;
    }
    return clearly_inside;
}

Coord GetMeanPoint(const PointList& points) {
    Coord sum(0.0, 0.0);
    for (const Coord& p : points) sum += p;
    return sum / static_cast<double>(points.size());
}

// Nothing crossed: the shape and the curve are nested or apart. Behind a
// counter-clockwise curve the shape's centre alone would keep a whole shape
// that only surrounds the curve, and turn a shape lying apart from the curve
// into the curve itself; the vertices tell those cases apart.
Pieces CutWithoutCrossing(const PointList& shape0, const PointList& curve0, bool counter_clockwise,
                          double eps) {
    const bool centre_inside = IsInside(GetMeanPoint(shape0), curve0);
    if (!counter_clockwise) {
        if (centre_inside) return {};
        return {shape0};
    }
    if (LiesWithin(curve0, shape0, eps)) return {curve0};
    if (centre_inside || LiesWithin(shape0, curve0, eps)) return {shape0};
    return {};
}

// Marks the shape vertices on the cut-away side. Vertices on the curve stay.
void MarkCutAwayVertices(std::vector<ShapePoint>& list, const PointList& curve0, bool counter_clockwise,
                         double eps) {
    for (ShapePoint& e : list) {
        if (e.edge_index != kShapeVertex) continue;
        if (IsPointNearShape(curve0, e.coord, eps)) continue;
        const bool inside = IsInside(e.coord, curve0);
        if (counter_clockwise != inside) e.edge_index = kUsedPoint;
    }
}

std::size_t CountRemaining(const std::vector<ShapePoint>& list) {
    return static_cast<std::size_t>(std::count_if(list.begin(), list.end(), [](const ShapePoint& e) {
        return e.edge_index != kUsedPoint;
    }));
}

// First curve point whose successor is a shape vertex still in use: the shape
// enters the kept side there.
bool FindPieceStart(const std::vector<ShapePoint>& list, std::size_t& start) {
    const std::size_t n = list.size();
    for (std::size_t s = 0; s < n; ++s) {
        if (list[s].edge_index >= 0 && list[Next(s, n)].edge_index == kShapeVertex) {
            start = s;
            return true;
        }
    }
    return false;
}

// Appends and uses up the first entry lying on curve edge j, if any.
void TakeCurvePoint(std::vector<ShapePoint>& list, int j, PointList& piece) {
    for (ShapePoint& e : list) {
        if (e.edge_index == j) {
            e.edge_index = kUsedPoint;
            piece.push_back(e.coord);
            return;
        }
    }
}

// From the crossing on curve edge a, runs along the curve back to edge e0,
// taking the curve points on the way and the curve vertices inside the shape.
void FollowCurve(std::vector<ShapePoint>& list, const PointList& shape0, const PointList& curve0, int a,
                 int e0, double eps, PointList& piece) {
    const int m = static_cast<int>(curve0.size());
    int j = a;
    for (int steps = 0; steps < m; ++steps) {
        TakeCurvePoint(list, j, piece);
        const Coord& v = curve0[(j + 1) % m];
        if (IsPointNearShape(shape0, v, eps) || IsInside(v, shape0)) piece.push_back(v);
        if (j == e0) break;
        j = (j + 1) % m;
    }
}

// One piece: from the start along the shape to the next curve point, then
// along the curve back to the start's edge.
PointList AssemblePiece(std::vector<ShapePoint>& list, std::size_t start, const PointList& shape0,
                        const PointList& curve0, double eps) {
    const std::size_t n = list.size();
    const int e0 = list[start].edge_index;
    PointList piece;
    list[start].edge_index = kUsedPoint;
    piece.push_back(list[start].coord);
    for (std::size_t k = 1; k < n; ++k) {
        ShapePoint& e = list[(start + k) % n];
        if (e.edge_index == kUsedPoint) continue;
        const int a = e.edge_index;
        e.edge_index = kUsedPoint;
        piece.push_back(e.coord);
        if (a == kShapeVertex) continue;
        if (a != e0) FollowCurve(list, shape0, curve0, a, e0, eps, piece);
        break;
    }
    return piece;
}

// Used when no curve point leads into a kept shape vertex, e.g. when every
// shape vertex is cut away: joins the remaining entries in list order and
// bridges between crossings on different curve edges by the curve vertices
// inside the shape. Uses nothing up.
PointList AssembleFallback(const std::vector<ShapePoint>& list, const PointList& shape0,
                           const PointList& curve0, double eps) {
    const int m = static_cast<int>(curve0.size());
    PointList piece;
    int h = kShapeVertex;
    for (const ShapePoint& e : list) {
        const int a = e.edge_index;
        if (a == kUsedPoint) continue;
        if (a == kShapeVertex) {
            piece.push_back(e.coord);
            h = kShapeVertex;
            continue;
        }
        if (h == kShapeVertex || h == a) {
            piece.push_back(e.coord);
        } else {
            bool took_curve_vertex = false;
            for (int k = (h + 1) % m; k != h; k = (k + 1) % m) {
                const Coord& v = curve0[k];
                if (!IsPointNearShape(shape0, v, eps) && IsInside(v, shape0)) {
                    piece.push_back(v);
                    took_curve_vertex = true;
                }
                if (k == a) {
                    piece.push_back(e.coord);
                    if (took_curve_vertex) break;
                }
            }
        }
        h = a;
    }
    return ReduceDoubleVertexA(piece, eps);
}

}  // namespace

std::vector<ShapePoint> AddCrossPoint(const std::vector<Coord>& shape, const std::vector<Coord>& curve,
                                      double eps) {
    const std::size_t n = shape.size();
    const std::size_t m = curve.size();
    std::vector<ShapePoint> result;
    std::vector<KeyedCrossPoint> add_points;
    for (std::size_t i = 0; i < n; ++i) {
        const Coord& p0 = shape[i];
        const Coord& p1 = shape[Next(i, n)];
        result.push_back({kShapeVertex, p0});

        add_points.clear();
        for (std::size_t j = 0; j < m; ++j) {
            const int edge = static_cast<int>(j);
            double t = 0.0;
            if (GetParamOnSegment(t, curve[j], p0, p1, eps)) {
                // A curve vertex on the edge stands for its curve edge here.
                StoreCrossPoint(add_points, t, curve[j], edge);
                continue;
            }
            Coord xc;
            double tt[2] = {0.0, 0.0};
            if (IntersectLinesWithParams(p0, p1, curve[j], curve[Next(j, m)], xc, tt, kCrossDetEps) &&
                0.0 <= tt[0] && tt[0] <= 1.0 && 0.0 <= tt[1] && tt[1] <= 1.0) {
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

std::vector<Coord> ReduceDoubleVertexA(const std::vector<Coord>& points, double eps) {
    const std::size_t n = points.size();
    std::vector<char> use(n, 1);
    // A point removed by an earlier one still removes later points near it.
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (use[j] && Distance(points[i], points[j]) < eps) use[j] = 0;
        }
    }
    std::vector<Coord> result;
    for (std::size_t i = 0; i < n; ++i) {
        if (use[i]) result.push_back(points[i]);
    }
    return result;
}

std::vector<Coord> ReduceDoubleVertexB(const std::vector<Coord>& points, double eps) {
    const std::size_t n = points.size();
    std::vector<Coord> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (Distance(points[i], points[Prev(i, n)]) >= eps) result.push_back(points[i]);
    }
    return result;
}

std::vector<ShapePoint> ReduceDoubleVertex(const std::vector<ShapePoint>& list, double eps) {
    const std::size_t n = list.size();
    std::vector<ShapePoint> result;
    result.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (Distance(list[i].coord, list[Prev(i, n)].coord) < eps) continue;

        // Follow the run of close entries. A shape vertex in it makes the
        // whole run a shape vertex at the position of the last curve point.
        ShapePoint folded = list[i];
        std::size_t k = i;
        for (std::size_t steps = 1; steps < n; ++steps) {
            const std::size_t k1 = Next(k, n);
            if (!(Distance(list[k1].coord, list[k].coord) < eps)) break;
            if (list[k1].edge_index == kShapeVertex) {
                folded.edge_index = kShapeVertex;
            } else if (list[k1].edge_index < 0) {
                break;
            } else {
                folded.coord = list[k1].coord;
            }
            k = k1;
        }
        result.push_back(folded);
    }
    return result;
}

bool IsPointNearShape(const std::vector<Coord>& shape, const Coord& p, double eps) {
    for (const Coord& v : shape) {
        if (Distance(p, v) < eps) return true;
    }
    return IsPointOnShapeEdge(shape, p);
}

bool IsCounterClockwise(const std::vector<Coord>& poly) {
    const std::size_t n = poly.size();
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const Coord& p = poly[i];
        const Coord& q = poly[Next(i, n)];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum > 0.0;
}

std::vector<std::vector<Coord>> CutShapeByCurve(const std::vector<Coord>& shape,
                                                const std::vector<Coord>& closedCurve, double eps) {
    const PointList shape0 = ReduceDoubleVertexB(shape, eps);
    const PointList curve0 = ReduceDoubleVertexB(closedCurve, eps);
    if (shape0.size() < 3) return {};
    if (curve0.size() < 3) return {shape};

    // The inside and near tests ignore the curve's orientation, so they run
    // on the curve as it is whichever way it turns.
    const bool counter_clockwise = IsCounterClockwise(curve0);
    std::vector<ShapePoint> shape2 = ReduceDoubleVertex(AddCrossPoint(shape0, curve0, eps), eps);
    if (shape2.size() <= shape0.size()) return CutWithoutCrossing(shape0, curve0, counter_clockwise, eps);

    MarkCutAwayVertices(shape2, curve0, counter_clockwise, eps);

    // One piece a pass, until a pass uses nothing up.
    Pieces result;
    std::size_t prev = shape2.size() + 1;
    for (;;) {
        const std::size_t remaining = CountRemaining(shape2);
        if (remaining == 0 || remaining >= prev) break;
        prev = remaining;

        std::size_t start = 0;
        if (!FindPieceStart(shape2, start)) {
            PointList piece = AssembleFallback(shape2, shape0, curve0, eps);
            if (piece.size() > 2) result.push_back(std::move(piece));
            break;
        }
        PointList piece = ReduceDoubleVertexB(AssemblePiece(shape2, start, shape0, curve0, eps), eps);
        if (piece.size() > 2) result.push_back(std::move(piece));
    }
    return result;
}

std::vector<std::vector<Coord>> CutShapeByOutlineAndHole(const std::vector<Coord>& shape,
                                                         const std::vector<Coord>& outline,
                                                         const std::vector<Coord>& hole, double eps) {
    if (shape.size() < 3 || outline.size() < 3) return {};
    const Pieces cut_by_outline = CutShapeByCurve(shape, outline, eps);
    Pieces result;
    for (const PointList& piece : cut_by_outline) {
        if (piece.size() <= 2) continue;
        Pieces cut_by_hole = CutShapeByCurve(piece, hole, eps);
        for (PointList& p : cut_by_hole) {
            if (p.size() > 2) result.push_back(std::move(p));
        }
    }
    return result;
}

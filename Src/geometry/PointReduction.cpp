/*
 * Thins point lists by dropping points closer than eps to another, and tests closed polygons for
 * nearness and orientation. The functions keep no state and return new lists, leaving their input
 * as it was. Except in the all-pairs thinning, index 0 follows the last index, so a closing
 * duplicate counts as a neighbour.
 */
#include "geometry/ShapeCutting.h"

#include "geometry/Predicates.h"

namespace {

double Distance(const Coord& a, const Coord& b) { return (a - b).GetLength(); }

std::size_t Prev(std::size_t i, std::size_t n) { return i == 0 ? n - 1 : i - 1; }
std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

}  // namespace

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

// Compares with the input predecessor, not the last point kept, so a chain of close steps shrinks
// to its first point however far it stretches. When every point is close to its predecessor, as in
// a one-point list, the result is empty.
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
        // Only the first entry of a run gets past here; the loop below folds in the rest.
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
    // The edge test rejects points beyond a segment's ends, so just outside a corner only the
    // vertex loop above can match.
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
    // The sum is twice the signed area: (0,0), (1,0), (1,1) gives 1. Zero area or an empty list
    // yields false.
    return sum > 0.0;
}

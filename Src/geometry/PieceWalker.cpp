#include "geometry/PieceWalker.h"

#include "geometry/Intersection.h"
#include "geometry/Predicates.h"
#include "geometry/WindingNumber.h"

#include <cmath>

namespace {

// Angle-sum threshold (radians) of the inside test.
constexpr double kWindingEps = 0.1;
// A point closer than this to a curve edge lies on it; a stretch of the
// shape's boundary that close to a curve edge, and parallel to it within the
// sine below, runs along the curve. (CuttingCurve::NearestEdge answers
// exactly within this distance.)
constexpr double kOnCurveTolerance = 0.001;
constexpr double kParallelSine = 0.01;
// Where along a stretch its side is sampled, in order of preference.
constexpr double kStretchSamples[] = {0.5, 0.25, 0.75};

// Parameters along a curve edge this close are the same position.
constexpr double kParamTie = 1e-9;

constexpr std::size_t kNone = static_cast<std::size_t>(-1);

std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

}  // namespace

PieceWalker::PieceWalker(const std::vector<ShapePoint>& list, const std::vector<Coord>& shape0,
                         const CuttingCurve& curve)
    : m_list(list),
      m_shape0(shape0),
      m_curve(curve),
      m_curve0(curve.Points()),
      m_counter_clockwise(curve.IsCounterClockwise()),
      m_eps(curve.Eps()),
      m_edge(list.size(), -1),
      m_param(list.size(), 0.0),
      m_shape_goes_on(list.size(), 0),
      m_curve_goes_on(list.size(), 0),
      m_left_along_shape(list.size(), 0),
      m_left_along_curve(list.size(), 0),
      m_used(list.size(), 0) {
    // Everything a walk decides on is fixed before any piece uses points up.
    for (std::size_t k = 0; k < m_list.size(); ++k) AttachToCurve(k);
    for (std::size_t k = 0; k < m_list.size(); ++k) {
        if (!IsOnCurve(k)) continue;
        m_shape_goes_on[k] = IsStretchKept(m_list[k].coord, m_list[Next(k, m_list.size())].coord);
        m_curve_goes_on[k] = IsCurveInsideAfter(k);
    }
}

std::vector<std::vector<Coord>> PieceWalker::Walk() {
    std::vector<std::vector<Coord>> result;
    for (std::size_t k = 0; k < m_list.size(); ++k) {
        if (!IsOnCurve(k) || !m_shape_goes_on[k] || m_left_along_shape[k]) continue;
        std::vector<Coord> piece = ReduceDoubleVertexB(AssemblePiece(k), m_eps);
        if (piece.size() > 2) result.push_back(std::move(piece));
    }
    return result;
}

// A curve point keeps its edge; a kept shape vertex within eps of a curve
// vertex, or on a curve edge, is attached to that vertex's edge or that edge.
void PieceWalker::AttachToCurve(std::size_t k) {
    const ShapePoint& e = m_list[k];
    const std::size_t m = m_curve0.size();
    if (e.edge_index == kUsedPoint) return;
    if (e.edge_index >= 0) {
        const std::size_t j = static_cast<std::size_t>(e.edge_index);
        const std::size_t j1 = Next(j, m);
        // A point at the end of its edge goes on along the next one.
        if ((e.coord - m_curve0[j1]).GetLength() < m_eps) {
            m_edge[k] = static_cast<int>(j1);
            m_param[k] = 0.0;
            return;
        }
        const Coord d = m_curve0[j1] - m_curve0[j];
        const double len2 = d.Dot(d);
        m_edge[k] = e.edge_index;
        m_param[k] = len2 > 0.0 ? (e.coord - m_curve0[j]).Dot(d) / len2 : 0.0;
        return;
    }
    const int i = m_curve.FirstPointWithin(e.coord);
    if (i >= 0) {
        m_edge[k] = i;
        m_param[k] = 0.0;
        return;
    }
    std::size_t j = 0;
    bool beside_edge = false;
    if (m_curve.NearestEdge(e.coord, j, beside_edge) < kOnCurveTolerance && beside_edge) {
        const Coord d = m_curve0[Next(j, m)] - m_curve0[j];
        m_edge[k] = static_cast<int>(j);
        m_param[k] = (e.coord - m_curve0[j]).Dot(d) / d.Dot(d);
    }
}

bool PieceWalker::IsInsideCurve(const Coord& p) const {
    return IsInsideByWinding(p, m_curve0.size(), m_curve0.data(), kWindingEps);
}

// Whether the stretch a -> b of the shape's boundary borders the kept side.
// Off the curve the inside test decides. Along the curve the directions do:
// the kept side lies to the left of the curve and the shape's inside to the
// left of its boundary, so the stretch borders the kept side when both run
// the same way.
bool PieceWalker::IsStretchKept(const Coord& a, const Coord& b) const {
    const Coord d = b - a;
    for (const double t : kStretchSamples) {
        const Coord p = a + d * t;
        std::size_t j = 0;
        bool beside_edge = false;
        if (m_curve.NearestEdge(p, j, beside_edge) >= kOnCurveTolerance) {
            return m_curve.IsInside(p) == m_counter_clockwise;
        }
        Coord e = m_curve0[Next(j, m_curve0.size())] - m_curve0[j];
        Coord u = d;
        if (beside_edge && std::fabs(u.Normalize().Cross(e.Normalize())) < kParallelSine) {
            return u.Dot(e) > 0.0;
        }
        // Near a curve vertex, or the curve passes the sample across the
        // stretch: try another sample.
    }
    return IsInsideCurve(a + d * 0.5) == m_counter_clockwise;
}

// The curve runs on inside the shape after point k, up to the next point on
// its edge or the edge's end.
bool PieceWalker::IsCurveInsideAfter(std::size_t k) const {
    const std::size_t j = static_cast<std::size_t>(m_edge[k]);
    const std::size_t next = FindNextOnCurveEdge(m_edge[k], m_param[k], k);
    const Coord& to = next != kNone ? m_list[next].coord : m_curve0[Next(j, m_curve0.size())];
    const Coord p = (m_list[k].coord + to) * 0.5;
    return !IsPointNearShape(m_shape0, p, m_eps) && IsInsideOffBoundary(p, m_shape0);
}

// The point on curve edge j next beyond parameter after, coming from point
// k. Points at the same parameter as k (within the tie tolerance) come first,
// in the shape's order from k, so that a corner of the shape lying on the
// curve beside k is not skipped; points a piece has passed through already
// are skipped.
std::size_t PieceWalker::FindNextOnCurveEdge(int j, double after, std::size_t k) const {
    const std::size_t n = m_list.size();
    std::size_t best = kNone;
    double best_param = INFINITY;
    std::size_t best_order = n;
    for (std::size_t h = 0; h < n; ++h) {
        // Point k itself comes again only once the curve has gone round.
        if (m_edge[h] != j || (h == k && after != -INFINITY)) continue;
        if (h != m_start && m_left_along_shape[h] && m_left_along_curve[h]) continue;
        double param = m_param[h];
        std::size_t order = 0;
        if (std::fabs(param - after) <= kParamTie && k != kNone) {
            order = (h + n - k) % n;
            if (order > n / 2) continue;
            param = after;
        } else if (!(param > after)) {
            continue;
        }
        if (param < best_param || (param == best_param && order < best_order)) {
            best = h;
            best_param = param;
            best_order = order;
        }
    }
    return best;
}

std::vector<Coord> PieceWalker::AssemblePiece(std::size_t start) {
    const std::size_t n = m_list.size();
    std::vector<Coord> piece;
    m_start = start;
    std::size_t k = start;
    // Every round uses a point up in one of its two roles at least.
    for (std::size_t rounds = 0; rounds <= 2 * n; ++rounds) {
        m_left_along_shape[k] = 1;
        piece.push_back(m_list[k].coord);
        const std::size_t turn = WalkShape(k, start, piece);
        if (turn == kNone) break;
        m_left_along_curve[turn] = 1;
        // Turning at start again means the curve touches the boundary there
        // from inside: the piece runs round the curve and back, so start
        // stands in it twice.
        piece.push_back(m_list[turn].coord);
        k = FollowCurve(turn, start, piece);
        if (k == kNone || k == start) break;
    }
    return piece;
}

// Takes the kept shape vertices after point k, and the points where the
// curve only touches the boundary from outside, up to the point where the
// piece turns onto the curve, which it answers; kNone when the walk closes at
// start or meets a point already used. A cut-away vertex right after a point
// on the curve means the boundary left the kept side along the curve without
// a crossing of its own (it lies within the tolerance of the curve there):
// the piece turns onto the curve at that point.
std::size_t PieceWalker::WalkShape(std::size_t k, std::size_t start, std::vector<Coord>& piece) {
    const std::size_t n = m_list.size();
    std::size_t last_on_curve = k;
    for (std::size_t h = Next(k, n), steps = 1; steps <= n; h = Next(h, n), ++steps) {
        if (IsOnCurve(h)) {
            if (m_curve_goes_on[h] || !m_shape_goes_on[h]) return m_left_along_curve[h] ? kNone : h;
            if (h == start || m_left_along_shape[h]) return kNone;
            m_left_along_shape[h] = 1;
            piece.push_back(m_list[h].coord);
            last_on_curve = h;
            continue;
        }
        if (m_list[h].edge_index == kUsedPoint) {
            if (last_on_curve != kNone && !m_left_along_curve[last_on_curve]) return last_on_curve;
            continue;
        }
        if (m_used[h]) return kNone;
        m_used[h] = 1;
        piece.push_back(m_list[h].coord);
        last_on_curve = kNone;
    }
    return kNone;
}

// From point k along the curve to the next point where the shape's boundary
// goes on, taking the curve vertices on the way that lie inside or on the
// shape and the points where the curve touches the boundary from inside.
// kNone when that point has been left along the shape already, unless it is
// start.
std::size_t PieceWalker::FollowCurve(std::size_t k, std::size_t start, std::vector<Coord>& piece) {
    const std::size_t m = m_curve0.size();
    std::size_t from = k;
    std::size_t j = static_cast<std::size_t>(m_edge[k]);
    double after = m_param[k];
    for (std::size_t steps = 0; steps <= m + m_list.size(); ++steps) {
        const std::size_t next = FindNextOnCurveEdge(static_cast<int>(j), after, from);
        if (next != kNone) {
            if (next == start) return start;
            if (m_shape_goes_on[next]) return m_left_along_shape[next] ? kNone : next;
            // Another piece turned onto the curve here, so the kept side lies
            // beyond this point only within the tolerance: the piece ends.
            if (m_left_along_curve[next]) return kNone;
            // Passed through: no piece starts or turns here any more.
            m_left_along_shape[next] = 1;
            m_left_along_curve[next] = 1;
            piece.push_back(m_list[next].coord);
            from = next;
            after = m_param[next];
            continue;
        }
        const Coord& v = m_curve0[Next(j, m)];
        if (IsPointNearShape(m_shape0, v, m_eps) || IsInsideOffBoundary(v, m_shape0)) piece.push_back(v);
        j = Next(j, m);
        after = -INFINITY;
    }
    return kNone;
}

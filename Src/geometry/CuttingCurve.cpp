#include "geometry/CuttingCurve.h"

#include "geometry/Predicates.h"
#include "geometry/Segment.h"
#include "geometry/ShapeCutting.h"
#include "geometry/WindingNumber.h"

#include <cmath>
#include <limits>

namespace {

// The tolerances the questions use: a point on an edge (0.001 and the
// rounding margin of its box test), a point near an edge's line, a vertex
// within eps. The grid reaches beyond all of them.
constexpr double kEdgeTolerance = 0.001;
constexpr double kReachSlack = 1e-6;
// A point closer than this to a curve edge lies on it (see NearestEdge).
constexpr double kOnCurveTolerance = 0.001;
// The inside test's rows hold at most this many edges an edge.
constexpr long long kMaxRowEntriesPerEdge = 16;

std::size_t Next(std::size_t i, std::size_t n) { return i + 1 == n ? 0 : i + 1; }

std::vector<Segment> EdgesOf(const std::vector<Coord>& points) {
    std::vector<Segment> edges;
    if (points.size() < 3) return edges;
    edges.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) edges.emplace_back(points[i], points[Next(i, points.size())]);
    return edges;
}

Box PointBox(const Coord& p) {
    Box box;
    box.Add(p);
    return box;
}

}  // namespace

CuttingCurve::CuttingCurve(const std::vector<Coord>& closedCurve, double eps)
    : m_eps(eps),
      m_given_size(closedCurve.size()),
      m_points(ReduceDoubleVertexB(closedCurve, eps)),
      m_counter_clockwise(::IsCounterClockwise(m_points)),
      m_grid(EdgesOf(m_points), Reach(eps)) {
    BuildRows();
}

void CuttingCurve::BuildRows() {
    const std::size_t n = m_points.size();
    if (n < 3) return;
    double lowest = m_points[0].y, highest = m_points[0].y;
    for (const Coord& p : m_points) {
        if (!std::isfinite(p.y)) return;
        lowest = std::fmin(lowest, p.y);
        highest = std::fmax(highest, p.y);
    }
    m_lowest = lowest;
    m_highest = highest;
    const double height = highest - lowest;
    auto set_rows = [&](int rows) {
        m_rows = rows;
        m_row_height = height > 0.0 ? height / rows : 1.0;
    };
    auto spans = [&](std::size_t i, auto&& visit) {
        const double a = m_points[i].y, b = m_points[Next(i, n)].y;
        for (int r = RowOf(std::fmin(a, b)), last = RowOf(std::fmax(a, b)); r <= last; ++r) visit(r);
    };
    auto count_entries = [&] {
        long long entries = 0;
        for (std::size_t i = 0; i < n; ++i) spans(i, [&](int) { ++entries; });
        return entries;
    };
    // About one row an edge; made coarser while the edges that rise far
    // (the straight sides of a deck) would fill too many rows.
    set_rows(height > 0.0 ? int(n) : 1);
    while (m_rows > 1 && count_entries() > kMaxRowEntriesPerEdge * (long long)n) set_rows(std::max(1, m_rows / 2));
    m_row_edges.Build(m_rows, n, spans);
}

int CuttingCurve::RowOf(double y) const {
    const double r = std::floor((y - m_lowest) / m_row_height);
    return int(std::fmin(std::fmax(r, 0.0), double(m_rows - 1)));
}

double CuttingCurve::Reach(double eps) { return std::fmax(eps, kEdgeTolerance) + kReachSlack; }

void CuttingCurve::EdgesNear(const Box& box, std::vector<int>& edges) const {
    edges.clear();
    if (m_points.size() < 3) {
        for (std::size_t i = 0; i < m_points.size(); ++i) edges.push_back(static_cast<int>(i));
        return;
    }
    m_grid.Query(box, &edges);
}

bool CuttingCurve::IsNear(const Coord& p) const {
    EdgesNear(PointBox(p), m_near);
    const std::size_t n = m_points.size();
    // A point within eps is the start of its own edge, so its edge is near.
    for (const int i : m_near) {
        if ((p - m_points[i]).GetLength() < m_eps) return true;
    }
    for (const int i : m_near) {
        if (IsPointOnSegment(p, m_points[i], m_points[(i + 1) % n])) return true;
    }
    return false;
}

int CuttingCurve::FirstPointWithin(const Coord& p) const {
    EdgesNear(PointBox(p), m_near);
    for (const int i : m_near) {
        if ((p - m_points[i]).GetLength() < m_eps) return i;
    }
    return -1;
}

// Only an edge crossing the horizontal through p to the right of p counts,
// and such an edge's box meets the ray from p to the right.
// Any edge that counts rises or falls through p's height, so it stands in
// p's row; the others in the row count nothing.
bool CuttingCurve::IsInside(const Coord& p) const {
    const std::size_t n = m_points.size();
    if (n < 3) return false;
    const int* first = nullptr;
    const int* last = nullptr;
    if (m_rows > 0) {
        // Only an edge rising or falling past p's height counts: none when
        // p lies beside the curve's height (or is no number).
        if (!(p.y >= m_lowest && p.y < m_highest)) return false;
        const int r = RowOf(p.y);
        first = m_row_edges.begin(r);
        last = m_row_edges.end(r);
    } else {
        Box ray;
        ray.min = p;
        ray.max = Coord(std::numeric_limits<double>::infinity(), p.y);
        EdgesNear(ray, m_near);
        first = m_near.data();
        last = first + m_near.size();
    }
    int winding = 0;
    for (const int* k = first; k != last; ++k) {
        const int i = *k;
        const Coord& a = m_points[i];
        const Coord& b = m_points[Next(i, n)];
        const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
        if (a.y <= p.y) {
            if (b.y > p.y && side > 0.0) ++winding;
        } else if (b.y <= p.y && side < 0.0) {
            --winding;
        }
    }
    return winding != 0;
}

double CuttingCurve::NearestEdge(const Coord& p, std::size_t& j, bool& beside_edge) const {
    EdgesNear(PointBox(p), m_near);
    const std::size_t m = m_points.size();
    double best = INFINITY;
    for (const int k : m_near) {
        const std::size_t i = static_cast<std::size_t>(k);
        double t = 0.0;
        const double dist2 = GetSquaredEdgeDistance(p, m_points[i], m_points[Next(i, m)], t);
        if (dist2 < best) {
            best = dist2;
            j = i;
            beside_edge = t > 0.0 && t < 1.0;
        }
    }
    const double dist = std::sqrt(best);
    // Every edge within the tolerance was a candidate; a farther answer
    // only says "off the curve".
    return dist < kOnCurveTolerance ? dist : std::fmax(dist, kOnCurveTolerance);
}

double GetSquaredEdgeDistance(const Coord& p, const Coord& r0, const Coord& r1, double& t) {
    const Coord e = r1 - r0;
    const double len2 = e.Dot(e);
    t = len2 > 0.0 ? (p - r0).Dot(e) / len2 : 0.0;
    const double clamped = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const Coord off = p - (r0 + e * clamped);
    return off.Dot(off);
}

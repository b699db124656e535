/*
 * Decides whether a closed point list bounds a simple polygon. The points are first stripped of
 * consecutive repeats, then turned into edges that remember their ring position. Neighbouring
 * edges get only the fold-back test, since their shared corner would count as a meeting in the
 * general test. The remaining pairs go through a sweep sorted by x, which stops at the first
 * meeting.
 */
#include "geometry/SelfCrossing.h"

#include <algorithm>
#include <cstddef>

namespace {

struct Edge {
    Coord a, b;
    size_t index;  // position in the ring
    double min_x() const { return std::min(a.x, b.x); }
    double max_x() const { return std::max(a.x, b.x); }
};

int Orientation(const Coord& p, const Coord& q, const Coord& r) {
    const double cross = (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    return cross > 0.0 ? 1 : cross < 0.0 ? -1 : 0;
}

// r on the segment pq, given the three are collinear.
bool Within(const Coord& p, const Coord& q, const Coord& r) {
    return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
           r.y <= std::max(p.y, q.y);
}

bool SegmentsMeet(const Edge& e, const Edge& f) {
    const int o1 = Orientation(e.a, e.b, f.a), o2 = Orientation(e.a, e.b, f.b);
    const int o3 = Orientation(f.a, f.b, e.a), o4 = Orientation(f.a, f.b, e.b);
    // Differing signs include 0 against 1 or -1, so an end that just touches the other edge can
    // already pass here.
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && Within(e.a, e.b, f.a)) || (o2 == 0 && Within(e.a, e.b, f.b)) ||
           (o3 == 0 && Within(f.a, f.b, e.a)) || (o4 == 0 && Within(f.a, f.b, e.b));
}

// Neighbours share a corner; they meet only when the next one runs back
// along the first.
bool NeighboursFold(const Edge& first, const Edge& next) {
    if (Orientation(first.a, first.b, next.b) != 0) return false;
    const Coord d1 = first.b - first.a, d2 = next.b - next.a;
    // With no turn, the dot product's sign separates straight on from back: (0,0)-(4,0) then
    // (4,0)-(1,0) gives 4 * -3 = -12, a fold.
    return d1.x * d2.x + d1.y * d2.y < 0.0;
}

std::vector<Coord> WithoutRepeats(const std::vector<Coord>& points) {
    std::vector<Coord> ring;
    for (const Coord& p : points) {
        if (ring.empty() || ring.back().x != p.x || ring.back().y != p.y) ring.push_back(p);
    }
    // Drops the closing copy of the first point, which would otherwise make a zero-length edge
    // between last and first.
    while (ring.size() > 1 && ring.back().x == ring.front().x && ring.back().y == ring.front().y)
        ring.pop_back();
    return ring;
}

}  // namespace

bool HasMeetingEdges(const std::vector<Coord>& closed_points) {
    const std::vector<Coord> ring = WithoutRepeats(closed_points);
    const size_t n = ring.size();
    if (n < 3) return true;
    std::vector<Edge> edges;
    edges.reserve(n);
    for (size_t i = 0; i < n; ++i) edges.push_back(Edge{ring[i], ring[(i + 1) % n], i});

    auto neighbours = [n](size_t i, size_t j) { return (i + 1) % n == j || (j + 1) % n == i; };
    for (size_t i = 0; i < n; ++i) {
        if (NeighboursFold(edges[i], edges[(i + 1) % n])) return true;
    }
    // In a triangle each pair of edges is a neighbouring pair, already tested above.
    if (n == 3) return false;

    // A sweep along x: only edges whose x ranges overlap are compared.
    std::vector<const Edge*> order;
    order.reserve(n);
    for (const Edge& e : edges) order.push_back(&e);
    std::sort(order.begin(), order.end(),
              [](const Edge* l, const Edge* r) { return l->min_x() < r->min_x(); });
    for (size_t k = 0; k < n; ++k) {
        const Edge& e = *order[k];
        // Starts ascend, so the first edge beginning beyond e's right end rules out the rest;
        // equality stays in because touching counts.
        for (size_t m = k + 1; m < n && order[m]->min_x() <= e.max_x(); ++m) {
            const Edge& f = *order[m];
            if (neighbours(e.index, f.index)) continue;
            if (SegmentsMeet(e, f)) return true;
        }
    }
    return false;
}

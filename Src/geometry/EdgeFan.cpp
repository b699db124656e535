#include "geometry/EdgeFan.h"

#include <algorithm>
#include <cmath>

namespace {

// Farther from the origin than this, or nearer the apex, nothing is built.
constexpr double kFanCoordinateLimit = 1e6;
constexpr double kFanApexClearance = 0.5;
// About one bucket an edge; edges spanning many directions (the long straight
// sides of a deck) make the fan coarser until its entries stay within this
// many an edge.
constexpr long long kMaxEntriesPerEdge = 16;
// Widening of a question's turn range, scaled by the extent over the nearest
// distance to the apex: the side test misplaces only points within some
// 1e-15 of that ratio, and the turns round by a few 1e-16.
constexpr double kWidening = 1e-10;

bool IsUsable(const Coord& p) {
    return std::fabs(p.x) <= kFanCoordinateLimit && std::fabs(p.y) <= kFanCoordinateLimit;
}

}  // namespace

EdgeFan::EdgeFan(const std::vector<Coord>& points, const Coord& apex) : m_apex(apex) {
    const size_t n = points.size();
    if (n < 2 || !IsUsable(apex)) return;
    m_min = m_max = points[0];
    for (const Coord& p : points) {
        if (!IsUsable(p) || !(apex.x - p.x >= kFanApexClearance && apex.y - p.y >= kFanApexClearance)) return;
        m_min = Coord(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
        m_max = Coord(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
    }
    std::vector<double> turn(n);
    m_nearest = (apex.x - points[0].x) + (apex.y - points[0].y);
    for (size_t i = 0; i < n; ++i) {
        turn[i] = Turn(points[i]);
        m_nearest = std::min(m_nearest, (apex.x - points[i].x) + (apex.y - points[i].y));
    }
    m_from.resize(n);
    m_to.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const double a = turn[i], b = turn[(i + 1) % n];
        m_from[i] = std::min(a, b);
        m_to[i] = std::max(a, b);
    }
    m_lowest = *std::min_element(turn.begin(), turn.end());
    const double span = *std::max_element(turn.begin(), turn.end()) - m_lowest;

    auto set_buckets = [&](int count) {
        m_buckets = count;
        m_bucket_width = span > 0.0 ? span / count : 1.0;
    };
    set_buckets(span > 0.0 ? int(n) : 1);
    while (m_buckets > 1 && CountEntries() > kMaxEntriesPerEdge * (long long)n)
        set_buckets(std::max(1, m_buckets / 2));

    m_fan.Build(m_buckets, n, [&](size_t i, auto&& visit) {
        if (points[i] == points[(i + 1) % n]) return;
        for (int k = BucketOf(m_from[i]), last = BucketOf(m_to[i]); k <= last; ++k) visit(k);
    });
}

double EdgeFan::Turn(const Coord& v) const {
    const double dx = m_apex.x - v.x;
    const double dy = m_apex.y - v.y;
    return dy / (dx + dy);
}

int EdgeFan::BucketOf(double turn) const {
    const double k = std::floor((turn - m_lowest) / m_bucket_width);
    return int(std::clamp(k, 0.0, double(m_buckets - 1)));
}

long long EdgeFan::CountEntries() const {
    long long entries = 0;
    for (size_t i = 0; i < m_from.size(); ++i) entries += BucketOf(m_to[i]) - BucketOf(m_from[i]) + 1;
    return entries;
}

bool EdgeFan::Near(const Coord& p, std::vector<int>& indices) const {
    if (!IsBuilt() || !IsUsable(p)) return false;
    if (!(p.x < m_apex.x && p.y < m_apex.y)) return false;
    // How far p may be from a point: its box with the points' box.
    const double extent = (std::max(m_max.x, p.x) - std::min(m_min.x, p.x)) +
                          (std::max(m_max.y, p.y) - std::min(m_min.y, p.y));
    const double widening = kWidening * (1.0 + extent / m_nearest);
    const double turn = Turn(p);
    const double low = turn - widening, high = turn + widening;
    indices.clear();
    const int first = BucketOf(low), last = BucketOf(high);
    for (int k = first; k <= last; ++k) {
        for (const int* e = m_fan.begin(k); e != m_fan.end(k); ++e) {
            if (m_from[size_t(*e)] <= high && low <= m_to[size_t(*e)]) indices.push_back(*e);
        }
    }
    if (last > first) {
        std::sort(indices.begin(), indices.end());
        indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    }
    return true;
}

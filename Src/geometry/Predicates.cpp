#include "geometry/Predicates.h"

#include <cfloat>
#include <cmath>

namespace {

// Distance from a line within which a point counts as on it.
constexpr double kOnLineTolerance = 0.001;
// Growth of the quick rejection box, above rounding.
constexpr double kBoxMargin = 1e-9;
// |u.y| of a unit direction below which a segment runs horizontally.
constexpr double kHorizontalTolerance = 0.001;

}  // namespace

bool GetBoundBox(Coord& min, Coord& max, const std::vector<Coord>& pts) {
    min = Coord(DBL_MAX, DBL_MAX);
    max = Coord(-DBL_MAX, -DBL_MAX);
    for (const Coord& p : pts) {
        if (min.x > p.x) min.x = p.x;
        if (min.y > p.y) min.y = p.y;
        if (max.x < p.x) max.x = p.x;
        if (max.y < p.y) max.y = p.y;
    }
    return !pts.empty();
}

bool IsPointOnSegment(const Coord& p, const Coord& c1, const Coord& c2) {
    // Beyond the tolerance from the segment's box the steps below cannot
    // answer true; most points tested are, so they are passed over cheaply.
    // (A zero-length segment has no direction and takes every point.)
    const double reach = kOnLineTolerance + kBoxMargin;
    if (!(c1 == c2) &&
        (p.x < (c1.x < c2.x ? c1.x : c2.x) - reach || p.x > (c1.x < c2.x ? c2.x : c1.x) + reach ||
         p.y < (c1.y < c2.y ? c1.y : c2.y) - reach || p.y > (c1.y < c2.y ? c2.y : c1.y) + reach)) {
        return false;
    }
    Coord d = c2 - c1;
    d.Normalize();
    const Coord q1 = p - c1;
    const Coord q2 = p - c2;
    if (d.Dot(q1) < 0.0) return false;
    if (d.Dot(q2) > 0.0) return false;
    return std::fabs(d.x * q1.y - d.y * q1.x) < kOnLineTolerance;
}

bool Segment::IsPointOn(const Coord& p) const { return IsPointOnSegment(p, c1, c2); }

bool IsPointOnLines(const std::vector<Segment>& lines, const Coord& p) {
    for (const Segment& s : lines) {
        if (IsPointOnSegment(p, s.c1, s.c2)) return true;
    }
    return false;
}

bool IsPointOnShapeEdge(const std::vector<Coord>& shape, const Coord& p) {
    const std::size_t n = shape.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (IsPointOnSegment(p, shape[i], shape[(i + 1) % n])) return true;
    }
    return false;
}

bool HasCollinearLine(const std::vector<Segment>& lines, const Coord& a, const Coord& b) {
    Coord d = b - a;
    d.Normalize();
    for (const Segment& s : lines) {
        if (std::fabs(d.Cross(s.c1 - a)) < kOnLineTolerance &&
            std::fabs(d.Cross(s.c2 - a)) < kOnLineTolerance) {
            return true;
        }
    }
    return false;
}

bool IsFreeConvexCorner(const std::vector<Segment>& lines, const std::vector<Coord>& shape,
                        const std::vector<Segment>& others, const Coord& pt) {
    const std::size_t n = shape.size();
    for (const Segment& line : lines) {
        const Coord u = line.GetDirection();
        if (std::fabs(u.Cross(Coord(1.0, 0.0))) >= kHorizontalTolerance) continue;
        for (std::size_t j = 0; j < n; ++j) {
            if (!(shape[j] == pt)) continue;
            const Coord& prev = shape[j == 0 ? n - 1 : j - 1];
            const Coord& next = shape[j + 1 == n ? 0 : j + 1];
            const double turn = (pt - prev).Cross(next - prev);
            if (turn > 0.0) return !IsPointOnLines(others, pt);
        }
    }
    return false;
}

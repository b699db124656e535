#include "geometry/Intersection.h"

#include "geometry/Predicates.h"

#include <cmath>

namespace {

// A segment with |dx| + |dy| at most this has no direction.
constexpr double kMinDirectionLength = 1e-5;
// Beyond this coordinate magnitude the crossing is computed near the origin,
// relative to the smallest coordinates of the four end points.
constexpr double kFarCoordinate = 10000.0;
constexpr double kFarMargin = 1e-5;
// Closeness to an end point and growth of the segments' boxes.
constexpr double kEndEps = 1e-12;
// Parallel tolerances of the normalised determinant.
constexpr double kLinesDetEps = 1e-7;
constexpr double kSegmentsDetEps = 1e-9;

// Wider than the rounding of the box tests, so that the box rejection
// refuses only what they would refuse.
constexpr double kBoxRoundingMargin = 1e-9;

bool IsFar(double v) { return std::fabs(v) - kFarCoordinate > kFarMargin; }


// Unit direction by |dx| + |dy|; false when the segment has none.
bool GetManhattanDirection(const Segment& s, Coord& u) {
    const Coord d = s.c2 - s.c1;
    const double len = std::fabs(d.x) + std::fabs(d.y);
    if (len <= kMinDirectionLength) return false;
    u = d * (1.0 / len);
    return true;
}

}  // namespace

bool IntersectLinesEps(const Segment& s1, const Segment& s2, Coord& xc, double /*eps*/, double detEps) {
    xc = Coord(0.0, 0.0);

    // Far from the origin the line constants k1, k2 would lose the digits of
    // the crossing, so the work is done on copies moved near the origin.
    const bool far_x = IsFar(s1.c2.x) && IsFar(s2.c2.x);
    const bool far_y = IsFar(s1.c2.y) && IsFar(s2.c2.y);
    const bool moved = far_x || far_y;
    Segment a = s1;
    Segment b = s2;
    Coord origin;
    if (moved) {
        origin.x = Min(Min(Min(s1.c1.x, s1.c2.x), s2.c1.x), s2.c2.x);
        origin.y = Min(Min(Min(s1.c1.y, s1.c2.y), s2.c1.y), s2.c2.y);
        a = s1 - origin;
        b = s2 - origin;
    }

    Coord u1;
    Coord u2;
    if (!GetManhattanDirection(a, u1)) return false;
    if (!GetManhattanDirection(b, u2)) return false;

    const double det = u1.x * u2.y - u1.y * u2.x;
    if (std::fabs(det) <= detEps) return false;

    // Each line as u.y * x - u.x * y = k.
    const double k1 = u1.y * a.c1.x - u1.x * a.c1.y;
    const double k2 = u2.y * b.c1.x - u2.x * b.c1.y;
    xc = Coord((k2 * u1.x - k1 * u2.x) / det, (k2 * u1.y - k1 * u2.y) / det);
    if (moved) xc += origin;
    return true;
}

bool SegmentBoxesApart(const Segment& a, const Segment& b, double margin) {
    const Box p = a.GetBox();
    const Box q = b.GetBox();
    return p.min.x - q.max.x > margin || q.min.x - p.max.x > margin || p.min.y - q.max.y > margin ||
           q.min.y - p.max.y > margin;
}

bool IntersectSegmentsEps(const Segment& s1, const Segment& s2, bool endsCount, Coord& xc, double eps,
                          double detEps) {
    // A crossing must lie in both boxes grown by eps.
    if (SegmentBoxesApart(s1, s2, 2.0 * eps + kBoxRoundingMargin)) {
        xc = Coord(0.0, 0.0);
        return false;
    }
    if (!IntersectLinesEps(s1, s2, xc, eps, detEps)) return false;
    if (!endsCount) {
        if (IsNear(xc, s1.c1, eps) || IsNear(xc, s1.c2, eps) || IsNear(xc, s2.c1, eps) ||
            IsNear(xc, s2.c2, eps)) {
            return false;
        }
    }
    return IsInBox(s1.GetBox(), xc, BoxTestGrown, eps) && IsInBox(s2.GetBox(), xc, BoxTestGrown, eps);
}

bool IntersectLines(const Segment& s1, const Segment& s2, Coord& xc) {
    return IntersectLinesEps(s1, s2, xc, kEndEps, kLinesDetEps);
}

bool IntersectSegments(const Segment& s1, const Segment& s2, bool endsCount, Coord& xc) {
    return IntersectSegmentsEps(s1, s2, endsCount, xc, kEndEps, kSegmentsDetEps);
}

bool GetCrossParams(double& t1, double& t2, const Segment& s1, const Segment& s2) {
    Coord xc;
    if (!IntersectLines(s1, s2, xc)) return false;
    // A segment that passed IntersectLines has a positive length.
    t1 = s1.GetDirection().Dot(xc - s1.c1) / s1.GetLength();
    t2 = s2.GetDirection().Dot(xc - s2.c1) / s2.GetLength();
    return true;
}

bool IsCrossingOffSecond(const Segment& s1, const Segment& s2) { return CrossingSieve(s1).IsOffSecond(s2); }

CrossingSieve::CrossingSieve(const Segment& s1) : m_c1(s1.c1), m_c2(s1.c2), m_d1(s1.c2 - s1.c1) {
    const Box box = s1.GetBox();
    m_min = box.min;
    m_max = box.max;
    m_moderate = IsModerate(s1.c1) && IsModerate(s1.c2);
    m_len1 = m_d1.GetLength();
    m_long = m_len1 >= kClearLength;
    m_sine_bound = kClearSine * kClearSine * m_len1 * m_len1;
    m_clear = kClearDistance * m_len1;
}

bool IntersectLinesWithParams(const Coord& a0, const Coord& a1, const Coord& b0, const Coord& b1,
                              Coord& xc, double t[2], double eps) {
    const Coord da = a1 - a0;
    const Coord db = b1 - b0;
    const double det = da.x * db.y - db.x * da.y;
    if (std::fabs(det) < eps) return false;

    const double ka = a1.x * a0.y - a0.x * a1.y;
    const double kb = b1.x * b0.y - b0.x * b1.y;
    xc = Coord((db.x * ka - da.x * kb) / det, (ka * db.y - kb * da.y) / det);

    // Each parameter is read on the axis along which its line runs more steeply.
    t[0] = std::fabs(da.x) < std::fabs(da.y) ? (xc.y - a0.y) / da.y : (xc.x - a0.x) / da.x;
    t[1] = std::fabs(db.x) < std::fabs(db.y) ? (xc.y - b0.y) / db.y : (xc.x - b0.x) / db.x;
    return true;
}

bool GetParamOnSegment(double& t, const Coord& p, const Coord& c1, const Coord& c2, double eps) {
    if ((p - c1).GetLength() < eps) {
        t = 0.0;
        return true;
    }
    if ((p - c2).GetLength() < eps) {
        t = 1.0;
        return true;
    }
    // A zero-length segment holds no point beyond its ends, though the
    // on-segment test accepts every point for it.
    const double len = (c2 - c1).GetLength();
    if (len > 0.0 && IsPointOnSegment(p, c1, c2)) {
        t = (p - c1).GetLength() / len;
        return true;
    }
    return false;
}

bool IsInsideByWinding(const Coord& pt, std::size_t n, const Coord* pts, double eps) {
    if (n < 3) return false;
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + 1 == n ? 0 : i + 1;
        const Coord u = pts[i] - pt;
        const Coord v = pts[j] - pt;
        sum += std::atan2(v.x * u.y - u.x * v.y, u.x * v.x + u.y * v.y);
    }
    return std::fabs(sum) >= eps;
}

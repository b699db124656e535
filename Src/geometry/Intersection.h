// Crossings of lines and segments, and the point tests of the polygon cutting.
//
// Parameters along a segment come back unbounded; every caller tests the range
// it needs.
#pragma once

#include "geometry/Coord.h"
#include "geometry/Segment.h"

#include <cmath>
#include <cstddef>

// Crossing of the infinite lines through s1 and s2. False, with xc = (0, 0),
// for a segment with |dx| + |dy| <= 1e-5 or lines parallel within detEps.
// eps is accepted for symmetry with IntersectSegmentsEps and not used.
bool IntersectLinesEps(const Segment& s1, const Segment& s2, Coord& xc, double eps, double detEps);

// Crossing of the bounded segments, their boxes grown by eps. With endsCount
// false a crossing within eps of any end point does not count. Segments
// whose boxes stand apart are refused before any division, with xc = (0, 0).
bool IntersectSegmentsEps(const Segment& s1, const Segment& s2, bool endsCount, Coord& xc, double eps,
                          double detEps);

// True when the boxes of a and b stand more than margin apart on either axis
// (false for a coordinate that is no number): then no point lies within
// margin / 2 of both boxes. Crossing tests refuse such pairs cheaply first.
bool SegmentBoxesApart(const Segment& a, const Segment& b, double margin);

// The margin of that test for callers that test the parameters of
// GetCrossParams: far wider than the rounding of the crossing of nearly
// parallel lines, whose parameters may then stray a little.
constexpr double kCrossBoxMargin = 1e-3;

bool IntersectLines(const Segment& s1, const Segment& s2, Coord& xc);
bool IntersectSegments(const Segment& s1, const Segment& s2, bool endsCount, Coord& xc);

// Where the lines of s1 and s2 cross, as parameters along each. False, with
// t1 and t2 unchanged, when the lines do not cross.
bool GetCrossParams(double& t1, double& t2, const Segment& s1, const Segment& s2);

// Both ends of s2 lie on one side of the line of s1, clearly away from it,
// the lines are far from parallel and every coordinate is moderate: then
// GetCrossParams either fails or answers a t2 outside (0, 1), as the true
// crossing lies well beyond an end of s2, farther than its rounding could
// move it. A cheap test that lets a caller that needs 0 < t2 < 1 skip the
// crossing; false says nothing.
bool IsCrossingOffSecond(const Segment& s1, const Segment& s2);

// The cheap answers of one segment's crossings with many others, its own
// share (box, direction, length) computed once: BoxesApart answers
// SegmentBoxesApart(s1, s2, margin) and IsOffSecond IsCrossingOffSecond(s1,
// s2), by the same arithmetic; IsClearCrossing proves a crossing inside both.
class CrossingSieve {
public:
    explicit CrossingSieve(const Segment& s1);

    bool BoxesApart(const Segment& s2, double margin) const {
        const Box q = s2.GetBox();
        return m_min.x - q.max.x > margin || q.min.x - m_max.x > margin || m_min.y - q.max.y > margin ||
               q.min.y - m_max.y > margin;
    }

    bool IsOffSecond(const Segment& s2) const {
        if (!m_moderate || !IsModerate(s2.c1) || !IsModerate(s2.c2)) return false;
        // The sine and the distances scaled by the lengths, so that one root is taken.
        const Coord d2 = s2.c2 - s2.c1;
        const double len2_squared = d2.Dot(d2);
        if (!(m_len1 > 0.0 && len2_squared > 0.0)) return false;
        const double cross = m_d1.Cross(d2);
        if (!(cross * cross >= m_sine_bound * len2_squared)) return false;
        const double side_a = m_d1.Cross(s2.c1 - m_c1);
        const double side_b = m_d1.Cross(s2.c2 - m_c1);
        return (side_a > m_clear && side_b > m_clear) || (side_a < -m_clear && side_b < -m_clear);
    }

    // Each segment's ends lie clearly on both sides of the other's line,
    // the lines are far from parallel, both segments have a length and
    // every coordinate is moderate: then GetCrossParams(t1, t2, s1, s2)
    // succeeds with 0 < t1 < 1 and 0 < t2 < 1, as the true crossing lies
    // well inside both, farther from their ends than its rounding could move
    // it. False says nothing.
    bool IsClearCrossing(const Segment& s2) const {
        if (!m_moderate || !m_long || !IsModerate(s2.c1) || !IsModerate(s2.c2)) return false;
        const Coord d2 = s2.c2 - s2.c1;
        const double len2_squared = d2.Dot(d2);
        if (!(len2_squared >= kClearLength * kClearLength)) return false;
        const double cross = m_d1.Cross(d2);
        if (!(cross * cross >= m_sine_bound * len2_squared)) return false;
        // The ends of s2 against the line of s1, scaled by len1 ...
        const double side_a = m_d1.Cross(s2.c1 - m_c1);
        const double side_b = m_d1.Cross(s2.c2 - m_c1);
        if (!((side_a > m_clear && side_b < -m_clear) || (side_a < -m_clear && side_b > m_clear))) return false;
        // ... and the ends of s1 against the line of s2, scaled by len2.
        const double side_c = d2.Cross(m_c1 - s2.c1);
        const double side_d = d2.Cross(m_c2 - s2.c1);
        const double clear_squared = kClearDistance * kClearDistance * len2_squared;
        return side_c * side_d < 0.0 && side_c * side_c > clear_squared && side_d * side_d > clear_squared;
    }

    // The bounds under which IsOffSecond holds: with coordinates within
    // kModerateCoordinate and the sine between the lines at least
    // kClearSine, the computed crossing strays less than 1e-6 from the true
    // one, far below kClearDistance.
    static constexpr double kModerateCoordinate = 1000.0;
    static constexpr double kClearSine = 1e-3;
    static constexpr double kClearDistance = 1e-5;
    // IsClearCrossing also wants both segments this long, so that the
    // rounding of the side tests stays far below kClearDistance.
    static constexpr double kClearLength = 1e-3;

private:
    // Also false for a coordinate that is no number.
    static bool IsModerate(const Coord& c) {
        return std::fabs(c.x) <= kModerateCoordinate && std::fabs(c.y) <= kModerateCoordinate;
    }

    Coord m_c1;
    Coord m_c2;
    Coord m_d1;
    Coord m_min;
    Coord m_max;
    bool m_moderate = false;
    bool m_long = false;  // len1 at least kClearLength
    double m_len1 = 0.0;
    double m_sine_bound = 0.0;  // kClearSine^2 len1^2
    double m_clear = 0.0;       // kClearDistance len1
};

// Crossing of line a0-a1 with line b0-b1, with t[0] along a0 -> a1 and t[1]
// along b0 -> b1. The determinant is not normalised: eps is an area. False,
// with xc and t unchanged, when the lines are parallel within eps.
bool IntersectLinesWithParams(const Coord& a0, const Coord& a1, const Coord& b0, const Coord& b1,
                              Coord& xc, double t[2], double eps);

// Parameter of p on c1 -> c2, snapped to 0 or 1 within eps of an end. False,
// with t unchanged, when p is not on the segment (a zero-length segment holds
// only the points within eps of its ends).
bool GetParamOnSegment(double& t, const Coord& p, const Coord& c1, const Coord& c2, double eps);

// pt inside the closed polygon of the n points pts by the summed angle its
// edges subtend; false for fewer than three points. Undefined on the boundary.
bool IsInsideByWinding(const Coord& pt, std::size_t n, const Coord* pts, double eps);

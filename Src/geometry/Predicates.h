// Basic predicates on points, segments and closed point lists, and the
// tolerant comparisons of the intersection routines.
//
// A closed point list P[0] ... P[n-1] has the edges P[i] -> P[(i+1) mod n];
// the last point is not repeated. These predicates take lists of any length.
#pragma once

#include "geometry/Box.h"
#include "geometry/Coord.h"
#include "geometry/Segment.h"

#include <vector>

// Bounding corners of pts; false (corners left at +-DBL_MAX) for an empty list.
bool GetBoundBox(Coord& min, Coord& max, const std::vector<Coord>& pts);

// p on the closed segment c1-c2: not before c1, not beyond c2 (no tolerance
// along it) and less than 0.001 from its line. A zero-length segment accepts
// every point.
bool IsPointOnSegment(const Coord& p, const Coord& c1, const Coord& c2);

// p on some segment of lines.
bool IsPointOnLines(const std::vector<Segment>& lines, const Coord& p);

// p on some edge of the closed point list shape.
bool IsPointOnShapeEdge(const std::vector<Coord>& shape, const Coord& p);

// Some segment of lines lies on the infinite line through a and b.
bool HasCollinearLine(const std::vector<Segment>& lines, const Coord& a, const Coord& b);

// pt is a vertex of shape where the outline turns left, lines holds a
// horizontal segment, and pt lies on no segment of others.
bool IsFreeConvexCorner(const std::vector<Segment>& lines, const std::vector<Coord>& shape,
                        const std::vector<Segment>& others, const Coord& pt);

// a is at least b, within eps.
inline bool IsGreaterOrEqual(double a, double b, double eps) { return b - a <= eps; }

// a exceeds b by more than eps.
inline bool IsGreater(double a, double b, double eps) { return a - b > eps; }

inline double Min(double a, double b) { return a < b ? a : b; }

// Distance at most eps (boundary included).
inline bool IsNear(const Coord& a, const Coord& b, double eps) {
    const double dx = a.x - b.x;
    const double dy = a.y - b.y;
    return dx * dx + dy * dy <= eps * eps;
}

// Box membership test modes.
enum BoxTestMode {
    BoxTestShrunk = 0,  // inside the box shrunk by eps, boundary excluded
    BoxTestGrown = 1    // inside the box grown by eps, boundary included
};

// mode 1: inside the box grown by eps; mode 0: inside the box shrunk by eps;
// any other mode: false.
inline bool IsInBox(const Box& box, const Coord& p, int mode, double eps) {
    if (mode == BoxTestGrown) {
        return p.x - box.max.x <= eps && p.y - box.max.y <= eps && box.min.x - p.x <= eps &&
               box.min.y - p.y <= eps;
    }
    if (mode == BoxTestShrunk) {
        return box.max.x - p.x > eps && box.max.y - p.y > eps && p.x - box.min.x > eps &&
               p.y - box.min.y > eps;
    }
    return false;
}

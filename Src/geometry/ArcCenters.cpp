#include "geometry/ArcCenters.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

}  // namespace

bool GetArcCenter(const Coord& a, const Coord& b, double angle, Coord& out, double eps) {
    if (std::fabs(angle) < eps) {
        out = Coord(0.0, 0.0);
        return false;
    }
    const Coord s = a + b;
    if (std::fabs(std::fabs(angle) - kPi) < eps) {
        out = s / 2.0;
        return true;
    }
    // The chord's midpoint moved along the left normal of a -> b.
    const double k = 1.0 / std::tan(angle / 2.0);
    out = Coord((s.x - (b.y - a.y) * k) / 2.0, (s.y + (b.x - a.x) * k) / 2.0);
    return true;
}

bool GetCircleCenter(const Coord& a, const Coord& b, const Coord& c, Coord& out, double eps) {
    const Coord m1 = a + (b - a) * 0.5;
    const Coord m2 = b + (c - b) * 0.5;
    Coord centre;
    double k1 = 0.0;
    double q1 = 0.0;
    double k2 = 0.0;
    double q2 = 0.0;

    // A horizontal chord has a vertical bisector, which fixes x alone.
    const bool first_horizontal = std::fabs(a.y - b.y) <= eps;
    const bool second_horizontal = std::fabs(b.y - c.y) <= eps;
    // Both chords horizontal, or the bisectors parallel: the points lie on
    // one line (or coincide) and have no centre.
    if (first_horizontal && second_horizontal) return false;

    if (first_horizontal) {
        centre.x = m1.x;
    } else {
        k1 = (b.x - a.x) / (a.y - b.y);
        q1 = m1.y - k1 * m1.x;
    }
    if (second_horizontal) {
        centre.x = m2.x;
        k2 = k1;
        q2 = q1;
    } else {
        k2 = (c.x - b.x) / (b.y - c.y);
        q2 = m2.y - k2 * m2.x;
    }
    if (!first_horizontal && !second_horizontal) {
        if (k1 == k2) return false;
        centre.x = (q2 - q1) / (k1 - k2);
    }
    centre.y = k2 * centre.x + q2;
    out = centre;
    return true;
}

namespace {

// Index of the first longest edge and its length; best stays 0 when no edge
// has a positive length.
double FindMaxEdge(const std::vector<Coord>& poly, std::size_t& index) {
    const std::size_t n = poly.size();
    double best = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double len = Segment(poly[(i + 1) % n], poly[i]).GetLength();
        if (len > best) {
            best = len;
            index = i;
        }
    }
    return best;
}

}  // namespace

double GetMaxEdgeLength(const std::vector<Coord>& poly) {
    std::size_t index = 0;
    return FindMaxEdge(poly, index);
}

void GetMaxEdge(Segment& out, const std::vector<Coord>& poly) {
    if (poly.empty()) {
        out = Segment();
        return;
    }
    std::size_t index = 0;
    FindMaxEdge(poly, index);
    out = Segment(poly[(index + 1) % poly.size()], poly[index]);
}

#include "geometry/StripRemainder.h"

#include "geometry/Intersection.h"
#include "geometry/Predicates.h"

namespace {

// Determinant tolerance (an area) of the rectangle edge crossings.
constexpr double kEdgeDetEps = 1e-8;
constexpr std::size_t kRectCorners = 4;

bool IsStrictlyInside(const Coord& p, const Coord& min, const Coord& max) {
    return min.x < p.x && p.x < max.x && min.y < p.y && p.y < max.y;
}

// p strictly inside the counter-clockwise convex polygon poly.
bool IsStrictlyInsideConvex(const Coord& p, const std::vector<Coord>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Coord& a = poly[i];
        const Coord& b = poly[(i + 1) % n];
        if ((b - a).Cross(p - a) <= 0.0) return false;
    }
    return n > 0;
}

// Crossings of the edges of b with the edges of a, corners excluded.
void AddEdgeCrossings(std::vector<Coord>& out, const std::vector<Coord>& a, const std::vector<Coord>& b) {
    for (std::size_t i = 0; i < kRectCorners; ++i) {
        const Coord& b0 = b[i];
        const Coord& b1 = b[(i + 1) % kRectCorners];
        for (std::size_t j = 0; j < kRectCorners; ++j) {
            Coord xc;
            double t[2] = {0.0, 0.0};
            if (IntersectLinesWithParams(b0, b1, a[j], a[(j + 1) % kRectCorners], xc, t, kEdgeDetEps) &&
                0.0 < t[0] && t[0] < 1.0 && 0.0 < t[1] && t[1] < 1.0) {
                out.push_back(xc);
            }
        }
    }
}

}  // namespace

void GetLocalCoord(Coord& out, const Coord& origin, const Coord& vecx, const Coord& vecy, const Coord& p) {
    const Coord d = p - origin;
    out.x = (d.x * vecy.y - d.y * vecy.x) / (vecx.x * vecy.y - vecx.y * vecy.x);
    out.y = (d.x * vecx.y - d.y * vecx.x) / (vecy.x * vecx.y - vecy.y * vecx.x);
}

void MakeStripRect(std::vector<Coord>& out, const Coord& b, const Coord& e, double width) {
    Coord n(-(e.y - b.y), e.x - b.x);
    n.Normalize();
    const Coord h = n * (width / 2.0);
    out.assign({b - h, e - h, e + h, b + h});
}

bool GetBoundBox2(const std::vector<Coord>& pts, Coord& min, Coord& max) { return GetBoundBox(min, max, pts); }

bool GetStripRemainder(const Segment& s1, const Segment& s2, double w1, double w2,
                       std::vector<double>& free_ranges, double tol) {
    free_ranges.clear();

    // A zero-length first strip has no frame; nothing can cover any of it.
    const Coord vecx = s1.GetDirection();
    if (vecx.x == 0.0 && vecx.y == 0.0) {
        free_ranges.assign({0.0, 1.0});
        return true;
    }
    const Coord vecy = vecx.GetPerpendicular();

    Coord b1;
    Coord e1;
    Coord b2;
    Coord e2;
    GetLocalCoord(b1, s1.c1, vecx, vecy, s1.c1);
    GetLocalCoord(e1, s1.c1, vecx, vecy, s1.c2);
    GetLocalCoord(b2, s1.c1, vecx, vecy, s2.c1);
    GetLocalCoord(e2, s1.c1, vecx, vecy, s2.c2);
    std::vector<Coord> vtcs1;
    std::vector<Coord> vtcs2;
    MakeStripRect(vtcs1, b1, e1, w1);
    MakeStripRect(vtcs2, b2, e2, w2);

    Coord bmn1;
    Coord bmx1;
    if (!GetBoundBox2(vtcs1, bmn1, bmx1)) return false;

    std::vector<Coord> estimates;
    for (const Coord& p : vtcs2) {
        if (IsStrictlyInside(p, bmn1, bmx1)) estimates.push_back(p);
    }
    // The ends of strip 1 that lie under strip 2 bound the covered stretch
    // too; without them a strip that covers an end would leave it "free".
    for (const Coord& p : vtcs1) {
        if (IsStrictlyInsideConvex(p, vtcs2)) estimates.push_back(p);
    }
    AddEdgeCrossings(estimates, vtcs1, vtcs2);

    Coord bmn2;
    Coord bmx2;
    if (!GetBoundBox2(estimates, bmn2, bmx2)) {
        free_ranges.assign({0.0, 1.0});
        return true;
    }

    // Only the covered extent along s1 counts.
    const double len = bmx1.x - bmn1.x;
    if (bmn2.x - bmn1.x > tol) {
        free_ranges.push_back(0.0);
        free_ranges.push_back((bmn2.x - bmn1.x) / len);
    }
    if (bmx1.x - bmx2.x > tol) {
        free_ranges.push_back((len - (bmx1.x - bmx2.x)) / len);
        free_ranges.push_back(1.0);
    }
    return !free_ranges.empty();
}

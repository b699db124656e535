#include "geometry/ShapeClipping.h"

#include "geometry/Intersection.h"
#include "geometry/Predicates.h"
#include "geometry/ShapeEdges.h"

#include <algorithm>

namespace {

// Distance of the ray's far end beyond the polygon's upper right corner.
const Coord kRayOvershoot(1.0, 1.0);

// Ascending distinct parameters of the crossings of s with the edges of poly.
void CollectCrossings(std::vector<double>& params, const ShapeEdges& poly, const Segment& s,
                      std::vector<int>& near) {
    params.clear();
    const double len = s.GetLength();
    poly.Near(s.GetBox(), near);
    for (int i : near) {
        Coord xc;
        if (IntersectSegments(s, poly.Edge(std::size_t(i)), true, xc)) {
            params.push_back((xc - s.c1).GetLength() / len);
        }
    }
    std::sort(params.begin(), params.end());
    params.erase(std::unique(params.begin(), params.end()), params.end());
}

double GetTotalLength(const std::vector<Segment>& pieces) {
    double sum = 0.0;
    for (const Segment& s : pieces) sum += s.GetLength();
    return sum;
}

}  // namespace

int CheckPointInShape(const std::vector<Coord>& poly, const Coord& p) {
    return CheckPointInShape(ShapeEdges(poly, false), p);
}

int CheckPointInShape(const ShapeEdges& poly, const Coord& p) {
    if (poly.IsPointOnEdge(p)) return PointOnShapeEdge;
    Coord min;
    Coord max;
    if (!poly.GetBox(min, max)) return PointOutsideShape;

    const Segment ray(p, max + kRayOvershoot);
    const Coord dir = ray.GetVector();
    int count = 0;
    auto count_edge = [&](std::size_t i) {
        const Segment edge = poly.Edge(i);
        const Coord& a = edge.c1;
        const Coord& b = edge.c2;
        // A vertex on the ray's line counts as lying to its right, so a ray
        // through a vertex is counted once where the outline passes it and
        // not (or twice) where the outline only touches the ray there.
        const bool a_left = dir.Cross(a - p) > 0.0;
        const bool b_left = dir.Cross(b - p) > 0.0;
        if (a_left == b_left) return;
        double t1 = 0.0;
        double t2 = 0.0;
        if (GetCrossParams(t1, t2, ray, edge) && 0.0 < t1 && t1 < 1.0) ++count;
    };
    if (poly.IsIndexed()) {
        // Only edges whose ends lie on two sides of the ray can count.
        std::vector<int> near;
        poly.NearRay(ray, near);
        for (int i : near) count_edge(std::size_t(i));
    } else {
        for (std::size_t i = 0; i < poly.Count(); ++i) count_edge(i);
    }
    return count % 2 == 1 ? PointInsideShape : PointOutsideShape;
}

bool TrimSegmentByShape(bool inside, const std::vector<Coord>& poly, Segment& s) {
    return TrimSegmentByShape(inside, ShapeEdges(poly, false), s);
}

bool TrimSegmentByShape(bool inside, const ShapeEdges& poly, Segment& s) {
    const int where1 = CheckPointInShape(poly, s.c1);
    const int where2 = CheckPointInShape(poly, s.c2);
    if (inside && where1 > PointOutsideShape && where2 > PointOutsideShape) return true;
    if (!inside && where1 < PointInsideShape && where2 < PointInsideShape) return true;

    // The first crossing in edge order: right whenever s crosses the boundary once.
    std::vector<int> near;
    poly.Near(s.GetBox(), near);
    for (int i : near) {
        const Segment edge = poly.Edge(std::size_t(i));
        // A crossing on both lies in both boxes.
        if (SegmentBoxesApart(s, edge, kCrossBoxMargin)) continue;
        double t1 = 0.0;
        double t2 = 0.0;
        if (!GetCrossParams(t1, t2, s, edge)) continue;
        if (t1 < 0.0 || t1 > 1.0 || t2 <= 0.0 || t2 >= 1.0) continue;

        const Coord x = s.c1 + (s.c2 - s.c1) * t1;
        const bool c1_in = where1 > PointOutsideShape;
        if (inside == c1_in) {
            s.c2 = x;
        } else {
            s.c1 = x;
        }
        return true;
    }
    return false;
}

bool CutSegmentByShape(std::vector<Segment>& out, const std::vector<Coord>& outline,
                       const std::vector<Coord>& hole, const Segment& sline) {
    return CutSegmentByShape(out, ShapeEdges(outline, false), ShapeEdges(hole, false), sline);
}

bool CutSegmentByShape(std::vector<Segment>& out, const ShapeEdges& outline, const ShapeEdges& hole,
                       const Segment& sline) {
    const std::size_t first_new = out.size();
    const Coord d = sline.c2 - sline.c1;

    // The line is taken to start outside the outline: crossings pair up as
    // entry and exit, and a last unpaired one is dropped.
    std::vector<double> params;
    std::vector<int> near;
    CollectCrossings(params, outline, sline, near);
    std::vector<Segment> work;
    for (std::size_t k = 0; k + 1 < params.size(); k += 2) {
        work.emplace_back(sline.c1 + d * params[k], sline.c1 + d * params[k + 1]);
    }

    for (const Segment& w : work) {
        const Coord dw = w.c2 - w.c1;
        CollectCrossings(params, hole, w, near);
        double prev = 0.0;
        for (std::size_t k = 0; k < params.size(); ++k) {
            if (k % 2 == 0) out.emplace_back(w.c1 + dw * prev, w.c1 + dw * params[k]);
            prev = params[k];
        }
        out.emplace_back(w.c1 + dw * prev, w.c1 + dw * 1.0);
    }

    // Fewer than two outline crossings: the segment lies inside or has one end
    // inside. The hole is not consulted here.
    if (out.size() == first_new) {
        Segment copy = sline;
        if (TrimSegmentByShape(true, outline, copy)) out.push_back(copy);
    }
    return true;
}

bool CutStripByShape(std::vector<Segment>& out, const std::vector<Coord>& outline,
                     const std::vector<Coord>& hole, const Segment& line, double width) {
    return CutStripByShape(out, ShapeEdges(outline, false), ShapeEdges(hole, false), line, width);
}

bool CutStripByShape(std::vector<Segment>& out, const ShapeEdges& outline, const ShapeEdges& hole,
                     const Segment& line, double width) {
    const Coord d = line.GetDirection();
    const Coord h = Coord(-d.y, d.x) * width * 0.5;

    std::vector<Segment> left;
    std::vector<Segment> right;
    CutSegmentByShape(left, outline, hole, line + h);
    CutSegmentByShape(right, outline, hole, line - h);

    // The side cut shorter keeps the whole width inside; ties go to the right side.
    if (GetTotalLength(left) < GetTotalLength(right)) {
        for (const Segment& s : left) out.push_back(s - h);
    } else {
        for (const Segment& s : right) out.push_back(s + h);
    }
    return !out.empty();
}

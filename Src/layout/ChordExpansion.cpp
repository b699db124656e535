#include "layout/ChordExpansion.h"

#include <cmath>

#include "geometry/ArcCenters.h"

namespace {

// Angles below this have no centre: the arc is read as a straight edge.
constexpr double kArcCenterEps = 0.001;
// Length of one chord along the arc.
constexpr double kChordLength = 0.01;
// More chords than this only come from a degenerate arc (nearly a full
// circle on a short chord, so a huge radius); such an arc is read as a
// straight edge instead of filling memory and overflowing the count.
constexpr double kMaxChordsPerArc = 1000000.0;

int ToZeroBased(int32_t host_index, int point_count) {
    int index = static_cast<int>(host_index) - 1;
    return index == point_count ? 0 : index;
}

const Arc* FindArcStartingAt(const std::vector<Arc>& arcs, int i) {
    for (const Arc& arc : arcs) {
        if (arc.begin_index == i) return &arc;
    }
    return nullptr;
}

bool IsPointIndex(int index, const std::vector<Coord>& works) {
    return index >= 0 && static_cast<size_t>(index) < works.size();
}

bool IsFinite(const Coord& c) { return std::isfinite(c.x) && std::isfinite(c.y); }

// The chord count of an arc, or 0 when the arc cannot be expanded.
int CountChords(double radius, double angle) {
    const double length = radius * angle;
    const double count = std::fabs(std::trunc(length / kChordLength + 0.5));
    if (!std::isfinite(count) || count > kMaxChordsPerArc) return 0;
    return count < 1.0 ? 1 : static_cast<int>(count);
}

void AppendStraightPoint(const Coord& p, ChordPoints& out) {
    out.points.push_back(p);
    out.rindex.push_back(-1);
}

}  // namespace

std::vector<Arc> MakeArcs(const ApiArc* arcs, size_t arc_count, int point_count) {
    std::vector<Arc> result;
    if (arcs == nullptr) return result;
    result.reserve(arc_count);
    for (size_t k = 0; k < arc_count; ++k) {
        Arc arc;
        arc.begin_index = ToZeroBased(arcs[k].begin_index, point_count);
        arc.end_index = ToZeroBased(arcs[k].end_index, point_count);
        arc.angle = arcs[k].angle;
        result.push_back(arc);
    }
    return result;
}

ChordResult ExpandChords(const std::vector<Coord>& works, const std::vector<Arc>& arcs, double min_radius,
                         ChordPoints& out) {
    out = ChordPoints();
    int ordinal = 0;
    bool too_long = false;
    for (size_t i = 0; i < works.size(); ++i) {
        const Arc* arc = FindArcStartingAt(arcs, static_cast<int>(i));
        if (arc == nullptr || !IsPointIndex(arc->end_index, works) || !std::isfinite(arc->angle)) {
            AppendStraightPoint(works[i], out);
            continue;
        }
        const Coord cb = works[static_cast<size_t>(arc->begin_index)];
        const Coord ce = works[static_cast<size_t>(arc->end_index)];
        Coord co;
        if (!GetArcCenter(cb, ce, arc->angle, co, kArcCenterEps) || !IsFinite(co)) {
            AppendStraightPoint(works[i], out);
            continue;
        }
        const double r = (cb - co).GetLength();
        if (min_radius > 0.0 && r < min_radius) return ChordResult::RadiusTooSmall;
        const int n = CountChords(r, arc->angle);
        if (n == 0) {
            too_long = true;
            AppendStraightPoint(works[i], out);
            continue;
        }

        Coord e = cb - co;
        e.Normalize();
        const double step = arc->angle / n;
        out.arc_center.push_back(co);
        out.arc_begin.push_back(static_cast<int>(out.points.size()));
        out.points.push_back(cb);
        out.rindex.push_back(ordinal);
        double t = 0.0;
        for (int k = 1; k < n; ++k) {
            t += step;
            const double c = std::cos(t);
            const double s = std::sin(t);
            out.points.push_back(co + Coord(e.x * c - e.y * s, e.x * s + e.y * c) * r);
            out.rindex.push_back(ordinal);
        }
        // The arc's last point comes from works (or starts the next arc).
        out.arc_end.push_back(static_cast<int>(out.points.size()) - 1);
        ++ordinal;
    }
    return too_long ? ChordResult::ArcTooLong : ChordResult::Done;
}

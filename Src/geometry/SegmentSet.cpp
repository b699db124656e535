#include "geometry/SegmentSet.h"

#include <cmath>

#include "geometry/Predicates.h"

namespace {

// Wider than the reach of the on-segment test (0.001 and its box margin)
// and than the box rejection of the crossing tests (0.001).
constexpr double kGridMargin = 0.002;

bool IsFinite(const Coord& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

SegmentSet::SegmentSet(std::vector<Segment> segments)
    : m_segments(std::move(segments)), m_grid(m_segments, kGridMargin) {}

void SegmentSet::Near(const Box& box, std::vector<int>& indices) const { m_grid.Query(box, &indices); }

void SegmentSet::NearAlong(const Segment& s, std::vector<int>& indices, bool in_order) const {
    m_grid.QueryAlong(s, &indices, in_order);
}

bool SegmentSet::IsPointOnAny(const Coord& p) const {
    // A point that is no finite number is asked of every segment.
    if (!IsFinite(p)) return IsPointOnLines(m_segments, p);
    return m_grid.AnyAt(p, [&](int i) {
        const Segment& s = m_segments[size_t(i)];
        return IsPointOnSegment(p, s.c1, s.c2);
    });
}

int SegmentSet::LastWithCentreOn(const Segment& s) const {
    // A segment without length takes every point; one that is no finite
    // number is asked plainly.
    if (s.c1 == s.c2 || !IsFinite(s.c1) || !IsFinite(s.c2)) {
        for (size_t i = m_segments.size(); i-- > 0;)
            if (IsPointOnSegment(m_segments[i].GetCenter(), s.c1, s.c2)) return int(i);
        return -1;
    }
    // A centre within reach of s lies in the box of its own segment.
    m_grid.Query(s.GetBox(), &m_near);
    for (auto i = m_near.rbegin(); i != m_near.rend(); ++i)
        if (IsPointOnSegment(m_segments[size_t(*i)].GetCenter(), s.c1, s.c2)) return *i;
    return -1;
}

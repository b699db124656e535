#include "takeoff/NearSegments.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The index's query is widened beyond the reach by more than the rounding
// of the box test, relative to the coordinates, so that it finds every
// segment the test keeps; the test itself then decides.
constexpr double kWidening = 1e-6;
constexpr double kRelativeWidening = 1e-12;

bool IsApart(const Segment& s, const Box& box, double reach) { return BoxesApart(s.GetBox(), box, reach); }

}  // namespace

bool NearSegments::Holds(const std::vector<Segment>& segments, long number) const {
    if (number != 0 && number == m_number) return true;
    return segments.size() == m_segments.size() &&
           (segments.empty() || std::memcmp(segments.data(), m_segments.data(), segments.size() * sizeof(Segment)) == 0);
}

void NearSegments::Find(const std::vector<Segment>& segments, long number, const Box& box, double reach,
                        std::vector<int>* near) {
    near->clear();
    if (!(reach >= 0.0 && std::isfinite(reach))) {
        // A reach that is no number keeps everything the plain test keeps.
        for (size_t i = 0; i < segments.size(); ++i)
            if (!IsApart(segments[i], box, reach)) near->push_back(int(i));
        return;
    }
    if (!Holds(segments, number)) {
        m_segments = segments;
        m_grid.Rebuild(m_segments, 0.0);
    }
    m_number = number;
    const double size = std::max({std::fabs(box.min.x), std::fabs(box.min.y), std::fabs(box.max.x),
                                  std::fabs(box.max.y), reach});
    const double widened = reach + kWidening + kRelativeWidening * size;
    const Box query(box.min - Coord(widened, widened), box.max + Coord(widened, widened));
    m_grid.Query(query, &m_candidates);
    for (int i : m_candidates)
        if (!IsApart(m_segments[size_t(i)], box, reach)) near->push_back(i);
}

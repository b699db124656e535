/*
 * Finds the pillars near a box by binary search in two lists of coordinate and index pairs, one
 * sorted by x, one by y. Both are built once; a query walks the shorter matching range.
 */
#include "takeoff/PillarsByPlace.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Places = std::vector<std::pair<double, size_t>>;

// Index 0 and the largest index in the search pairs make both ends inclusive: a pillar exactly at
// lo or hi is found.
std::pair<Places::const_iterator, Places::const_iterator> Within(const Places& places, double lo, double hi) {
    auto first = std::lower_bound(places.begin(), places.end(), std::make_pair(lo, size_t(0)));
    auto last = std::upper_bound(first, places.end(), std::make_pair(hi, std::numeric_limits<size_t>::max()));
    return {first, last};
}

}  // namespace

// Keeps a reference, so the vector must outlive this object and stay unchanged: the stored indices
// point into it.
PillarsByPlace::PillarsByPlace(const std::vector<PillarRecord>& pillars) : m_pillars(pillars) {
    for (size_t i = 0; i < pillars.size(); ++i) {
        const Coord& p = pillars[i].position;
        // A NaN would break the ordering that the sort and the binary searches rely on.
        if (std::isnan(p.x) || std::isnan(p.y)) continue;
        m_by_x.emplace_back(p.x, i);
        m_by_y.emplace_back(p.y, i);
    }
    std::sort(m_by_x.begin(), m_by_x.end());
    std::sort(m_by_y.begin(), m_by_y.end());
}

void PillarsByPlace::Near(const Box& box, double margin, std::vector<size_t>* indices) const {
    indices->clear();
    const double x_lo = box.min.x - margin, x_hi = box.max.x + margin;
    const double y_lo = box.min.y - margin, y_hi = box.max.y + margin;
    // The narrower of the two ranges, the other axis tested pillar by pillar.
    const auto by_x = Within(m_by_x, x_lo, x_hi);
    const auto by_y = Within(m_by_y, y_lo, y_hi);
    const bool on_x = by_x.second - by_x.first <= by_y.second - by_y.first;
    for (auto it = on_x ? by_x.first : by_y.first; it != (on_x ? by_x.second : by_y.second); ++it) {
        const Coord& p = m_pillars[it->second].position;
        if (p.x >= x_lo && p.x <= x_hi && p.y >= y_lo && p.y <= y_hi) indices->push_back(it->second);
    }
    // The walk ran in order of place, not of index.
    std::sort(indices->begin(), indices->end());
}

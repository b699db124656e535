// The pillars of a run sorted by x and by y, so that a joist finds the few
// that may stand on it without testing every pillar of the deck.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "Hollvik/TakeoffRecords.h"
#include "geometry/Geometry.h"

class PillarsByPlace {
public:
    explicit PillarsByPlace(const std::vector<PillarRecord>& pillars);

    const std::vector<PillarRecord>& Pillars() const { return m_pillars; }
    // Indices, ascending, of every pillar within margin of the box on both
    // axes. A pillar whose place is no number lies near no box.
    void Near(const Box& box, double margin, std::vector<size_t>* indices) const;

private:
    const std::vector<PillarRecord>& m_pillars;
    std::vector<std::pair<double, size_t>> m_by_x;
    std::vector<std::pair<double, size_t>> m_by_y;
};

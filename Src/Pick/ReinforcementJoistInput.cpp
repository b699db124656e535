// Menu item 8: an extra joist the user draws across a deck (under an
// inspection hatch, say), with its own pillars and, when the deck settings
// ask for dimensions, two dimension chains. It carries the number of the
// latest estimation run, so the estimate counts it with that run's joists.
#include <cmath>
#include <vector>

#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/DimensionStyle.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberPens.h"
#include "Hollvik/PlanTags.h"
#include "Pick/CommandGuards.h"
#include "layout/PillarRule.h"

namespace {

// The overall dimension stands further out than the chain of pillars.
constexpr double kOverallDimensionOffset = 0.4;
constexpr double kPillarChainOffset = 0.3;
constexpr int kOverallPointForm = 3;

// What the joist takes from the deck settings, converted once to metres.
struct ReinforcementSizes {
    double joist_width;
    double joist_height;
    double joist_level;  // the underside of the floor boards
    double pillar_height;
    bool dimensions;
};

ReinforcementSizes ReadSizes(const DeckSet& set) {
    ReinforcementSizes sizes;
    sizes.joist_width = set.joist_spec->width / kMillimetre;
    sizes.joist_height = set.joist_spec->height / kMillimetre;
    sizes.joist_level = (set.surface_level - set.board_spec->height) / kMillimetre;
    sizes.pillar_height = set.pillar_size / kMillimetre;
    sizes.dimensions = set.dimension_mode == DimensionShown;
    return sizes;
}

class ReinforcementJoistPlacer {
public:
    ReinforcementJoistPlacer(Hollvik& hollvik, const ReinforcementSizes& sizes, const Coord& begin,
                             const Coord& end)
        : m_hollvik(hollvik), m_sizes(sizes), m_begin(begin), m_end(end) {
        m_along = (end - begin).Normalize();
        m_across = m_along.GetPerpendicular();
    }

    // Placement errors are not examined: what could be placed stands.
    void Place() {
        PlaceJoist();
        const std::vector<Coord> pillars = m_hollvik.CalcPillarPositions(m_begin, m_end);
        for (const Coord& p : pillars) PlacePillar(p);
        if (m_sizes.dimensions) PlaceDimensions(pillars);
    }

private:
    void PlaceJoist() {
        const Coord half = m_across * (m_sizes.joist_width * 0.5);
        const Coord corners[4] = {m_begin + half, m_begin - half, m_end - half, m_end + half};
        int id = 0, type = 0;
        m_hollvik.PlaceJoist(4, corners, kJoistPen, kJoistLineType, m_sizes.joist_level, m_sizes.joist_height,
                             kMemberHeadByte, 0, &id, &type);
    }

    void PlacePillar(const Coord& position) {
        int id = 0, type = 0;
        m_hollvik.PlacePillar(position, kPillarPen, m_sizes.pillar_height, 0.0,
                              std::atan2(m_along.y, m_along.x), kMemberHeadByte, 0, &id, &type);
    }

    void PlaceDimensions(const std::vector<Coord>& pillars) {
        const Coord overall[2] = {m_begin, m_end};
        PlaceChain(kOverallDimensionOffset, overall, 2, kOverallPointForm, kOverallDimensionOffset);

        std::vector<Coord> chain;
        chain.push_back(m_begin);
        chain.insert(chain.end(), pillars.begin(), pillars.end());
        chain.push_back(m_end);
        PlaceChain(kPillarChainOffset, chain.data(), static_cast<int>(chain.size()), kChainPointForm, 0.0);
    }

    // A chain on the right of the joist, offset metres away from it.
    void PlaceChain(double offset, const Coord* points, int count, int point_form, double point_value) {
        int id = 0, type = 0;
        m_hollvik.CreateDimension(m_begin - m_across * offset, m_along, count, points, 0, 0, 0, point_form,
                                  kChainMarker, kChainMarkerSize, point_value, kChainTextFactor,
                                  kAnnotationHeadByte, &id, &type);
    }

    Hollvik& m_hollvik;
    const ReinforcementSizes m_sizes;
    const Coord m_begin;
    const Coord m_end;
    Coord m_along;
    Coord m_across;
};

}  // namespace

std::vector<Coord> Hollvik::CalcPillarPositions(const Coord& begin, const Coord& end) {
    return JoistPillarPositions(Segment(begin, end), GetPillarRule(g_deckset));
}

int Hollvik::InputReinforcementJoist() {
    // Both checks come before the pick: the user is not asked for a line
    // that cannot be placed.
    if (!RequireEstimationRun() || !RequireDeckProducts(g_deckset)) return kWarned;
    Coord begin, end;
    const int result = InputLine(&begin, &end);
    if (result != 0) return result;
    if (!RequireDistinctPoints(begin, end)) return kWarned;
    ReinforcementJoistPlacer(*this, ReadSizes(g_deckset), begin, end).Place();
    return 0;
}

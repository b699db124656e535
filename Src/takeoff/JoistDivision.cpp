#include "takeoff/JoistDivision.h"

#include <iterator>
#include <map>

namespace {

// A joist longer than this is divided at its pillars; one of exactly this
// length stays whole.
constexpr double kLongestPiece = 3.6;
// Wider than the reach of the on-segment test beyond the joist's box.
constexpr double kPillarReach = 0.002;

// The distances from c1 at which a long joist is divided: each cut lies on
// the pillar before the first one that would leave the piece longer than
// the longest stock length, and the last piece is tested against the
// joist's end. Where that pillar would come before the first one there is
// none to cut at, and the piece stays long (the cutter takes whole lengths
// of it).
std::map<double, Coord> JoistCuts(const Segment& joist, const PillarsByPlace& pillars) {
    const double length = joist.GetLength();
    std::map<double, Coord> cuts{{0.0, joist.c1}, {length, joist.c2}};
    if (!(length > kLongestPiece)) return cuts;

    std::map<double, Coord> on_joist;  // one pillar per distance, the first of the list
    std::vector<size_t> near;
    pillars.Near(joist.GetBox(), kPillarReach, &near);
    for (size_t i : near) {
        const PillarRecord& pillar = pillars.Pillars()[i];
        if (IsPointOnSegment(pillar.position, joist.c1, joist.c2))
            on_joist.emplace((pillar.position - joist.c1).GetLength(), pillar.position);
    }
    std::vector<Coord> v;
    for (const auto& entry : on_joist) v.push_back(entry.second);

    Coord pos = joist.c1;
    for (size_t k = 0; k < v.size(); ++k) {
        const bool last = k + 1 == v.size();
        const Coord& reach = last ? joist.c2 : v[k];
        if (!((reach - pos).GetLength() > kLongestPiece) || k == 0) continue;
        cuts[(v[k - 1] - joist.c1).GetLength()] = v[k - 1];
        if (!last) pos = v[k - 1];
    }
    return cuts;
}

}  // namespace

void AppendJoistPieces(const Segment& joist, const PillarsByPlace& pillars, std::vector<double>* pieces) {
    const std::map<double, Coord> cuts = JoistCuts(joist, pillars);
    for (auto it = cuts.begin(), next = std::next(it); next != cuts.end(); ++it, ++next)
        pieces->push_back((next->second - it->second).GetLength());
}

void AppendJoistPieces(const Segment& joist, const std::vector<PillarRecord>& pillars,
                       std::vector<double>* pieces) {
    AppendJoistPieces(joist, PillarsByPlace(pillars), pieces);
}

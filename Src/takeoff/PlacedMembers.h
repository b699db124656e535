// The deck members that estimation runs placed (boards, joists, pillars,
// inspection hatches) as the take-off passes read them back from the plan.
#pragma once

#include <optional>
#include <vector>

#include "geometry/Coord.h"

// While a scope lives, the objects of each part are read from the host
// once, and every pass takes them from that reading: an estimate replays
// every run over the same plan, and nothing changes the plan while it is
// counted. Without a scope every call reads the plan afresh.
class PlanReadingScope {
public:
    PlanReadingScope();
    ~PlanReadingScope();
    PlanReadingScope(const PlanReadingScope&) = delete;
    PlanReadingScope& operator=(const PlanReadingScope&) = delete;
};

// What the passes read of one placed member; a parameter the object lacks
// stays empty.
struct PlacedMember {
    Coord position;                 // the object's placement point
    std::optional<int> dsno;        // the run that placed it
    std::optional<double> zzyzx;    // its thickness or height, metres
    std::optional<int> num_coords;  // the number of outline points it claims
    std::optional<int> flags;       // the packed end-flag word
    // The "coords" rows it holds, at most num_coords of them; empty without
    // "num_coords" or a two-column real array.
    std::vector<Coord> outline;
};

// The objects of a library part in element order; null when the objects
// cannot be counted. The list lives until the scope ends (or, outside a
// scope, until the next call).
const std::vector<PlacedMember>* ReadPlacedMembers(int libpart_index);

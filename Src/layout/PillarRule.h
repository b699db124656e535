// How pillars are spaced along a joist, read once from the deck settings:
// the deck's pillar layout uses it for every row and extra joist, the
// reinforcement joist for its own pillars.
#pragma once

#include <vector>

#include "Hollvik/DeckSettings.h"
#include "geometry/Geometry.h"

struct PillarRule {
    bool fixed_pitch = false;
    double pitch_mm = 0.0;      // fixed pitch
    double std_pitch_mm = 0.0;  // equal division: the pillar count follows this pitch
    double max_pitch_mm = 0.0;  // ... and one more when the line's largest spacing is exceeded
    bool round_rows = true;     // row spacings raised to a multiple of 10 mm (line 1)
};

// The rule of settings that carry their line row (a record the deck
// settings dialog has shown). A fixed pitch of 0 or less counts as equal
// division: it could never advance.
PillarRule GetPillarRule(const DeckSet& set);

// Pillars of one joist from c1 to c2 that stands on its own (not a piece of
// a row): spaced by the rule from c1, or two near the ends of a joist too
// short for spacing (none under 0.19 m).
std::vector<Coord> JoistPillarPositions(const Segment& joist, const PillarRule& rule);

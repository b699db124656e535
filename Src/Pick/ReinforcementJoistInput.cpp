// Menu item 8: an extra joist the user draws across a deck, with its own
// pillars and, when the deck settings ask for them, its dimension chains.
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "layout/PillarRule.h"

std::vector<Coord> Hollvik::CalcPillarPositions(const Coord& begin, const Coord& end) {
    return JoistPillarPositions(Segment(begin, end), GetPillarRule(g_deckset));
}

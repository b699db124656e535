// The globals that live as long as the module is loaded: the estimation
// histories that map a placed object's "dsno" back to the run that placed it,
// the run being estimated and the extent of the deck drawn last. All of them
// are defined in ModuleState.cpp, in the order they are built at load.
#pragma once

#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/LayoutRecords.h"
#include "geometry/Geometry.h"

// One entry per estimation run whose sketches were read: its settings, and
// (index-parallel) its deck areas.
extern std::vector<DeckSet> g_deckset_history;
extern std::vector<std::vector<DeckArea>> g_deck_history;

// The history index the take-off is counting.
extern int g_deckset_index;

// Element index and type of the take-off table placed last.
extern int g_takeoff_table_index;
extern int g_takeoff_table_type;

// Extent of the deck drawn last; (+max, +max) and (-max, -max) until then.
extern Coord g_deck_min;
extern Coord g_deck_max;

// The "dsno" that objects placed now carry: the index of the latest run.
int CurrentRunNumber();

// The globals above, copied before a command so that a command that fails
// inside can be taken back.
struct ModuleStateCopy {
    std::vector<DeckSet> deckset_history;
    std::vector<std::vector<DeckArea>> deck_history;
    int deckset_index = 0;
    int takeoff_table_index = 0;
    int takeoff_table_type = 0;
    Coord deck_min;
    Coord deck_max;
};
ModuleStateCopy CopyModuleState();
void RestoreModuleState(ModuleStateCopy&& copy);

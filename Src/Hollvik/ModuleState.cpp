// Every global of module lifetime, defined in one translation unit so that
// the order in which they are built at load (and destroyed in reverse at
// unload) is the order written here.
//
// The dialogs' message maps and the point-input state come first at load.
// They belong to the dialog and input code and are constant data, built
// before any of the dynamic initialisation below runs.
#include "Hollvik/ModuleState.h"

#include <cfloat>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "takeoff/StockCutter.h"

DeckSet g_deckset;

FenceSettings g_fence_settings;
GateSettings g_gate_settings;
HatchSettings g_hatch_settings;
StepSettings g_step_settings;  // no defaults: all zero at load

// Floor and fascia boards of product line 2 share this cutter within a run.
Stock g_board_stock;

Coord g_deck_min(DBL_MAX, DBL_MAX);
Coord g_deck_max(-DBL_MAX, -DBL_MAX);

std::vector<DeckSet> g_deckset_history;
std::vector<std::vector<DeckArea>> g_deck_history;

int g_deckset_index = 0;

int g_takeoff_table_index = 0;
int g_takeoff_table_type = 0;

namespace {

// Built last at load, destroyed first at unload.
Hollvik g_hollvik;

}  // namespace

Hollvik* Hollvik::GetInstance() { return &g_hollvik; }

int CurrentRunNumber() { return static_cast<int>(g_deckset_history.size()) - 1; }

ModuleStateCopy CopyModuleState() {
    return ModuleStateCopy{g_deckset_history, g_deck_history, g_deckset_index, g_takeoff_table_index,
                           g_takeoff_table_type, g_deck_min, g_deck_max};
}

void RestoreModuleState(ModuleStateCopy&& copy) {
    g_deckset_history = std::move(copy.deckset_history);
    g_deck_history = std::move(copy.deck_history);
    g_deckset_index = copy.deckset_index;
    g_takeoff_table_index = copy.takeoff_table_index;
    g_takeoff_table_type = copy.takeoff_table_type;
    g_deck_min = copy.deck_min;
    g_deck_max = copy.deck_max;
}

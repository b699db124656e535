// The deck settings of one product line as the deck settings dialog leaves
// them: the line's board, fascia-board and line rows and the joist row of
// the record's joist type. Fixtures add what their stage reads beyond that.
#pragma once

#include <cstdint>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/ProductTables.h"

namespace hollvik_test {

inline DeckSet ProductLineSettings(int line, int board_direction) {
    DeckSet set;
    set.deck_line = static_cast<int16_t>(line);
    set.board_direction = board_direction;
    set.line_spec = &g_line_specs[line - 1];
    set.board_spec = &g_board_specs[line - 1];
    set.panel_spec = &g_panel_specs[line - 1];
    set.joist_spec = &g_joist_specs[set.joist_type - 1];
    return set;
}

}  // namespace hollvik_test

// The state of the module right after load, before any command ran. This
// program touches nothing else, so what it sees is what static construction
// left behind.
#include <gtest/gtest.h>

#include <cfloat>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "takeoff/StockCutter.h"

namespace {

// The extent starts inverted, minimum above maximum, so the first finite point folded in by plain
// min/max comparisons replaces both ends: after (3, 2) alone, both corners would be (3, 2).
// Starting from zeros would keep the origin inside every extent. The low end is -DBL_MAX because
// DBL_MIN is the smallest positive normal double, not the most negative one.
TEST(LoadState, DeckExtentStartsAtTheFarEnds) {
    EXPECT_EQ(g_deck_min.x, DBL_MAX);
    EXPECT_EQ(g_deck_min.y, DBL_MAX);
    EXPECT_EQ(g_deck_max.x, -DBL_MAX);
    EXPECT_EQ(g_deck_max.y, -DBL_MAX);
}

TEST(LoadState, BoardStockStartsWithoutLengthsOrOffcuts) {
    EXPECT_TRUE(g_board_stock.offcuts.empty());
    EXPECT_EQ(g_board_stock.GetReused(), 0);
    // Every slot is checked even after a failure, and the streamed slot number tells which one was
    // not zero.
    for (int slot = 0; slot < Stock::kSlots; ++slot) {
        EXPECT_EQ(g_board_stock.length[slot], 0.0) << slot;
        EXPECT_EQ(g_board_stock.GetCount(slot), 0) << slot;
    }
}

TEST(LoadState, CurrentSettingsHoldTheDefaultsWithoutProductRows) {
    EXPECT_EQ(g_deckset.deck_line, 1);
    EXPECT_EQ(g_deckset.surface_level, 450);
    EXPECT_EQ(g_deckset.end_fixing, 1);
    EXPECT_EQ(g_deckset.pillar_size, 335);
    EXPECT_EQ(g_deckset.pillar_pitch, 1650);
    // The numeric settings are usable at load, but these row pointers are null, so they must be
    // set before anything dereferences them.
    EXPECT_EQ(g_deckset.line_spec, nullptr);
    EXPECT_EQ(g_deckset.board_spec, nullptr);
    EXPECT_EQ(g_deckset.panel_spec, nullptr);
    EXPECT_EQ(g_deckset.joist_spec, nullptr);
    EXPECT_EQ(g_deckset.pillar_spec, nullptr);
}

TEST(LoadState, AccessorySettingsHoldTheirDefaults) {
    EXPECT_EQ(g_fence_settings.level, 450);
    EXPECT_EQ(g_fence_settings.fence_type, 1);
    EXPECT_EQ(g_fence_settings.end_post, 1);
    EXPECT_EQ(g_gate_settings.level, 450);
    EXPECT_EQ(g_gate_settings.door_stop, 1);
    EXPECT_EQ(g_hatch_settings.width, 400);
    EXPECT_EQ(g_hatch_settings.depth, 395);
    // The step type starts at the single step, never 0: the placement
    // indexes its table by it.
    EXPECT_EQ(g_step_settings.step_type, StepSingle);
    EXPECT_NE(StepTypeText(g_step_settings.step_type), nullptr);
    EXPECT_EQ(g_step_settings.level, 0);
}

TEST(LoadState, HistoriesAreEmptyAndTheNextRunIsZero) {
    EXPECT_TRUE(g_deckset_history.empty());
    EXPECT_TRUE(g_deck_history.empty());
    EXPECT_EQ(g_deckset_index, 0);
    // With no history entry the current run is -1, so the first entry pushed becomes run 0.
    EXPECT_EQ(CurrentRunNumber(), -1);
    g_deckset_history.push_back(g_deckset);
    EXPECT_EQ(CurrentRunNumber(), 0);
    // The history is a global shared by the tests of this process, so the entry is taken off
    // again. The EXPECT checks above don't return on failure, so this line is still reached.
    g_deckset_history.pop_back();
}

TEST(LoadState, TheOneInstanceIsEmptyAndHasNoLibraryParts) {
    Hollvik* h = Hollvik::GetInstance();
    // Fatal on null, since the checks below dereference the pointer.
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h, Hollvik::GetInstance());
    EXPECT_FALSE(h->m_libpart_ready);
    for (int index : h->m_libpart_index) EXPECT_EQ(index, -1);
    EXPECT_TRUE(h->m_decks.empty());
    EXPECT_TRUE(h->m_master.empty());
    EXPECT_TRUE(h->m_takeoff.empty());
    EXPECT_TRUE(h->m_offset_points.empty());
    EXPECT_TRUE(h->m_out_joist_lines.empty());
    EXPECT_TRUE(h->m_out_board.empty());
    EXPECT_TRUE(h->m_out_panel.empty());
    EXPECT_TRUE(h->m_in_board.empty());
    EXPECT_TRUE(h->m_in_pillar.empty());
    EXPECT_EQ(h->m_fix20_need, 0);
    EXPECT_EQ(h->m_fix10_line2, 0.0);
    EXPECT_EQ(h->m_fix40_count, 0);
}

}  // namespace

// The estimate is always counted from what stands in the plan: every
// estimation run of this loading is replayed with its own settings and deck
// areas, then the accessories of the whole plan are counted, and the
// take-off table in the plan is replaced by one showing the result.
#include <algorithm>
#include <cfloat>
#include <initializer_list>
#include <optional>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "platform/HostServices.h"
#include "platform/PlanScan.h"
#include "takeoff/PlacedMembers.h"
#include "takeoff/StockCutter.h"

namespace {

// The table stands this far to the right of the deck drawn last.
constexpr double kTableOffsetX = 2.0;

using Pass = int (Hollvik::*)();

// The first non-zero result ends the chain.
int RunPasses(Hollvik& hollvik, std::initializer_list<Pass> passes) {
    for (Pass pass : passes) {
        int result = (hollvik.*pass)();
        if (result != 0) return result;
    }
    return 0;
}

// Where the new table goes. Before any deck was drawn in this loading the
// deck extent names no plan point: the table then takes the place of the
// one it replaces, or the origin.
Coord TableAnchor(const std::optional<ApiElement>& old_table) {
    if (g_deck_max.x != -DBL_MAX && g_deck_max.y != -DBL_MAX)
        return Coord(g_deck_max.x + kTableOffsetX, g_deck_max.y);
    if (old_table) return Coord(old_table->object.pos.x, old_table->object.pos.y);
    return Coord(0.0, 0.0);
}

// The deck members of every run are read in one scan of the plan.
std::vector<int> MemberParts(const int (&libpart_index)[LibPartCount]) {
    return {libpart_index[LibPartBoard], libpart_index[LibPartJoist], libpart_index[LibPartPillar],
            libpart_index[LibPartHatch]};
}

}  // namespace

int Hollvik::CalcEstimate() {
    PlanReadingScope one_reading(MemberParts(m_libpart_index));
    m_takeoff.clear();
    int result = ReadMasterCsv();
    if (result != 0) return result;

    m_fix20_incl = m_fix20_need = m_fix30_incl = m_fix30_need = 0;
    m_fix10_line1 = m_fix10_line2 = m_fix20_line2 = 0.0;
    m_fix40_incl = m_fix40_need = m_fix50_incl = m_fix50_need = m_fix40_count = 0;

    const DeckSet bup_deckset = g_deckset;
    // The two histories grow together; a run without both halves is none.
    const int runs = static_cast<int>(std::min(g_deck_history.size(), g_deckset_history.size()));
    for (g_deckset_index = 0; g_deckset_index < runs; ++g_deckset_index) {
        g_deckset = g_deckset_history[g_deckset_index];
        m_decks = g_deck_history[g_deckset_index];
        g_board_stock.Reset();
        // The fascia-board pass books the line-2 boards the floor-board pass
        // cut; the pillars must be read before the joists, which are cut at
        // them; the fixings come last and count what the others read back.
        // clang-format off
        result = RunPasses(*this, {
            &Hollvik::EstimateFloorBoards,
            &Hollvik::EstimatePanelBoards,
            &Hollvik::EstimatePillars,
            &Hollvik::EstimateJoists,
            &Hollvik::EstimateHatches,
            &Hollvik::EstimateFixings,
        });
        // clang-format on
        if (result != 0) return result;
    }

    // clang-format off
    result = RunPasses(*this, {
        &Hollvik::EstimateFences,
        &Hollvik::EstimateGates,
        &Hollvik::EstimateHandrailPosts,
        &Hollvik::EstimateSteps,
        // The fixing products last: they subtract what the boards booked
        // by then bring.
        &Hollvik::EstimateFixingPacks,
    });
    // clang-format on
    if (result != 0) return result;

    g_deckset = bup_deckset;
    return 0;
}

int Hollvik::Recalculate() {
    // The old table is found in the reading the estimate made, before the
    // plan changes.
    PlanReadingScope one_reading(MemberParts(m_libpart_index));
    int result = CalcEstimate();
    if (result != 0) return result;
    return ReplaceTakeoffTable();
}

int Hollvik::ReplaceTakeoffTable() {
    // The first table found is the one replaced.
    std::optional<ApiElement> old_table;
    if (!FindFirstObjectOfPart(m_libpart_index[LibPartTakeoffTable], &old_table)) return 0;
    if (old_table && HostDeleteElements(&old_table->head, 1) != API_OK) return 0;

    PlaceTakeoffTable(TableAnchor(old_table), kMemberHeadByte, &g_takeoff_table_index, &g_takeoff_table_type);
    return 0;
}

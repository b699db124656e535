// Menu item 4: ask for the deck settings, read the sketches, lay out and draw
// every deck, remove the sketches, then estimate and place the take-off table.
#include <algorithm>
#include <climits>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "dialogs/DeckSettingsDlg.h"
#include "platform/PlanScan.h"

namespace {

// Run numbers beyond this are no runs of ours (a plan edited by hand):
// counting on from them would overflow the numbers.
constexpr int kHighestRunNumber = INT_MAX / 2;

// The highest "dsno" the members of the plan carry, -1 for none.
int HighestRunNumberInPlan(const int (&libpart_index)[LibPartCount]) {
    int highest = -1;
    for (int part : libpart_index) {
        if (part <= 0) continue;
        ForEachPartObject(part, [&](const ApiElement&, const ObjectParams& params) {
            std::optional<int> dsno = params.Integer("dsno");
            if (dsno && *dsno <= kHighestRunNumber) highest = std::max(highest, *dsno);
        });
    }
    return highest;
}

}  // namespace

int Hollvik::ProcessEstimation() {
    DeckSettingsDlg dialog;
    dialog.m_deckset = g_deckset;
    if (dialog.DoModal() != kOkButton) return 0;

    // The first run since the module was loaded is numbered after the runs
    // the plan holds already; objects placed from here on carry its number.
    if (g_deckset_history.empty()) g_first_run_number = HighestRunNumberInPlan(m_libpart_index) + 1;
    g_deckset = dialog.m_deckset;
    g_deckset_history.push_back(g_deckset);

    int result = ReadDeckOutlines();
    if (result != 0) {
        g_deckset_history.pop_back();
        return result;
    }
    g_deck_history.push_back(m_decks);

    // A failing deck ends the run; the decks drawn before stay in the plan.
    for (size_t i = 0; i < m_decks.size(); ++i) {
        DeckArea& deck = m_decks[i];
        result = LayoutDeck(deck);
        if (result != 0) return result;
        // The history keeps the areas as read, which the take-off replays;
        // the fixings are counted on the edges the members stand on.
        g_deck_history.back()[i].m_laid_shape_points = deck.m_shape_points;
        g_deck_history.back()[i].m_laid_panel_lines = deck.m_panel_lines;
        result = DrawDeck(deck);
        if (result != 0) return result;
    }

    // A failed removal has told the user; the estimate is still wanted.
    DeleteSketchElements();

    return Recalculate();
}

// Menu item 10: an inspection hatch in the deck floor, at a point the user
// picks with the hatch's outline at the cursor. The hatch carries the
// number of the latest estimation run, whose estimate counts it; the user
// is reminded to reinforce it with a reinforcement joist.
#include "Hollvik/AccessorySettings.h"
#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "Pick/CommandGuards.h"
#include "Pick/PointInput.h"
#include "dialogs/IESettingsDlg.h"
#include "platform/SystemServices.h"

namespace {

const char* const kHatchPrompt = "点検口入力";
const char* const kReinforceReminder = "補強根太ツールで、点検口の補強を行ってください。";

}  // namespace

int Hollvik::InputInspectionHatch() {
    // Without a run the hatch would carry a number no estimate counts.
    if (!RequireEstimationRun()) return kWarned;

    IESettingsDlg dialog;
    dialog.m_settings = g_hatch_settings;
    dialog.m_settings.level = g_deckset.surface_level;
    if (dialog.DoModal() != kOkButton) return 0;
    g_hatch_settings = dialog.m_settings;

    // The level is shown and kept; the hatch object stands at level 0.
    const Coord size(g_hatch_settings.width / kMillimetre, g_hatch_settings.depth / kMillimetre);
    Coord at;
    if (!PickAPointByRect(kHatchPrompt, Coord(0.0, 0.0), size, &at)) return 0;

    int id = 0, type = 0;
    if (PlaceInspectionHatch(at, kMemberHeadByte, 0, &id, &type) == API_OK) ShowWarning(kReinforceReminder);
    return 0;
}

// Menu item 9: a step in front of the deck. The user picks where it starts
// and the direction it runs; its outline hangs to the right of that line.
#include <cmath>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "Pick/PointInput.h"
#include "Pick/StepSize.h"
#include "dialogs/StepSettingsDlg.h"

namespace {

const char* const kStepPrompt = "ステップ入力";

}  // namespace

int Hollvik::InputStep() {
    StepSettingsDlg dialog;
    dialog.m_settings = g_step_settings;
    dialog.m_settings.line_index = g_deckset.deck_line - 1;
    if (dialog.DoModal() != kOkButton) return 0;
    g_step_settings = dialog.m_settings;

    const StepSize size = GetStepSize(g_step_settings);
    Coord first, second;
    if (!PickALineByRect(kStepPrompt, Coord(0.0, 0.0), Coord(size.width, -size.depth), &first, &second)) return 0;

    const Coord direction = second - first;
    int id = 0, type = 0;
    return PlaceStep(first, std::atan2(direction.y, direction.x), g_step_settings.level / kMillimetre,
                     kStepHeadByte, &id, &type);
}

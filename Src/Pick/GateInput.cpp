// Menu item 7: a handrail gate between two posts. The user draws the gate's
// line, then picks a point on the hinge side and in the direction it opens.
#include "Hollvik/AccessorySettings.h"
#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "Pick/CommandGuards.h"
#include "Pick/GateLayout.h"
#include "Pick/PointInput.h"
#include "dialogs/GateSettingsDlg.h"
#include "platform/HostServices.h"
#include "platform/Report.h"

namespace {

const char* const kHingeSidePrompt = "吊元側・開き方向の指示";
// The host's cursor shape for this pick, on every cursor field.
constexpr int16_t kHingeSideCursor = 36;
constexpr uint8_t kHingeSideCursorFlag = 1;

constexpr int16_t kPlaceDoorStop = 1;

// The third point; false after the host's error was alerted.
bool PickHingeSide(Coord* out_point) {
    ApiGetPoint point{};
    CopyPrompt(point.prompt, kHingeSidePrompt);
    for (int16_t& cursor : point.cursors) cursor = kHingeSideCursor;
    point.cursor_flag = kHingeSideCursorFlag;
    const ApiErr err = HostInterfaceCall(API_REQ_IPOI, &point, nullptr);
    if (err != API_OK) {
        ReportAlert("Error in APICmd_GetPointID: %d", err);
        return false;
    }
    *out_point = Coord(point.pos.x, point.pos.y);
    return true;
}

}  // namespace

int Hollvik::InputGate() {
    GateSettingsDlg dialog;
    dialog.m_settings = g_gate_settings;
    dialog.m_settings.level = g_deckset.surface_level;
    dialog.m_settings.color = g_deckset.color;
    if (dialog.DoModal() != kOkButton) return 0;
    g_gate_settings = dialog.m_settings;

    Coord begin, end;
    const int result = InputLine(&begin, &end);
    if (result != 0) return result;
    if (!RequireDistinctPoints(begin, end)) return kWarned;
    Coord third;
    if (!PickHingeSide(&third)) return 0;

    // Placement errors are not examined: what could be placed stands.
    const GateLayout layout = LayOutGate(begin, end, third);
    const double level = g_gate_settings.level / kMillimetre;
    int id = 0, type = 0;
    PlaceHandrailPost(PostGateHinge, layout.hinge_post, layout.angle, level, kAnnotationHeadByte, 0, &id, &type);
    PlaceGate(layout.hinge_side, layout.gate, layout.angle, level, kAnnotationHeadByte, 0, &id, &type);
    if (g_gate_settings.door_stop == kPlaceDoorStop)
        PlaceHandrailPost(PostGateEnd, layout.door_stop, layout.angle, level, kAnnotationHeadByte, 0, &id, &type);
    return 0;
}

/*
 * Runs the host's point input without a rubber band and writes the plan x and y, never z, to the
 * out point only after success.
 */
#include "Pick/PointInput.h"
#include "platform/HostServices.h"
#include "platform/Report.h"

bool GetPoint(const char* prompt, Coord* out_point) {
    ApiGetPoint point{};
    CopyPrompt(point.prompt, prompt);
    ApiErr err = HostInterfaceCall(API_REQ_IPOI, &point, nullptr);
    if (err != API_OK) {
        ReportAlert("Error in APICmd_GetPointID: %d", err);
        return false;
    }
    if (out_point != nullptr) *out_point = Coord(point.pos.x, point.pos.y);
    return true;
}

/*
 * Picks a point, or a point and a direction, while a rectangle is drawn at the cursor. A pick
 * stores offset and size in file-level variables and then calls the host with a callback, which
 * rebuilds the corners from those variables and the cursor. The variables are overwritten by the
 * next pick, so two picks cannot run at once.
 */
#include "Pick/PointInput.h"
#include "platform/HostServices.h"
#include "platform/Report.h"

namespace {

// Shared with the rubber bands, which the host calls with the cursor only.
Coord g_rect_offset;
Coord g_rect_size;
Coord g_line_start;

constexpr int32_t kSolidRubberLine = 1;

ApiErr DrawRubberLine(const Coord& from, const Coord& to, double z) {
    ApiRubberLine line{};
    line.c1 = {from.x, from.y, z};
    line.c2 = {to.x, to.y, z};
    line.line_flag = kSolidRubberLine;
    return HostInterfaceCall(API_REQ_DRLI, &line, nullptr);
}

// Corners must come in order around the outline, otherwise the sides cross.
ApiErr DrawQuadrangle(const Coord& q0, const Coord& q1, const Coord& q2, const Coord& q3, double z) {
    DrawRubberLine(q0, q1, z);
    DrawRubberLine(q1, q2, z);
    DrawRubberLine(q2, q3, z);
    return DrawRubberLine(q3, q0, z);
}

void* AsRequestParam(ApiRubberBandProc proc) { return reinterpret_cast<void*>(proc); }

}  // namespace

int RectRubberBandCallback(const ApiCoord3* cursor) {
    if (cursor == nullptr) return API_ERR_BADPARS;
    // With the cursor at (10, 5), offset (-1, 0) and size (2, 3), the corners are (9, 5), (11, 5),
    // (11, 8) and (9, 8).
    const Coord p0 = Coord(cursor->x, cursor->y) + g_rect_offset;
    const Coord p1 = p0 + Coord(g_rect_size.x, 0.0);
    const Coord p2 = p0 + g_rect_size;
    const Coord p3 = p0 + Coord(0.0, g_rect_size.y);
    return DrawQuadrangle(p0, p1, p2, p3, cursor->z);
}

int LineRectRubberBandCallback(const ApiCoord3* cursor) {
    if (cursor == nullptr) return API_ERR_BADPARS;
    // Only the direction to the cursor counts: the rectangle keeps its size however long the line
    // gets, and offset and size are measured along u and n instead of x and y.
    const Coord u = (Coord(cursor->x, cursor->y) - g_line_start).Normalize();
    const Coord n = u.GetPerpendicular();
    const Coord q0 = g_line_start + u * g_rect_offset.x + n * g_rect_offset.y;
    const Coord q1 = q0 + u * g_rect_size.x;
    const Coord q2 = q0 + u * g_rect_size.x + n * g_rect_size.y;
    const Coord q3 = q0 + n * g_rect_size.y;
    return DrawQuadrangle(q0, q1, q2, q3, cursor->z);
}

bool PickAPointByRect(const char* prompt, const Coord& offset, const Coord& size, Coord* out_point) {
    g_rect_offset = offset;
    g_rect_size = size;
    ApiGetPoint point{};
    CopyPrompt(point.prompt, prompt);
    ApiErr err = HostInterfaceCall(API_REQ_IPOI, &point, AsRequestParam(RectRubberBandCallback));
    if (err != API_OK) {
        ReportApiError(err, "PickAPointByRect", "error\n");
        return false;
    }
    if (out_point != nullptr) *out_point = Coord(point.pos.x, point.pos.y);
    return true;
}

bool PickALineByRect(const char* prompt, const Coord& offset, const Coord& size, Coord* out_first,
                     Coord* out_second) {
    g_rect_offset = offset;
    g_rect_size = size;
    ApiGetPoint point{};
    CopyPrompt(point.prompt, prompt);
    if (HostInterfaceCall(API_REQ_IPOI, &point, AsRequestParam(RectRubberBandCallback)) != API_OK) return false;

    ApiGetLine line{};
    CopyPrompt(line.prompt, prompt);
    line.start = point.pos;
    // Set before the line request, because the callback measures its direction from here.
    g_line_start = Coord(point.pos.x, point.pos.y);
    if (HostInterfaceCall(API_REQ_ILIN, &line, AsRequestParam(LineRectRubberBandCallback)) != API_OK) return false;

    // Both results are written only now, so a cancelled second pick leaves the caller's first
    // point untouched too.
    if (out_first != nullptr) *out_first = Coord(point.pos.x, point.pos.y);
    if (out_second != nullptr) *out_second = Coord(line.pos.x, line.pos.y);
    return true;
}

#include "Hollvik/Hollvik.h"
#include "Pick/PointInput.h"
#include "platform/HostServices.h"

#include <utility>

namespace {

// The host's polyline input for an open polyline whose segments may be arcs.
constexpr int32_t kOpenPolylineMode = 3;

void FreeHandle(ApiHandle& handle) {
    HostFreeHandle(handle);
    handle = nullptr;
}

}  // namespace

int Hollvik::InputLine(Coord* out_begin, Coord* out_end) {
    Coord first;
    if (!GetPoint("Enter the first point of the line", &first)) return API_ERR_GENERAL;

    ApiGetLine line{};
    CopyPrompt(line.prompt, "Enter the end of the line");
    line.start = {first.x, first.y, 0.0};
    ApiErr err = HostInterfaceCall(API_REQ_ILIN, &line, nullptr);
    if (err != API_OK) return err;
    if (out_begin != nullptr) *out_begin = first;
    if (out_end != nullptr) *out_end = Coord(line.pos.x, line.pos.y);
    return API_OK;
}

int Hollvik::InputPolyLine(int* out_count, std::vector<Coord>* out_nodes) {
    Coord first;
    if (!GetPoint("Enter the first node of the polyline", &first)) return API_ERR_GENERAL;

    ApiGetPolyline poly{};
    CopyPrompt(poly.prompt, "Enter the next node of the polyline");
    poly.start = {first.x, first.y, 0.0};
    poly.mode = kOpenPolylineMode;
    ApiErr err = HostInterfaceCall(API_REQ_IPOL, &poly, nullptr);

    // Nodes stand at 1..count; entry 0 is not a node but is copied along.
    // A node list shorter than the count it claims is not read past its end.
    const int32_t count = poly.node_count;
    const size_t wanted = count >= 0 ? (static_cast<size_t>(count) + 1) * sizeof(ApiCoord) : 0;
    const void* data = HostHandleData(poly.coords);
    bool readable = err == API_OK && count >= 0 && data != nullptr && HostHandleSize(poly.coords) >= wanted;
    if (readable) {
        std::vector<Coord> nodes(static_cast<size_t>(count) + 1);
        const ApiCoord* coords = static_cast<const ApiCoord*>(data);
        for (size_t i = 0; i < nodes.size(); ++i) nodes[i] = Coord(coords[i].x, coords[i].y);
        if (out_count != nullptr) *out_count = count;
        if (out_nodes != nullptr) *out_nodes = std::move(nodes);
    }
    FreeHandle(poly.coords);
    FreeHandle(poly.arcs);
    return readable ? API_OK : API_ERR_GENERAL;
}

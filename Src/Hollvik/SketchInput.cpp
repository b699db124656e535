#include "Hollvik/Hollvik.h"
#include "Hollvik/SketchKind.h"
#include "platform/HostServices.h"

namespace {

// Selects the host's polyline tool and presets its pen to the sketch kind,
// so that what the user draws next is recognised as that sketch.
int BeginSketchInput(SketchKind kind) {
    ApiToolBoxItem tool{};
    tool.type_id = API_ELEM_POLYLINE;
    tool.variation = 0;
    ApiErr result = HostEnvironmentCall(API_REQ_STBX, &tool, nullptr);

    ApiElement element{};
    element.head.type = API_ELEM_POLYLINE;
    ApiMemo memo{};
    HostGetElementDefaults(&element, &memo);

    ApiElement mask{};
    mask.attr[0] = -1;
    element.attr[0] = static_cast<int16_t>(kind);
    HostChangeElementDefaults(&element, &memo, &mask);
    HostDisposeMemo(&memo);
    return result;
}

}  // namespace

int Hollvik::BeginDeckOutlineInput() { return BeginSketchInput(SketchDeckOutline); }
int Hollvik::BeginBuildingLineInput() { return BeginSketchInput(SketchBuildingLine); }
int Hollvik::BeginFasciaLineInput() { return BeginSketchInput(SketchFasciaLine); }

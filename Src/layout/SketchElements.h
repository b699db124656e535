// Reading a sketch element (polyline or hatch) and its points and arcs from
// the host, shared by the sketch reader and the sketch removal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "HostApi.h"
#include "geometry/Coord.h"
#include "platform/HostServices.h"

// The element filter the add-on reads the plan with.
constexpr int32_t kSketchElementFilter = 6;

// An opening sketch: a hatch whose three attribute shorts are 8, 8 and 14.
bool IsOpeningHatch(const ApiElement& element);

// The element record of (type, index).
ApiErr ReadSketchElement(int16_t type, int32_t index, ApiElement& element);

// Visits every element of the type that the filter lets through. The
// count's error ends the scan with that error; a failed read ends it with
// what failed() returns (0 without failed); visit ends it by giving the
// result, and goes on by giving none.
template <typename Visit>
int ScanSketchElements(int16_t type, int (*failed)(), Visit visit) {
    int32_t count = 0;
    ApiErr err = HostGetElementCount(type, &count);
    if (err != API_OK) return err;
    for (int32_t i = 1; i <= count; ++i) {
        if (!HostFilterElement(type, i, kSketchElementFilter)) continue;
        ApiElement element;
        if (ReadSketchElement(type, i, element) != API_OK) return failed != nullptr ? failed() : 0;
        std::optional<int> result = visit(element);
        if (result) return *result;
    }
    return 0;
}

struct SketchMemo {
    std::vector<Coord> points;  // host points 1 to n, 0-based here
    std::vector<ApiArc> arcs;   // as the host gives them (1-based indices)
};

// The points and arcs of an element read by ReadSketchElement. A memo that
// holds fewer points or arcs than the element record announces is refused
// (API_ERR_BADPARS) rather than read past its end.
ApiErr ReadSketchMemo(const ApiElement& element, SketchMemo& memo);

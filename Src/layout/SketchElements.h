// Scanning the sketch elements (polylines and hatches) and reading their
// points and arcs from the host, shared by the sketch reader and the sketch removal.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "HostApi.h"
#include "geometry/Coord.h"
#include "platform/PlanScan.h"

// An opening sketch: a hatch whose three attribute shorts are 8, 8 and 14.
bool IsOpeningHatch(const ApiElement& element);

// Visits every element of the type that the filter lets through. The
// count's error ends the scan with that error; a failed read ends it with
// what failed() returns (0 without failed); visit ends it by giving the
// result, and goes on by giving none.
template <typename Visit>
int ScanSketchElements(int16_t type, int (*failed)(), Visit visit) {
    std::optional<int> result;
    const PlanScanEnd end = ScanPlanElements(type, [&](int32_t, const ApiElement& element) {
        result = visit(element);
        return !result;
    });
    if (end.count_error != API_OK) return end.count_error;
    if (end.read_failed) return failed != nullptr ? failed() : 0;
    return result.value_or(0);
}

struct SketchMemo {
    std::vector<Coord> points;  // host points 1 to n, 0-based here
    std::vector<ApiArc> arcs;   // as the host gives them (1-based indices)
};

// The points and arcs of an element the scan read. A memo that
// holds fewer points or arcs than the element record announces is refused
// (API_ERR_BADPARS) rather than read past its end.
ApiErr ReadSketchMemo(const ApiElement& element, SketchMemo& memo);

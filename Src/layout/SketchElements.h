// Reading a sketch element (polyline or hatch) and its points and arcs from
// the host, shared by the sketch reader and the sketch removal.
#pragma once

#include <cstdint>
#include <vector>

#include "HostApi.h"
#include "geometry/Coord.h"

// The element filter the add-on reads the plan with.
constexpr int32_t kSketchElementFilter = 6;

// An opening sketch: a hatch whose three attribute shorts are 8, 8 and 14.
bool IsOpeningHatch(const ApiElement& element);

// The element record of (type, index).
ApiErr ReadSketchElement(int16_t type, int32_t index, ApiElement& element);

struct SketchMemo {
    std::vector<Coord> points;  // host points 1 to n, 0-based here
    std::vector<ApiArc> arcs;   // as the host gives them (1-based indices)
};

// The points and arcs of an element read by ReadSketchElement. A memo that
// holds fewer points or arcs than the element record announces is refused
// (API_ERR_BADPARS) rather than read past its end.
ApiErr ReadSketchMemo(const ApiElement& element, SketchMemo& memo);

// Writing a one-line text into the plan: the plan writer beside the line and
// object writers.
#pragma once

#include <cstdint>

#include "HostApi.h"
#include "geometry/Coord.h"

// How a text stands: the host's element defaults give its font, style and
// size; these give the rest.
struct TextPlacement {
    Coord loc;
    double angle = 0.0;
    int32_t anchor = 0;
    int32_t just = 0;
    int16_t color = 0;
    uint8_t opaque = 0;
};

// Creates the text with its width measured by the host. Nothing is created
// when the host cannot give the memo's handles.
ApiErr CreatePlanText(const char* text, const TextPlacement& placement);

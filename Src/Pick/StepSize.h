// The plan size of a step by its settings: the width along the picked line,
// the depth it hangs to the right of it.
#pragma once

#include "Hollvik/AccessorySettings.h"

struct StepSize {
    double width;  // metres
    double depth;  // metres
};

StepSize GetStepSize(const StepSettings& settings);

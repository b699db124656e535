#include "Pick/StepSize.h"

namespace {

constexpr int kLineTwoIndex = 1;
constexpr double kLineOneWidth = 0.85;
constexpr double kLineTwoWidth = 0.9;
constexpr double kSingleStepDepth = 0.45;
// Every type but the single step is the two-step one.
constexpr double kDoubleStepDepth = 0.65;

}  // namespace

StepSize GetStepSize(const StepSettings& settings) {
    StepSize size;
    size.width = settings.line_index == kLineTwoIndex ? kLineTwoWidth : kLineOneWidth;
    size.depth = settings.step_type == StepSingle ? kSingleStepDepth : kDoubleStepDepth;
    return size;
}

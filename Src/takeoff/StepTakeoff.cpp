// The steps of the whole plan: one booking per step by product line,
// colour and type. Steps have no size: their size key is 0.
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberCodes.h"
#include "platform/PlanScan.h"
#include "takeoff/AccessoryKeys.h"

namespace {

constexpr int kSingleStepItem = 810;
// Every other type text counts as the two-step one.
constexpr int kDoubleStepItem = 820;
constexpr int kStepSize = 0;

// Every deck type text but line 1's counts as line 2.
int StepLine(const std::optional<std::string>& dtype) {
    if (!dtype) return 0;
    return IsText(dtype, DeckTypeText(DeckLine1)) ? DeckLine1 : DeckLine2;
}

int StepItem(const std::optional<std::string>& type) {
    if (!type) return 0;
    return IsText(type, StepTypeText(StepSingle)) ? kSingleStepItem : kDoubleStepItem;
}

}  // namespace

int Hollvik::EstimateSteps() {
    std::vector<AccessoryRecord> steps;
    ForEachPartObject(m_libpart_index[LibPartStep], [&](const ApiElement&, const ObjectParams& params) {
        AccessoryRecord step;
        step.line = StepLine(params.Text("DTYPE"));
        // The colour names are those of the step's own line.
        if (step.line != 0) step.color = ColorKey(step.line, params.Text("IRO"));
        step.item = StepItem(params.Text("TYPE"));
        if (step.line != 0 && step.color != 0 && step.item != 0) steps.push_back(step);
    });
    for (const AccessoryRecord& step : steps) AddTakeoff(step.line, step.color, step.item, kStepSize, 1);
    return 0;
}

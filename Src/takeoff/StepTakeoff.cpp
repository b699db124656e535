// The steps of the whole plan: one booking per step by product line,
// colour and type. Steps have no size: their size key is 0.
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberCodes.h"
#include "platform/PlanScan.h"
#include "takeoff/AccessoryReading.h"
#include "takeoff/PlacedMembers.h"

namespace {

// Every other deck type text counts as line 2.
constexpr CodeItem kStepLines[] = {{DeckLine1, DeckLine1}};
// Every other type text counts as the two-step one.
constexpr CodeItem kStepItems[] = {{StepSingle, 810}};
constexpr int kDoubleStepItem = 820;
constexpr int kStepSize = 0;

}  // namespace

int Hollvik::EstimateSteps() {
    std::vector<AccessoryRecord> steps;
    ForEachObjectOfPart(m_libpart_index[LibPartStep], [&](const ApiElement&, const ObjectParams& params) {
        AccessoryRecord step;
        if (auto text = params.Text("DTYPE")) step.line = ItemOf(*text, DeckTypeText, kStepLines, DeckLine2);
        // The colour names are those of the step's own line.
        if (auto text = params.Text("IRO"); text && step.line != 0) step.color = ColorOf(step.line, *text);
        if (auto text = params.Text("TYPE")) step.item = ItemOf(*text, StepTypeText, kStepItems, kDoubleStepItem);
        if (step.line != 0 && step.color != 0 && step.item != 0) steps.push_back(step);
    });
    for (const AccessoryRecord& step : steps) AddTakeoff(step.line, step.color, step.item, kStepSize, 1);
    return 0;
}

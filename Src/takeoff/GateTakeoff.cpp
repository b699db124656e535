// The gates of the whole plan, whatever run or command placed them: one
// booking per gate by type, colour and height. Gates are line-1 products.
#include <optional>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/Hollvik.h"
#include "platform/PlanScan.h"
#include "takeoff/AccessoryReading.h"

namespace {

constexpr int kGateLine = 1;
// Every other type text counts as the cross gate.
constexpr CodeItem kGateItems[] = {{GateSquare, 720}, {GateLattice, 710}};
constexpr int kCrossGateItem = 730;

std::optional<AccessoryRecord> ReadGate(const ObjectParams& params) {
    AccessoryRecord r;
    if (auto text = params.Text("IRO")) r.color = ColorOf(kGateLine, *text);
    if (auto text = params.Text("TYPE")) r.item = ItemOf(*text, GateTypeText, kGateItems, kCrossGateItem);
    if (auto text = params.Text("HTYPE")) r.height = HeightOf(*text);
    return r;
}

}  // namespace

int Hollvik::EstimateGates() {
    const auto gates = Collect(*this, LibPartGate, ReadGate);
    if (!gates) return 0;
    for (const AccessoryRecord& gate : *gates) AddTakeoff(kGateLine, gate.color, gate.item, gate.height, 1);
    return 0;
}

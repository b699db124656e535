// The gates of the whole plan, whatever run or command placed them: one
// booking per gate by type, colour and height. Gates are line-1 products.
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/Hollvik.h"
#include "platform/PlanScan.h"
#include "takeoff/AccessoryKeys.h"

namespace {

constexpr int kGateLine = 1;
constexpr int kSquareGateItem = 720;
constexpr int kLatticeGateItem = 710;
// Every other type text counts as the cross gate.
constexpr int kCrossGateItem = 730;

int GateItem(const std::optional<std::string>& type) {
    if (!type) return 0;
    if (IsText(type, GateTypeText(GateSquare))) return kSquareGateItem;
    if (IsText(type, GateTypeText(GateLattice))) return kLatticeGateItem;
    return kCrossGateItem;
}

}  // namespace

int Hollvik::EstimateGates() {
    std::vector<AccessoryRecord> gates;
    ForEachPartObject(m_libpart_index[LibPartGate], [&](const ApiElement&, const ObjectParams& params) {
        AccessoryRecord gate;
        gate.line = kGateLine;
        gate.color = ColorKey(kGateLine, params.Text("IRO"));
        gate.item = GateItem(params.Text("TYPE"));
        gate.height = HeightKey(params.Text("HTYPE"));
        if (gate.color != 0 && gate.item != 0 && gate.height != 0) gates.push_back(gate);
    });
    for (const AccessoryRecord& gate : gates) AddTakeoff(gate.line, gate.color, gate.item, gate.height, 1);
    return 0;
}

/*
 * Switches menu items 4 to 11 on or off by scanning the plan. Item 4 needs a deck outline sketch
 * whose memo can be read; items 5 to 11 share one condition, a placed take-off table, recognised
 * by its library index. MenuCommandHandler loads those indices first and refreshes the menu after
 * the command, also when it was aborted.
 */
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "Hollvik/SketchKind.h"
#include "platform/HostServices.h"
#include "platform/PlanScan.h"

namespace {

constexpr int kEstimationItem = 4;
constexpr int kFirstTakeoffItem = 5;
constexpr int kLastTakeoffItem = 11;

// A failed count or read counts as "none": host errors only switch items off.
bool HasDeckOutlineSketch() {
    bool found = false;
    ForEachPlanElement(API_ELEM_POLYLINE, [&](int32_t index, const ApiElement& element) {
        if (element.attr[0] != SketchDeckOutline) return true;
        ApiMemo memo{};
        ApiErr err = HostGetElementMemo(API_ELEM_POLYLINE, index, &memo);
        // Disposed before the error check, so that the early return does not skip it.
        HostDisposeMemo(&memo);
        if (err != API_OK) return false;
        found = true;
        return true;
    });
    return found;
}

bool HasTakeoffTable(int takeoff_table_index) {
    bool found = false;
    ForEachPlanElement(API_ELEM_OBJECT, [&](int32_t, const ApiElement& element) {
        if (element.object.libpart_index == takeoff_table_index) found = true;
        return !found;
    });
    return found;
}

}  // namespace

int Hollvik::UpdateMenuState() {
    SetMenuItemEnabled(kEstimationItem, HasDeckOutlineSketch());

    // Library indices start at 1: a part the library lacks (-1) matches nothing.
    int table_index = m_libpart_ready ? m_libpart_index[LibPartTakeoffTable] : -1;
    // Until LoadLibPartIndices has run, the index is -1, so the plan is not scanned and items 5 to
    // 11 are off.
    bool has_table = table_index > 0 && HasTakeoffTable(table_index);
    int result = API_OK;
    for (int item = kFirstTakeoffItem; item <= kLastTakeoffItem; ++item) result = SetMenuItemEnabled(item, has_table);
    return result;
}

int Hollvik::SetMenuItemEnabled(int item, bool enabled) {
    ApiMenuItemRef ref{};
    ref.menu_res_id = kMenuStrings;
    ref.item_index = item;
    int32_t flags = enabled ? 0 : API_MENU_FLAG_DISABLED;
    return HostInterfaceCall(API_REQ_SMIF, &ref, &flags);
}

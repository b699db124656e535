#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "Hollvik/SketchKind.h"
#include "platform/HostServices.h"

namespace {

// The element filter the add-on reads the plan with.
constexpr int32_t kElementFilter = 6;
constexpr int kEstimationItem = 4;
constexpr int kFirstTakeoffItem = 5;
constexpr int kLastTakeoffItem = 11;

// A failed count or read counts as "none": host errors only switch items off.
bool HasDeckOutlineSketch() {
    int32_t count = 0;
    if (HostGetElementCount(API_ELEM_POLYLINE, &count) != API_OK) return false;
    bool found = false;
    for (int32_t i = 1; i <= count; ++i) {
        if (!HostFilterElement(API_ELEM_POLYLINE, i, kElementFilter)) continue;
        ApiElement element{};
        element.head.type = API_ELEM_POLYLINE;
        element.head.index = i;
        if (HostGetElement(&element) != API_OK) break;
        if (element.attr[0] != SketchDeckOutline) continue;
        ApiMemo memo{};
        ApiErr err = HostGetElementMemo(API_ELEM_POLYLINE, i, &memo);
        HostDisposeMemo(&memo);
        if (err != API_OK) break;
        found = true;
    }
    return found;
}

bool HasTakeoffTable(int takeoff_table_index) {
    int32_t count = 0;
    if (HostGetElementCount(API_ELEM_OBJECT, &count) != API_OK) return false;
    bool found = false;
    for (int32_t i = 1; i <= count; ++i) {
        if (!HostFilterElement(API_ELEM_OBJECT, i, kElementFilter)) continue;
        ApiElement element{};
        element.head.type = API_ELEM_OBJECT;
        element.head.index = i;
        if (HostGetElement(&element) != API_OK) break;
        if (element.object.libpart_index == takeoff_table_index) found = true;
    }
    return found;
}

}  // namespace

int Hollvik::UpdateMenuState() {
    SetMenuItemEnabled(kEstimationItem, HasDeckOutlineSketch());

    // Library indices start at 1: a part the library lacks (-1) matches nothing.
    int table_index = m_libpart_ready ? m_libpart_index[LibPartTakeoffTable] : -1;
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

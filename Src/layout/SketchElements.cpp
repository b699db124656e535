#include "layout/SketchElements.h"

#include "Hollvik/PlanTags.h"
#include "platform/HostServices.h"

namespace {

// Frees the memo's handles on every path.
class MemoHolder {
public:
    MemoHolder() = default;
    ~MemoHolder() { HostDisposeMemo(&m_memo); }
    MemoHolder(const MemoHolder&) = delete;
    MemoHolder& operator=(const MemoHolder&) = delete;
    ApiMemo* Get() { return &m_memo; }

private:
    ApiMemo m_memo{};
};

// Entries of a handle of T, 0 for a null handle.
template <typename T>
size_t EntryCount(ApiHandle handle) {
    if (handle == nullptr || HostHandleData(handle) == nullptr) return 0;
    return HostHandleSize(handle) / sizeof(T);
}

}  // namespace

bool IsOpeningHatch(const ApiElement& element) {
    return element.attr[0] == kOpeningHatchAttr[0] && element.attr[1] == kOpeningHatchAttr[1] &&
           element.attr[2] == kOpeningHatchAttr[2];
}

ApiErr ReadSketchMemo(const ApiElement& element, SketchMemo& memo) {
    // Emptied first, so a failed read leaves no points of an earlier element.
    memo = SketchMemo();
    MemoHolder holder;
    ApiErr err = HostGetElementMemo(element.head.type, element.head.index, holder.Get());
    if (err != API_OK) return err;

    // A negative count becomes 0 before the unsigned conversion, which would turn -1 into a huge
    // size.
    const size_t point_count =
        element.poly.point_count > 0 ? static_cast<size_t>(element.poly.point_count) : 0;
    const size_t arc_count = element.poly.arc_count > 0 ? static_cast<size_t>(element.poly.arc_count) : 0;
    ApiMemo* raw = holder.Get();
    // Entry 0 of the coordinates is not used.
    const size_t coord_entries = EntryCount<ApiCoord>(raw->coords);
    // Four points need five entries, 0 to 4, because the copy below starts at 1; arcs are copied
    // from entry 0 and need no extra one.
    if (point_count > 0 && coord_entries < point_count + 1) return API_ERR_BADPARS;
    if (EntryCount<ApiArc>(raw->arcs) < arc_count) return API_ERR_BADPARS;

    if (point_count > 0) {
        const ApiCoord* coords = static_cast<const ApiCoord*>(HostHandleData(raw->coords));
        memo.points.reserve(point_count);
        for (size_t k = 1; k <= point_count; ++k) memo.points.emplace_back(coords[k].x, coords[k].y);
    }
    if (arc_count > 0) {
        const ApiArc* arcs = static_cast<const ApiArc*>(HostHandleData(raw->arcs));
        memo.arcs.assign(arcs, arcs + arc_count);
    }
    return API_OK;
}

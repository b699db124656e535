// Removes the sketches once every deck is drawn: the outline, building-body
// and fascia polylines and the opening hatches, whether or not a deck area
// was built from them.
#include "Hollvik/CommandResult.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/SketchKind.h"
#include "layout/SketchElements.h"
#include "platform/HostServices.h"
#include "platform/SystemServices.h"

namespace {

const char* const kSketchDeleteError = "下書線削除エラー";
const char* const kOpeningDeleteError = "下書開口削除エラー";

bool IsSketchPolyline(const ApiElement& element) {
    const int16_t kind = element.attr[0];
    return kind == SketchDeckOutline || kind == SketchBuildingLine || kind == SketchFasciaLine;
}

// Deletes every element of type that is_sketch accepts, one at a time; the
// host keeps the other elements' indices. A failed read ends the pass
// quietly; a failed deletion shows failure_message and answers kWarned.
template <typename Test>
int DeleteSketches(int16_t type, Test is_sketch, const char* failure_message) {
    return ScanSketchElements(type, nullptr, [&](const ApiElement& element) -> std::optional<int> {
        if (!is_sketch(element)) return std::nullopt;
        if (HostDeleteElements(&element.head, 1) != API_OK) {
            ShowWarning(failure_message);
            return kWarned;
        }
        return std::nullopt;
    });
}

}  // namespace

int Hollvik::DeleteSketchElements() {
    int result = DeleteSketches(API_ELEM_POLYLINE, IsSketchPolyline, kSketchDeleteError);
    if (result != 0) return result;
    return DeleteSketches(API_ELEM_HATCH, IsOpeningHatch, kOpeningDeleteError);
}

#include "Pick/CommandGuards.h"

#include "Hollvik/ModuleState.h"
#include "platform/SystemServices.h"

namespace {

constexpr double kSamePointTolerance = 0.001;

const char* const kNoEstimationRunMessage = "積算処理が行われていません。先に積算処理を行ってください。";
const char* const kNoDeckSettingsMessage = "デッキ設定がされていません。積算処理でデッキ設定を行ってください。";
const char* const kSamePointsMessage = "始点と終点が同じ位置です。離れた２点を指示してください。";

}  // namespace

bool RequireEstimationRun() {
    if (CurrentRunNumber() >= 0) return true;
    ShowWarning(kNoEstimationRunMessage);
    return false;
}

bool RequireDeckProducts(const DeckSet& set) {
    if (set.line_spec != nullptr && set.board_spec != nullptr && set.joist_spec != nullptr &&
        set.pillar_spec != nullptr)
        return true;
    ShowWarning(kNoDeckSettingsMessage);
    return false;
}

bool RequireDistinctPoints(const Coord& begin, const Coord& end) {
    if ((end - begin).GetLength() > kSamePointTolerance) return true;
    ShowWarning(kSamePointsMessage);
    return false;
}

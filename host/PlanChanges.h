// What a command or an undo changed in the plan, for the transcript.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "ElementDatabase.h"

namespace planhost {

// Which slots of each type were live.
struct PlanSnapshot {
    std::map<int16_t, std::vector<bool>> live;
};

PlanSnapshot TakeSnapshot(const ElementDatabase& plan);
// " +3 object -1 polyline", empty when nothing changed.
std::string ChangesSince(const PlanSnapshot& before, const ElementDatabase& plan);

}  // namespace planhost

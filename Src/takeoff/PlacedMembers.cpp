#include "takeoff/PlacedMembers.h"

#include <map>
#include <utility>

#include "platform/PlanScan.h"

namespace {

struct PartReading {
    bool counted = false;
    std::vector<PlacedMember> members;
};

int g_reading_scopes = 0;
// The readings of the scope, by library part.
std::map<int, PartReading> g_readings;

PartReading ReadPart(int libpart_index) {
    PartReading reading;
    reading.counted = ForEachPartObject(libpart_index, [&](const ApiElement& element, const ObjectParams& params) {
        PlacedMember member;
        member.position = Coord(element.object.pos.x, element.object.pos.y);
        member.dsno = params.Integer("dsno");
        member.zzyzx = params.Number("ZZYZX");
        member.num_coords = params.Integer("num_coords");
        member.flags = params.Integer("flags");
        if (member.num_coords) member.outline = params.CoordRows("coords", *member.num_coords);
        reading.members.push_back(std::move(member));
    });
    return reading;
}

}  // namespace

PlanReadingScope::PlanReadingScope() { ++g_reading_scopes; }

PlanReadingScope::~PlanReadingScope() {
    if (--g_reading_scopes == 0) g_readings.clear();
}

const std::vector<PlacedMember>* ReadPlacedMembers(int libpart_index) {
    auto found = g_readings.find(libpart_index);
    if (g_reading_scopes == 0 || found == g_readings.end()) {
        // Outside a scope the reading is kept only until the next call.
        if (g_reading_scopes == 0) g_readings.clear();
        found = g_readings.emplace(libpart_index, ReadPart(libpart_index)).first;
    }
    return found->second.counted ? &found->second.members : nullptr;
}

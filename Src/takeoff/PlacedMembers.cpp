#include "takeoff/PlacedMembers.h"

#include <map>
#include <utility>

#include "Hollvik/PlanTags.h"
#include "platform/PlanScan.h"

namespace {

struct PartReading {
    bool counted = false;
    std::vector<PlacedMember> members;
};

int g_reading_scopes = 0;
// The readings of the scope, by library part and by joint-line pen.
std::map<int, PartReading> g_readings;
std::map<short, PlanJointLines> g_joint_readings;

// A margin of the grid's boxes far wider than any rounding of plan
// coordinates: the crossing tests find nothing the grid leaves out.
constexpr double kGridMargin = 1e-6;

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

PlanJointLines ReadJointLines(short pen) {
    PlanJointLines lines;
    lines.counted = ForEachPlanLine([&](const ApiElement& element) {
        if (element.attr[0] != pen || element.attr[1] != kJointLineType) return;
        Segment joint(Coord(element.line.begin.x, element.line.begin.y),
                      Coord(element.line.end.x, element.line.end.y));
        Coord d = joint.GetDirection();
        lines.as_read.push_back(joint);
        lines.lengthened.emplace_back(joint.c1 - d * kJointExtension, joint.c2 + d * kJointExtension);
    });
    lines.grid = SegmentGrid(lines.lengthened, kGridMargin);
    return lines;
}

}  // namespace

PlanReadingScope::PlanReadingScope() { ++g_reading_scopes; }

PlanReadingScope::~PlanReadingScope() {
    if (--g_reading_scopes == 0) {
        g_readings.clear();
        g_joint_readings.clear();
    }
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

const PlanJointLines& ReadPlanJointLines(short pen) {
    auto found = g_joint_readings.find(pen);
    if (g_reading_scopes == 0 || found == g_joint_readings.end()) {
        if (g_reading_scopes == 0) g_joint_readings.clear();
        found = g_joint_readings.emplace(pen, ReadJointLines(pen)).first;
    }
    return found->second;
}

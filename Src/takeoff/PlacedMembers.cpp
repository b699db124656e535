#include "takeoff/PlacedMembers.h"

#include <algorithm>
#include <map>
#include <utility>

#include "Hollvik/PlanTags.h"
#include "geometry/Intersection.h"
#include "platform/HostServices.h"
#include "platform/PlanScan.h"

namespace {

struct PartReading {
    bool counted = false;
    std::vector<PlacedMember> members;
    // The members of each run, in element order: every run of a plan of
    // many runs picks its own without passing over all the others.
    std::map<int, std::vector<const PlacedMember*>> of_run;
};

int g_reading_scopes = 0;
// The member parts of the scope, and its readings by library part and by
// joint-line pen.
std::vector<int> g_scope_parts;
std::map<int, PartReading> g_readings;
// The joint lines by pen. A reading keeps its storage from one estimate to
// the next, to be filled again: a plan of many runs holds thousands of
// joint lines.
struct JointReading {
    bool current = false;  // read in this scope (or, outside one, by the last call)
    PlanJointLines lines;
};
std::map<short, JointReading> g_joint_readings;
// Every object of the plan by index with its part, once a reading of the
// scope passed over all of them (no read failed, none was left unread).
bool g_objects_known = false;
std::vector<std::pair<int32_t, int>> g_object_parts;

// The grid's boxes are grown as wide as the box rejection of the crossing
// tests: they find nothing the grid leaves out.
constexpr double kGridMargin = kCrossBoxMargin;

PlacedMember ReadMember(const ApiElement& element, const ObjectParams& params) {
    PlacedMember member;
    member.position = Coord(element.object.pos.x, element.object.pos.y);
    member.dsno = params.Integer("dsno");
    member.zzyzx = params.Number("ZZYZX");
    member.num_coords = params.Integer("num_coords");
    member.flags = params.Integer("flags");
    if (member.num_coords) member.outline = params.CoordRows("coords", *member.num_coords);
    return member;
}

// One scan of the objects for the parts: each object of one of them read
// with its parameters. A failed count leaves every part uncounted; a failed
// read ends the scan for all of them, and what was read stays.
void ReadParts(const std::vector<int>& parts) {
    for (int part : parts) g_readings[part] = PartReading{};
    std::vector<std::pair<int32_t, int>> object_parts;
    bool every_object = true;
    const PlanScanEnd end = ScanPlanElements(API_ELEM_OBJECT, [&](int32_t index, const ApiElement& element) {
        object_parts.emplace_back(index, element.object.libpart_index);
        auto reading = g_readings.find(element.object.libpart_index);
        if (reading == g_readings.end() ||
            std::find(parts.begin(), parts.end(), element.object.libpart_index) == parts.end())
            return true;
        ObjectParams params;
        if (params.Read(index) != API_OK) {
            every_object = false;
            return false;
        }
        reading->second.members.push_back(ReadMember(element, params));
        return true;
    });
    const bool counted = end.count_error == API_OK;
    for (int part : parts) {
        PartReading& reading = g_readings[part];
        reading.counted = counted;
        for (const PlacedMember& member : reading.members) {
            if (member.dsno) reading.of_run[*member.dsno].push_back(&member);
        }
    }
    if (g_reading_scopes > 0 && counted && !end.read_failed && every_object && !g_objects_known) {
        g_objects_known = true;
        g_object_parts = std::move(object_parts);
    }
}

void ForgetJointReadings() {
    for (auto& [pen, reading] : g_joint_readings) reading.current = false;
}

bool AnyJointReading() {
    for (const auto& [pen, reading] : g_joint_readings)
        if (reading.current) return true;
    return false;
}

// The joint lines of each pen in one scan of the lines. A failed count
// leaves every pen uncounted; a failed read ends the scan for all of them.
void ReadJointLines(const std::vector<short>& pens) {
    static long readings = 0;
    std::vector<std::pair<short, PlanJointLines*>> of_pens;
    for (short pen : pens) {
        JointReading& reading = g_joint_readings[pen];
        reading.current = true;
        PlanJointLines& lines = reading.lines;
        lines.serial = ++readings;
        lines.as_read.clear();
        lines.directions.clear();
        lines.lengthened.clear();
        of_pens.emplace_back(pen, &lines);
    }
    const bool counted = ForEachPlanLine([&](const ApiElement& element) {
        if (element.attr[1] != kJointLineType) return;
        auto of_pen = std::find_if(of_pens.begin(), of_pens.end(),
                                   [&](const auto& entry) { return entry.first == element.attr[0]; });
        if (of_pen == of_pens.end()) return;
        PlanJointLines& reading = *of_pen->second;
        Segment joint(Coord(element.line.begin.x, element.line.begin.y),
                      Coord(element.line.end.x, element.line.end.y));
        Coord d = joint.GetDirection();
        reading.as_read.push_back(joint);
        reading.directions.push_back(d);
        reading.lengthened.emplace_back(joint.c1 - d * kJointExtension, joint.c2 + d * kJointExtension);
    });
    for (auto& [pen, reading] : of_pens) {
        reading->counted = counted;
        reading->grid.Rebuild(reading->lengthened, kGridMargin);
    }
}

}  // namespace

bool InPlanReadingScope() { return g_reading_scopes > 0; }

PlanReadingScope::PlanReadingScope(std::vector<int> member_parts) {
    if (g_reading_scopes++ > 0) return;
    g_scope_parts = std::move(member_parts);
    // A reading made before, outside any scope, may be of another plan.
    g_readings.clear();
    ForgetJointReadings();
    g_objects_known = false;
    g_object_parts.clear();
}

PlanReadingScope::~PlanReadingScope() {
    if (--g_reading_scopes == 0) {
        g_readings.clear();
        ForgetJointReadings();
        g_scope_parts.clear();
        g_objects_known = false;
        g_object_parts.clear();
    }
}

const std::vector<PlacedMember>* ReadPlacedMembers(int libpart_index) {
    if (g_reading_scopes == 0) {
        // Outside a scope the reading is kept only until the next call.
        g_readings.clear();
        ReadParts({libpart_index});
    } else if (g_readings.find(libpart_index) == g_readings.end()) {
        const bool of_the_scope =
            std::find(g_scope_parts.begin(), g_scope_parts.end(), libpart_index) != g_scope_parts.end();
        ReadParts(of_the_scope ? g_scope_parts : std::vector<int>{libpart_index});
    }
    const PartReading& reading = g_readings[libpart_index];
    return reading.counted ? &reading.members : nullptr;
}

const std::vector<const PlacedMember*>* ReadPlacedMembersOfRun(int libpart_index, int run) {
    if (ReadPlacedMembers(libpart_index) == nullptr) return nullptr;
    static const std::vector<const PlacedMember*> kNone;
    const PartReading& reading = g_readings[libpart_index];
    auto found = reading.of_run.find(run);
    return found == reading.of_run.end() ? &kNone : &found->second;
}

namespace {

// The objects of one part of the scope's reading, in element order, as the
// scan would come upon them, until visit answers false or a read fails.
template <typename Visit>
void VisitKnownObjectsOfPart(int libpart_index, Visit&& visit) {
    for (const auto& [index, part] : g_object_parts) {
        if (part != libpart_index || !HostFilterElement(API_ELEM_OBJECT, index, kPlanElementFilter)) continue;
        ApiElement element{};
        element.head.type = API_ELEM_OBJECT;
        element.head.index = index;
        if (HostGetElement(&element) != API_OK || !visit(index, element)) break;
    }
}

}  // namespace

bool ForEachObjectOfPart(int libpart_index,
                         const std::function<void(const ApiElement&, const ObjectParams&)>& visit) {
    if (g_reading_scopes == 0 || !g_objects_known) return ForEachPartObject(libpart_index, visit);
    VisitKnownObjectsOfPart(libpart_index, [&](int32_t index, const ApiElement& element) {
        ObjectParams params;
        if (params.Read(index) != API_OK) return false;
        visit(element, params);
        return true;
    });
    return true;
}

bool FindFirstObjectOfPart(int libpart_index, std::optional<ApiElement>* first) {
    first->reset();
    auto take = [&](int32_t, const ApiElement& element) {
        if (element.object.libpart_index == libpart_index) *first = element;
        return !first->has_value();
    };
    if (g_reading_scopes == 0 || !g_objects_known) return ForEachPlanElement(API_ELEM_OBJECT, take);
    VisitKnownObjectsOfPart(libpart_index, take);
    return true;
}

const PlanJointLines& ReadPlanJointLines(short pen) {
    if (g_reading_scopes == 0) ForgetJointReadings();
    JointReading& wanted = g_joint_readings[pen];
    if (!wanted.current) {
        // In a scope the floor-board and fascia joints come in one scan.
        const bool both =
            g_reading_scopes > 0 && (pen == kBoardJointPen || pen == kPanelJointPen) && !AnyJointReading();
        ReadJointLines(both ? std::vector<short>{kBoardJointPen, kPanelJointPen} : std::vector<short>{pen});
    }
    return wanted.lines;
}

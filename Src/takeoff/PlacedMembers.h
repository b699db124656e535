// The deck members that estimation runs placed (boards, joists, pillars,
// inspection hatches) and their joint lines, as the take-off passes read
// them back from the plan.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/PlanScan.h"

#include "geometry/Coord.h"
#include "geometry/Segment.h"
#include "geometry/SegmentGrid.h"

// While a scope lives, the objects of the member parts it names are read
// from the host in one scan of the plan, at the first call, and every pass
// takes them from that reading (another part gets a scan of its own, once);
// the joint lines of each pen are read once too: an estimate replays every
// run over the same plan, and nothing changes the plan while it is counted.
// Without a scope every call reads the plan afresh.
class PlanReadingScope {
public:
    explicit PlanReadingScope(std::vector<int> member_parts);
    ~PlanReadingScope();
    PlanReadingScope(const PlanReadingScope&) = delete;
    PlanReadingScope& operator=(const PlanReadingScope&) = delete;
};

// Whether a reading scope lives: inside it nothing but the passes changes
// what they hand on to each other.
bool InPlanReadingScope();

// What the passes read of one placed member; a parameter the object lacks
// stays empty.
struct PlacedMember {
    Coord position;                 // the object's placement point
    std::optional<int> dsno;        // the run that placed it
    std::optional<double> zzyzx;    // its thickness or height, metres
    std::optional<int> num_coords;  // the number of outline points it claims
    std::optional<int> flags;       // the packed end-flag word
    // The "coords" rows it holds, at most num_coords of them; empty without
    // "num_coords" or a two-column real array.
    std::vector<Coord> outline;
};

// The objects of a library part in element order; null when the objects
// cannot be counted. The list lives until the scope ends (or, outside a
// scope, until the next call).
const std::vector<PlacedMember>* ReadPlacedMembers(int libpart_index);
// The same members of one run (their "dsno"), in element order, for as long.
const std::vector<const PlacedMember*>* ReadPlacedMembersOfRun(int libpart_index, int run);

// Visits every object of a library part as ForEachPartObject does (false
// when the objects cannot be counted). Inside a scope whose member reading
// passed over every object of the plan, only the objects of that part are
// read again: the reading saw each object's part, and nothing changes the
// plan while it is counted.
bool ForEachObjectOfPart(int libpart_index,
                         const std::function<void(const ApiElement&, const ObjectParams&)>& visit);

// The first object of a library part in element order, as a scan of the
// plan finds it (empty for none, or when a read fails first); false when
// the objects cannot be counted. Inside such a scope only the objects of
// that part are read.
bool FindFirstObjectOfPart(int libpart_index, std::optional<ApiElement>* first);

// The joint lines of one pen (line type kJointLineType) in the plan, in
// element order, as read and lengthened at both ends by the reach of the
// crossing tests, with a grid over the lengthened ones.
struct PlanJointLines {
    long serial = 0;       // one number a reading: two readings never share it
    bool counted = false;  // false: the lines could not be counted
    std::vector<Segment> as_read;
    std::vector<Coord> directions;  // unit directions of as_read
    std::vector<Segment> lengthened;
    SegmentGrid grid;
};

// Joint lines reach this far beyond their ends, so that one ending on a
// board line still cuts it.
constexpr double kJointExtension = 0.001;

// The plan's joint lines of that pen, valid while the scope lives, or
// outside a scope until the next call.
const PlanJointLines& ReadPlanJointLines(short pen);

// The deck members read back from the plan: in one scan while a reading
// scope lives, afresh without one.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TakeoffTestSupport.h"
#include "platform/HostServices.h"
#include "takeoff/PlacedMembers.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using PartObjectVisit = std::function<void(const ApiElement&, const ObjectParams&)>;

class PlacedMembersTest : public TakeoffTest {
protected:
    void Delete(int32_t object_index) {
        ApiElemHead head{};
        head.type = API_ELEM_OBJECT;
        head.index = object_index;
        ASSERT_EQ(HostDeleteElements(&head, 1), API_OK);
    }
    // Objects 1 and 3 pillars, 2, 4 and 5 hatches, at x = 0 to 4 in turn.
    void PlacePillarsAndHatches() {
        BeginRun(Settings(1, 1));
        PlacePillarObject(Coord(0, 0));
        PlaceHatchObject(Coord(1, 0));
        PlacePillarObject(Coord(2, 0));
        PlaceHatchObject(Coord(3, 0));
        PlaceHatchObject(Coord(4, 0));
    }
    size_t Read(int part) {
        const std::vector<PlacedMember>* members = ReadPlacedMembers(m_hollvik.m_libpart_index[part]);
        return members == nullptr ? 0 : members->size();
    }
};

TEST_F(PlacedMembersTest, OneScanServesTheWholeScope) {
    BeginRun(Settings(1, 1));
    PlacePillarObject(Coord(0, 0), 0.3, 0x21);   // object 1
    PlacePillarObject(Coord(1, 0));              // object 2
    PlaceJoistObject(Coord(0, 0), Coord(2, 0));  // object 3
    {
        PlanReadingScope scope(
            {m_hollvik.m_libpart_index[LibPartPillar], m_hollvik.m_libpart_index[LibPartJoist]});
        ASSERT_EQ(Read(LibPartPillar), 2u);
        // Deleted after the first read: the joists came with the pillars'
        // scan, and the pillars are not read again.
        Delete(3);
        Delete(2);
        EXPECT_EQ(Read(LibPartJoist), 1u);
        EXPECT_EQ(Read(LibPartPillar), 2u);

        const std::vector<PlacedMember>& pillars =
            *ReadPlacedMembers(m_hollvik.m_libpart_index[LibPartPillar]);
        EXPECT_EQ(pillars[0].dsno, 0);
        EXPECT_EQ(pillars[0].flags, 0x21);
        EXPECT_DOUBLE_EQ(*pillars[0].zzyzx, 0.3);
        // A pillar has no outline.
        EXPECT_FALSE(pillars[0].num_coords);
        EXPECT_TRUE(pillars[0].outline.empty());
    }
    // Without a scope every call reads what stands in the plan.
    EXPECT_EQ(Read(LibPartPillar), 1u);
    EXPECT_EQ(Read(LibPartJoist), 0u);
}

// The objects of another part, visited after the scope's reading passed
// over the plan, are those a whole scan visits, in the same order.
TEST_F(PlacedMembersTest, ObjectsOfAnotherPartAreThoseAWholeScanVisits) {
    PlacePillarsAndHatches();
    Delete(4);
    const int hatch = m_hollvik.m_libpart_index[LibPartHatch];
    auto visited = [hatch](const std::function<bool(int, const PartObjectVisit&)>& each_object) {
        std::vector<double> xs;
        EXPECT_TRUE(each_object(hatch, [&](const ApiElement& element, const ObjectParams& params) {
            xs.push_back(element.object.pos.x);
            EXPECT_TRUE(params.Integer("dsno"));
        }));
        return xs;
    };
    const std::vector<double> whole_scan = visited(ForEachPartObject);
    EXPECT_EQ(whole_scan, (std::vector<double>{1.0, 4.0}));
    EXPECT_EQ(visited(ForEachObjectOfPart), whole_scan);  // no scope: a whole scan

    PlanReadingScope scope({m_hollvik.m_libpart_index[LibPartPillar]});
    ASSERT_EQ(Read(LibPartPillar), 2u);
    EXPECT_EQ(visited(ForEachObjectOfPart), whole_scan);
    // Deleted after the reading: the host's filter still has the last word.
    Delete(5);
    EXPECT_EQ(visited(ForEachObjectOfPart), (std::vector<double>{1.0}));
    EXPECT_EQ(visited(ForEachPartObject), (std::vector<double>{1.0}));
}

// The first object of another part is the one a whole scan comes upon
// first, in a scope as without one, the host's filter having the last word.
TEST_F(PlacedMembersTest, TheFirstObjectOfAPartIsTheOneAWholeScanFindsFirst) {
    PlacePillarsAndHatches();
    const int hatch = m_hollvik.m_libpart_index[LibPartHatch];
    auto first_x = [hatch]() {
        std::optional<ApiElement> first = ApiElement{};
        EXPECT_TRUE(FindFirstObjectOfPart(hatch, &first));
        return first ? first->object.pos.x : -1.0;
    };
    EXPECT_EQ(first_x(), 1.0);
    PlanReadingScope scope({m_hollvik.m_libpart_index[LibPartPillar]});
    ASSERT_EQ(Read(LibPartPillar), 2u);
    EXPECT_EQ(first_x(), 1.0);
    Delete(2);
    EXPECT_EQ(first_x(), 3.0);
    Delete(4);
    Delete(5);
    EXPECT_EQ(first_x(), -1.0);
}

// The joint lines of each pen as the plan lists them; in a scope the two
// joint pens come in one scan and stay as read.
TEST_F(PlacedMembersTest, JointLinesOfBothPensComeInOneScanOfTheScope) {
    PlaceBoardJoint(Coord(0, 0), Coord(0, 1));   // line 1
    PlacePanelJoint(Coord(1, 0), Coord(1, 1));   // line 2
    PlaceLine(100, Coord(2, 0), Coord(2, 1), 2);  // line 3: another line type
    PlaceBoardJoint(Coord(3, 0), Coord(3, 2));   // line 4
    auto starts = [](short pen) {
        std::vector<double> xs;
        const PlanJointLines& lines = ReadPlanJointLines(pen);
        EXPECT_TRUE(lines.counted);
        for (const Segment& s : lines.as_read) xs.push_back(s.c1.x);
        EXPECT_EQ(lines.lengthened.size(), xs.size());
        EXPECT_EQ(lines.grid.Size(), int(xs.size()));
        return xs;
    };
    EXPECT_EQ(starts(100), (std::vector<double>{0.0, 3.0}));
    EXPECT_EQ(starts(101), (std::vector<double>{1.0}));
    {
        PlanReadingScope scope({m_hollvik.m_libpart_index[LibPartBoard]});
        EXPECT_EQ(starts(100), (std::vector<double>{0.0, 3.0}));
        ApiElemHead head{};
        head.type = API_ELEM_LINE;
        head.index = 2;
        ASSERT_EQ(HostDeleteElements(&head, 1), API_OK);
        EXPECT_EQ(starts(101), (std::vector<double>{1.0}));
        EXPECT_NE(ReadPlanJointLines(100).serial, ReadPlanJointLines(101).serial);
    }
    EXPECT_TRUE(starts(101).empty());
    // The next scope reads the plan as it stands then, none of the lines
    // read before left over, and as a reading of its own.
    const long serial_before = ReadPlanJointLines(100).serial;
    ApiElemHead head{};
    head.type = API_ELEM_LINE;
    head.index = 1;
    ASSERT_EQ(HostDeleteElements(&head, 1), API_OK);
    PlanReadingScope scope({m_hollvik.m_libpart_index[LibPartBoard]});
    EXPECT_EQ(starts(100), (std::vector<double>{3.0}));
    EXPECT_TRUE(starts(101).empty());
    EXPECT_NE(ReadPlanJointLines(100).serial, serial_before);
}

TEST_F(PlacedMembersTest, AScopeDoesNotTakeOverAReadingMadeBeforeIt) {
    BeginRun(Settings(1, 1));
    PlacePillarObject(Coord(0, 0));
    PlaceBoardJoint(Coord(0, 0), Coord(0, 1));
    // Read without a scope, then the plan changes.
    ASSERT_EQ(Read(LibPartPillar), 1u);
    ASSERT_EQ(ReadPlanJointLines(100).as_read.size(), 1u);
    PlacePillarObject(Coord(1, 0));
    PlaceBoardJoint(Coord(1, 0), Coord(1, 1));

    PlanReadingScope scope({m_hollvik.m_libpart_index[LibPartPillar]});
    EXPECT_EQ(Read(LibPartPillar), 2u);
    EXPECT_EQ(ReadPlanJointLines(100).as_read.size(), 2u);
}

}  // namespace

// An element's memo is held out of line: one without content reads as the
// empty memo, copies are deep, and what the plan stores keeps no empty one.
#include <gtest/gtest.h>

#include "ElementDatabase.h"
#include "PlanRecords.h"

namespace {

using planhost::ElementMemo;
using planhost::ElementMemoData;
using planhost::PlanElement;

ElementMemoData WithPoints() {
    ElementMemoData data;
    data.coords = {ApiCoord{0, 0}, ApiCoord{1, 2}, ApiCoord{3, 4}};
    data.text = "a";
    return data;
}

TEST(ElementMemoTest, AMemoWithoutContentReadsAsTheEmptyOne) {
    const ElementMemo none;
    EXPECT_TRUE(none->empty());
    EXPECT_TRUE(none->params.empty());
    EXPECT_FALSE(none->has_text);

    // Every part on its own makes a memo with content.
    std::vector<ElementMemoData> one_part(8);
    one_part[0].coords.resize(1);
    one_part[1].arcs.resize(1);
    one_part[2].contours.resize(1);
    one_part[3].params.resize(1);
    one_part[4].dim_points.resize(1);
    one_part[5].has_text = true;
    one_part[6].text = "x";
    one_part[7].text_extra.resize(1);
    for (const ElementMemoData& data : one_part) EXPECT_FALSE(data.empty());
}

TEST(ElementMemoTest, CopiesAreDeepAndAssignedDataIsKept) {
    ElementMemo memo = WithPoints();
    ElementMemo copy = memo;
    copy->coords[1].x = 9.0;
    EXPECT_EQ(memo->coords[1].x, 1.0);
    EXPECT_EQ(copy->coords[1].x, 9.0);
    EXPECT_EQ(copy->text, "a");

    copy = ElementMemo();
    EXPECT_TRUE(copy->empty());
    EXPECT_EQ(memo->coords.size(), 3u);
    memo = ElementMemoData{};
    EXPECT_TRUE(memo->empty());
}

TEST(ElementMemoTest, ThePlanStoresEmptiedAndFullMemosAsGiven) {
    planhost::ElementDatabase plan;
    PlanElement line;
    line.record.head.type = API_ELEM_LINE;
    line.memo->coords.clear();  // written to, and left empty
    PlanElement polyline;
    polyline.record.head.type = API_ELEM_POLYLINE;
    polyline.memo = WithPoints();
    plan.Add(line);
    plan.Add(polyline);

    EXPECT_TRUE(plan.Live(API_ELEM_LINE, 1)->memo->empty());
    const ElementMemoData& stored = *plan.Live(API_ELEM_POLYLINE, 1)->memo;
    ASSERT_EQ(stored.coords.size(), 3u);
    EXPECT_EQ(stored.coords[2].y, 4.0);
    EXPECT_EQ(stored.text, "a");
}

}  // namespace

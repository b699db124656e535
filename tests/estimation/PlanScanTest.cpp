/*
 * Checks how a scan over the plan's elements ends: at the last element, at the visitor's request,
 * on a failed read or on a failed count. SetUp draws three polylines, so indices 1 to 3 exist, and
 * Scan collects the ones visited next to the returned end state.
 */
#include "platform/PlanScan.h"

#include <gtest/gtest.h>

#include <vector>

#include "EstimationTestSupport.h"

namespace {

class PlanScanTest : public EstimationTest {
protected:
    void SetUp() override {
        Draw("draw polyline pen 1 0 0 1 0\n"
             "draw polyline pen 2 0 1 1 1\n"
             "draw polyline pen 4 0 2 1 2");
    }

    // Indices visited until stop_at (0 = never stop).
    PlanScanEnd Scan(std::vector<int32_t>& visited, int32_t stop_at = 0) {
        return ScanPlanElements(API_ELEM_POLYLINE, [&](int32_t index, const ApiElement& element) {
            EXPECT_EQ(element.head.index, index);
            visited.push_back(index);
            // The index is recorded before the stop is decided, so the stopping element is in the
            // list: stop_at 2 gives 1, 2.
            return index != stop_at;
        });
    }
};

TEST_F(PlanScanTest, VisitsEveryElementUntilTheVisitStops) {
    std::vector<int32_t> visited;
    PlanScanEnd end = Scan(visited);
    EXPECT_EQ(end.count_error, API_OK);
    EXPECT_FALSE(end.read_failed);
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2, 3}));

    visited.clear();
    end = Scan(visited, 2);
    EXPECT_FALSE(end.read_failed);
    EXPECT_EQ(visited, (std::vector<int32_t>{1, 2}));
}

TEST_F(PlanScanTest, AFailedReadEndsTheScanAndKeepsWhatWasRead) {
    // Element 1 is read before the fault at 2 ends the scan, so 3 is not visited although the
    // count included it.
    InjectFaults().read[{API_ELEM_POLYLINE, 2}] = API_ERR_GENERAL;
    std::vector<int32_t> visited;
    const PlanScanEnd end = Scan(visited);
    EXPECT_EQ(end.count_error, API_OK);
    EXPECT_TRUE(end.read_failed);
    EXPECT_EQ(end.read_error, API_ERR_GENERAL);
    EXPECT_EQ(visited, (std::vector<int32_t>{1}));
    // Counted, so the convenience form reports success.
    EXPECT_TRUE(ForEachPlanElement(API_ELEM_POLYLINE, [](int32_t, const ApiElement&) { return true; }));
}

TEST_F(PlanScanTest, AFailedCountVisitsNothingAndIsReported) {
    InjectFaults().count[API_ELEM_POLYLINE] = API_ERR_REFUSED;
    std::vector<int32_t> visited;
    const PlanScanEnd end = Scan(visited);
    EXPECT_EQ(end.count_error, API_ERR_REFUSED);
    EXPECT_TRUE(visited.empty());
    // Unlike after a failed read, the convenience form returns false here.
    EXPECT_FALSE(ForEachPlanElement(API_ELEM_POLYLINE, [](int32_t, const ApiElement&) { return true; }));
}

}  // namespace

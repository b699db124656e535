// The division of a fence into posts, segment by segment, with the
// arithmetic of each case written out (U whole modules of 1.2 m, r the cut
// piece L - 1.2 U, e the post half width: 0.0375 on line 1, 0.045 on line 2).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Pick/FenceDivision.h"

namespace {

constexpr double kLine1E = 0.0375;
constexpr double kLine2E = 0.045;
constexpr double kEps = 1e-9;

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kEps) << "post " << i;
}

struct SegmentCase {
    const char* name;
    SegmentRole role;
    double length;
    double e;
    std::vector<double> posts;  // from the segment's start; the end node is the next segment's
};

class StandardModules : public ::testing::TestWithParam<SegmentCase> {};

TEST_P(StandardModules, PostsAlongTheSegment) {
    const SegmentCase& c = GetParam();
    ExpectNear(StandardModulePosts(c.role, c.length, c.e), c.posts);
}

const SegmentCase kStandardCases[] = {
    // Only or first segment: the cut piece at the start.
    // U = 2, r = 0.1, r - 2e = 0.025 < 0.151: v = (0.1 + 1.2) / 2 = 0.65, then r + 1.2 = 1.3.
    {"Only2500", SegmentRole::Only, 2.5, kLine1E, {0, 0.65, 1.3}},
    // U = 2, r = 0.5, r - 2e = 0.425: the cut piece stands alone at the start.
    {"First2900", SegmentRole::First, 2.9, kLine1E, {0, 0.5, 1.7}},
    // U = 0: the whole segment is one cut piece.
    {"First1000", SegmentRole::First, 1.0, kLine1E, {0}},
    // U = 1, r = 0.1: v = 0.65, two equal pieces.
    {"First1300", SegmentRole::First, 1.3, kLine1E, {0, 0.65}},
    // r = 0.23: line 1 0.23 - 0.075 = 0.155 keeps the piece; line 2
    // 0.23 - 0.09 = 0.14 joins it: v = (0.23 + 1.2) / 2 = 0.715.
    {"First2630Line1", SegmentRole::First, 2.63, kLine1E, {0, 0.23, 1.43}},
    {"First2630Line2", SegmentRole::First, 2.63, kLine2E, {0, 0.715, 1.43}},
    // Whole modules (U = 2, r = 0): posts every 1.2 m, no cut piece.
    {"FirstWhole2400", SegmentRole::First, 2.4, kLine1E, {0, 1.2}},
    {"FirstWhole1200", SegmentRole::First, 1.2, kLine1E, {0}},

    // Middle segment: half the cut piece at each end.
    // U = 2, r = 0.6, r / 2 - 2e = 0.225: 0.3, 1.5, 2.7.
    {"Middle3000", SegmentRole::Middle, 3.0, kLine1E, {0, 0.3, 1.5, 2.7}},
    // U = 3, r = 0.1, 0.05 - 0.075 < 0.151: v = (0.05 + 1.2) / 2 = 0.625;
    // v, 2v = 1.25, L - 2v = 2.45, L - v = 3.075.
    {"Middle3700", SegmentRole::Middle, 3.7, kLine1E, {0, 0.625, 1.25, 2.45, 3.075}},
    // U = 2, r = 0.1: v = 0.625; v, L - 2v = 1.25, L - v = 1.875.
    {"Middle2500", SegmentRole::Middle, 2.5, kLine1E, {0, 0.625, 1.25, 1.875}},
    // U = 0: two halves of 0.5.
    {"Middle1000", SegmentRole::Middle, 1.0, kLine1E, {0, 0.5}},
    // Line 2, U = 2, r = 0.8: 0.4 - 0.09 = 0.31: 0.4, 1.6, 2.8.
    {"Middle3200Line2", SegmentRole::Middle, 3.2, kLine2E, {0, 0.4, 1.6, 2.8}},
    // Whole modules: three panels of 1.2, not 0.6 half panels at both ends.
    {"MiddleWhole3600", SegmentRole::Middle, 3.6, kLine1E, {0, 1.2, 2.4}},
    // U = 1 and r = 0.1 too short: two equal panels of 0.65 (halving the
    // joined pieces would put posts out of order).
    {"MiddleOneModule1300", SegmentRole::Middle, 1.3, kLine1E, {0, 0.65}},
    {"MiddleOneModule1600Line1", SegmentRole::Middle, 1.6, kLine1E, {0, 0.8}},
    // r = 0.45: 0.225 - 0.075 = 0.15 < 0.151, still one module and a short piece.
    {"MiddleOneModule1650", SegmentRole::Middle, 1.65, kLine1E, {0, 0.825}},

    // Last segment: the cut piece at the end.
    // U = 2, r = 0.1: v = 0.65; 0, then L - 2v = 1.2, L - v = 1.85.
    {"Last2500", SegmentRole::Last, 2.5, kLine1E, {0, 1.2, 1.85}},
    // U = 2, r = 0.5: 0, 1.2, 2.4, and the cut piece 0.5 to the end.
    {"Last2900", SegmentRole::Last, 2.9, kLine1E, {0, 1.2, 2.4}},
    // U = 1, r = 0.1: no module before the joined piece; L - 2v = 0 is the
    // start node, L - v = 0.65: two equal halves.
    {"Last1300", SegmentRole::Last, 1.3, kLine1E, {0, 0.65}},
    {"Last800", SegmentRole::Last, 0.8, kLine1E, {0}},
    // Whole modules: the start node and a post every 1.2 m.
    {"LastWhole2400", SegmentRole::Last, 2.4, kLine1E, {0, 1.2}},
};

INSTANTIATE_TEST_SUITE_P(Fence, StandardModules, ::testing::ValuesIn(kStandardCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EqualDivision, ModulesOfTheSegmentDividedEqually) {
    struct Case {
        double length;
        std::vector<double> posts;
    } cases[] = {
        // n = 2 + 1 (remainder 0.1): module 0.8333.
        {2.5, {0, 2.5 / 3, 5.0 / 3}},
        // n = 2, nothing left.
        {2.4, {0, 1.2}},
        {1.0, {0}},
        // n = 3 + 1: module 0.925.
        {3.7, {0, 0.925, 1.85, 2.775}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ExpectNear(EqualDivisionPosts(c.length), c.posts);
    }
}

void ExpectPosts(const std::vector<Coord>& actual, const std::vector<Coord>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, kEps) << "post " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, kEps) << "post " << i;
    }
}

TEST(FenceDivision, LShapedRunJoinsItsSegments) {
    // First 3.7 m: U = 3, r = 0.1 short: v = 0.65: 0, 0.65, 1.3, 2.5.
    // Last 2.5 m: 0, 1.2, 1.85, then the end node.
    std::vector<Coord> nodes = {{0, 0}, {3.7, 0}, {3.7, 2.5}};
    ExpectPosts(DivideFence(nodes, FenceStandardModules, kLine1E),
                {{0, 0}, {0.65, 0}, {1.3, 0}, {2.5, 0}, {3.7, 0}, {3.7, 1.2}, {3.7, 1.85}, {3.7, 2.5}});
    // Equal: 3.7 m in 4 of 0.925, 2.5 m in 3 of 0.8333.
    ExpectPosts(
        DivideFence(nodes, FenceEqualDivision, kLine1E),
        {{0, 0}, {0.925, 0}, {1.85, 0}, {2.775, 0}, {3.7, 0}, {3.7, 2.5 / 3}, {3.7, 5.0 / 3}, {3.7, 2.5}});
}

// Whole-module segments keep their posts in every position: a first 2.4 m
// segment is two panels, a last one keeps its start node (the corner).
TEST(FenceDivision, WholeModuleSegmentsKeepTheirPostsAndCorners) {
    std::vector<Coord> nodes = {{0, 0}, {2.4, 0}, {2.4, 3.6}, {0, 3.6}};
    ExpectPosts(DivideFence(nodes, FenceStandardModules, kLine1E),
                {{0, 0}, {1.2, 0}, {2.4, 0}, {2.4, 1.2}, {2.4, 2.4}, {2.4, 3.6}, {1.2, 3.6}, {0, 3.6}});
}

// A diagonal of 3.6 m whose computed length falls a hair short of three
// modules is still three whole panels in the middle of a run.
TEST(FenceDivision, DiagonalOfWholeModulesIsWholePanels) {
    const double a = 3.6 / std::sqrt(2.0);
    std::vector<Coord> nodes = {{0, 0}, {1, 0}, {1 + a, a}, {1 + a, a + 1}};
    std::vector<Coord> posts = DivideFence(nodes, FenceStandardModules, kLine1E);
    // 0, then the middle's 0, 1.2, 2.4 along the diagonal, the last's 0, the end.
    ASSERT_EQ(posts.size(), 6u);
    EXPECT_NEAR((posts[2] - posts[1]).GetLength(), 1.2, 1e-9);
    EXPECT_NEAR((posts[3] - posts[2]).GetLength(), 1.2, 1e-9);
    EXPECT_NEAR((posts[4] - posts[3]).GetLength(), 1.2, 1e-9);
}

TEST(FenceDivision, RepeatedNodesAreDropped) {
    struct Case {
        const char* name;
        std::vector<Coord> nodes;
        std::vector<Coord> distinct;
    } cases[] = {
        {"repeat and near repeat", {{0, 0}, {0, 0}, {1, 0}, {1.0005, 0}, {1, 1}}, {{0, 0}, {1, 0}, {1, 1}}},
        // Measured from the node kept: the third is 1.6 mm from the first.
        {"creeping", {{0, 0}, {0.0008, 0}, {0.0016, 0}}, {{0, 0}, {0.0016, 0}}},
        {"one place", {{1, 1}, {1, 1.0005}, {1, 1}}, {{1, 1}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPosts(DistinctFenceNodes(c.nodes), c.distinct);
    }
    EXPECT_TRUE(DivideFence({{1, 1}}, FenceStandardModules, kLine1E).empty());
}

TEST(CrossFence, LengthWindows) {
    struct Case {
        double length;
        bool allowed;
    } cases[] = {
        {0.99, false}, {1.0, true}, {1.2, true},  {1.21, false}, {1.5, false}, {1.99, false},
        {2.0, true},   {2.2, true}, {2.4, true},  {2.5, false},  {3.0, true},  {3.8, false},
        {4.0, true},   {4.8, true}, {4.9, false}, {5.0, true},   {12.0, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsCrossFenceLength(c.length), c.allowed) << c.length;
}

}  // namespace

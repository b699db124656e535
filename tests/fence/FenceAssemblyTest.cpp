// The panels and posts of a fence from its post list: cut codes by the turn
// at each post (left turns of 90 degrees or more end -45°, right turns 45°,
// straight runs "middle"), the posts by the kind of turn.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Pick/FenceAssembly.h"

namespace {

constexpr double kE = 0.0375;
constexpr double kPi = 3.14159265358979323846;

// A part as "panel CODE x y" or "post KIND x y", angle apart.
struct Expected {
    FencePart::Kind kind;
    int code;
    double x, y, angle;
    double length = 0.0;
};

void ExpectParts(const std::vector<FencePart>& actual, const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_EQ(actual[i].code, expected[i].code);
        EXPECT_NEAR(actual[i].position.x, expected[i].x, 1e-9);
        EXPECT_NEAR(actual[i].position.y, expected[i].y, 1e-9);
        EXPECT_NEAR(actual[i].angle, expected[i].angle, 1e-9);
        if (actual[i].kind == FencePart::Panel) {
            EXPECT_NEAR(actual[i].length, expected[i].length, 1e-9);
        }
    }
}

constexpr auto Panel = FencePart::Panel;
constexpr auto Post = FencePart::Post;

struct TurnCase {
    const char* name;
    std::vector<Coord> posts;
    std::vector<Expected> parts;
};

class FenceTurns : public ::testing::TestWithParam<TurnCase> {};

TEST_P(FenceTurns, PanelsAndPostsInPlacementOrder) {
    ExpectParts(AssembleFence(GetParam().posts, EndPostEnd, EndPostEnd, kE), GetParam().parts);
}

const double kCos30 = std::cos(kPi / 6), kSin30 = std::sin(kPi / 6);

const TurnCase kTurnCases[] = {
    {"OnePanel",
     {{0, 0}, {1, 0}},
     {{Post, PostEnd, 0, 0, 0}, {Panel, 0, 0, 0, 0, 1.0}, {Post, PostEnd, 1, 0, 0}}},
    // Straight on: end kind 1 and start kind 1 round a centre post.
    {"Straight",
     {{0, 0}, {1.2, 0}, {2.4, 0}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 1, 0, 0, 0, 1.2},
      {Post, PostCentre, 1.2, 0, 0},
      {Panel, 10, 1.2, 0, 0, 1.2},
      {Post, PostEnd, 2.4, 0, 0}}},
    // Left by 90 degrees (cross > 0): end -45° (3), then start 45° (2); the
    // corner post turned to the next panel.
    {"LeftRightAngle",
     {{0, 0}, {1, 0}, {1, 1}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 3, 0, 0, 0, 1.0},
      {Post, PostCorner, 1, 0, kPi / 2},
      {Panel, 20, 1, 0, kPi / 2, 1.0},
      {Post, PostEnd, 1, 1, kPi / 2}}},
    // Right by 90 degrees: end 45° (2), then start -45° (3).
    {"RightRightAngle",
     {{0, 0}, {1, 0}, {1, -1}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 2, 0, 0, 0, 1.0},
      {Post, PostCorner, 1, 0, -kPi / 2},
      {Panel, 30, 1, 0, -kPi / 2, 1.0},
      {Post, PostEnd, 1, -1, -kPi / 2}}},
    // Sharper than a right angle to the left: still a corner.
    {"LeftSharpTurn",
     {{0, 0}, {1, 0}, {0, 1}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 3, 0, 0, 0, 1.0},
      {Post, PostCorner, 1, 0, 3 * kPi / 4},
      {Panel, 20, 1, 0, 3 * kPi / 4, std::sqrt(2.0)},
      {Post, PostEnd, 0, 1, 3 * kPi / 4}}},
    // 30 degrees to the left: two end posts 2e = 0.075 before and after the
    // node, each turned along its panel; the panels there end uncut.
    {"TurnUnder90",
     {{0, 0}, {1, 0}, {1 + kCos30, kSin30}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 0, 0, 0, 0, 1.0},
      {Post, PostEnd, 1 - 0.075, 0, 0},
      {Post, PostEnd, 1 + 0.075 * kCos30, 0.075 * kSin30, kPi / 6},
      {Panel, 0, 1, 0, kPi / 6, 1.0},
      {Post, PostEnd, 1 + kCos30, kSin30, kPi / 6}}},
    // A straight panel, a left corner, then the run goes on straight.
    {"StraightCornerStraight",
     {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}},
     {{Post, PostEnd, 0, 0, 0},
      {Panel, 1, 0, 0, 0, 1.0},
      {Post, PostCentre, 1, 0, 0},
      {Panel, 13, 1, 0, 0, 1.0},
      {Post, PostCorner, 2, 0, kPi / 2},
      {Panel, 21, 2, 0, kPi / 2, 1.0},
      {Post, PostCentre, 2, 1, kPi / 2},
      {Panel, 10, 2, 1, kPi / 2, 1.0},
      {Post, PostEnd, 2, 2, kPi / 2}}},
};

INSTANTIATE_TEST_SUITE_P(Fence, FenceTurns, ::testing::ValuesIn(kTurnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FenceEnds, EndPostChoices) {
    const std::vector<Coord> posts = {{0, 0}, {0, 1}};
    struct Case {
        int start_post, end_post;
        std::vector<Expected> parts;
    } cases[] = {
        {EndPostGateHinge,
         EndPostEnd,
         {{Post, PostGateHinge, 0, 0, kPi / 2},
          {Panel, 0, 0, 0, kPi / 2, 1.0},
          {Post, PostEnd, 0, 1, kPi / 2}}},
        {EndPostNone,
         EndPostGateHinge,
         {{Panel, 0, 0, 0, kPi / 2, 1.0}, {Post, PostGateHinge, 0, 1, kPi / 2}}},
        {EndPostNone, EndPostNone, {{Panel, 0, 0, 0, kPi / 2, 1.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start_post) + "/" + std::to_string(c.end_post));
        ExpectParts(AssembleFence(posts, c.start_post, c.end_post, kE), c.parts);
    }
}

TEST(FenceEnds, FewerThanTwoPostsGiveNothing) {
    EXPECT_TRUE(AssembleFence({}, EndPostEnd, EndPostEnd, kE).empty());
    EXPECT_TRUE(AssembleFence({{1, 1}}, EndPostEnd, EndPostEnd, kE).empty());
}

}  // namespace

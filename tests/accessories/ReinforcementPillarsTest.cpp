// The reinforcement joist's own pillars by the deck's pillar rule, and the
// plan size of a step by its settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Pick/StepSize.h"
#include "support/CoordTestSupport.h"
#include "support/ProductLineSettings.h"
#include "support/SavedSettings.h"

namespace {

struct PillarCase {
    const char* name;
    int line;
    int layout;  // PillarEven or PillarFixedPitch
    int pitch;   // mm, for the fixed pitch
    double length;
    std::vector<double> expected;  // distances from the start, metres
};

// Line 1 aluminium: std_pitch 1650, max_pitch 900. Line 2 aluminium: 1650, 800.
const PillarCase kPillarCases[] = {
    // h = 2700, n = 1 then 2 (900 < 2700), p = 1350, o = (3000 - 2700) / 2.
    {"EqualThreeMetres", 1, PillarEven, 1650, 3.0, {0.15, 1.5, 2.85}},
    // h = 7700, n = 4 then 5, p = 1540, o = 150.
    {"EqualEightMetres", 1, PillarEven, 1650, 8.0, {0.15, 1.69, 3.23, 4.77, 6.31, 7.85}},
    // h = 2750, n = 1 then 2 (800 < 2750), p = 1375 raised to 1380 on
    // either line, o = (3050 - 2760) / 2 = 145.
    {"EqualLineTwoRaisedToTenMillimetres", 2, PillarEven, 1650, 3.05, {0.145, 1.525, 2.905}},
    // h = 100: n = 0, the short rule with 0.05 m insets.
    {"EqualShortJoist", 1, PillarEven, 1650, 0.4, {0.05, 0.35}},
    // h = 1500 < 1650: n = 0, the short rule with 0.1 m insets.
    {"EqualUnderOnePitch", 1, PillarEven, 1650, 1.8, {0.1, 1.7}},
    {"ShortRuleUpperEdge", 1, PillarEven, 1650, 0.5, {0.05, 0.45}},
    {"ShortRuleLowerEdge", 1, PillarEven, 1650, 0.19, {0.05, 0.14}},
    {"TooShortForPillars", 1, PillarEven, 1650, 0.18, {}},
    {"FixedTooShortForPillars", 1, PillarFixedPitch, 100, 0.18, {}},
    // 0.15 + j 1.0 while j 1.0 <= 2.0: the last pillar stands on the end.
    {"FixedEndsOnTheEndPoint", 1, PillarFixedPitch, 1000, 2.15, {0.15, 1.15, 2.15}},
    {"FixedPitch", 1, PillarFixedPitch, 1650, 4.0, {0.15, 1.8, 3.45}},
    // L - 0.15 = 0.85 < 1.65: the short rule.
    {"FixedShorterThanOnePitch", 1, PillarFixedPitch, 1650, 1.0, {0.1, 0.9}},
    // A pitch that cannot advance divides equally, as for the deck.
    {"FixedPitchZeroDividesEqually", 1, PillarFixedPitch, 0, 3.0, {0.15, 1.5, 2.85}},
    {"FixedPitchNegativeDividesEqually", 1, PillarFixedPitch, -5, 3.0, {0.15, 1.5, 2.85}},
};

class ReinforcementPillarsTest : public ::testing::TestWithParam<PillarCase> {
protected:
    hollvik_test::SavedSettings m_saved;
    Hollvik m_hollvik;
};

TEST_P(ReinforcementPillarsTest, PositionsFromTheStart) {
    const PillarCase& c = GetParam();
    g_deckset = hollvik_test::ProductLineSettings(c.line, BoardVertical);
    g_deckset.pillar_spec = c.line == 1 ? &g_pillar_specs_11[0] : &g_pillar_specs_21[0];
    g_deckset.pillar_layout = c.layout;
    g_deckset.pillar_pitch = c.pitch;

    // Drawn slanting, so that both coordinates follow the direction.
    const Coord begin(1.0, 2.0);
    const Coord d = Coord(3.0, 4.0) * 0.2;
    std::vector<Coord> expected;
    for (double at : c.expected) expected.push_back(begin + d * at);
    EXPECT_TRUE(SamePoints(m_hollvik.CalcPillarPositions(begin, begin + d * c.length), expected, 1e-9));
}

INSTANTIATE_TEST_SUITE_P(Cases, ReinforcementPillarsTest, ::testing::ValuesIn(kPillarCases),
                         [](const ::testing::TestParamInfo<PillarCase>& info) { return std::string(info.param.name); });

TEST(StepSizeTest, WidthByLineAndDepthByType) {
    struct Case {
        int line_index;
        int16_t step_type;
        double width, depth;
    };
    const Case cases[] = {
        {0, StepSingle, 0.85, 0.45},
        {0, StepDouble, 0.85, 0.65},
        {1, StepSingle, 0.9, 0.45},
        {1, StepDouble, 0.9, 0.65},
    };
    for (const Case& c : cases) {
        StepSettings settings;
        settings.line_index = c.line_index;
        settings.step_type = c.step_type;
        const StepSize size = GetStepSize(settings);
        EXPECT_DOUBLE_EQ(size.width, c.width) << c.line_index << "/" << c.step_type;
        EXPECT_DOUBLE_EQ(size.depth, c.depth) << c.line_index << "/" << c.step_type;
    }
}

}  // namespace

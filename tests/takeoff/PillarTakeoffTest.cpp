// Pillars and inspection hatches read back from the plan: metal pillars by
// kind, wooden pillars by the cheapest purchase plan.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TakeoffTestSupport.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

const std::string kNoRow = "検索パラ-メータが不正です。";

// The wooden pillar rows of the example master, in its order:
// 431/2000 3800, 432/2000 7200, 431/3000 5400, 432/3000 10400,
// 431/4000 7000, 432/4000 13600.
struct WoodPrices {
    int single2, pair2, single3, pair3, single4, pair4;
};

std::string WoodMaster(const WoodPrices& p, const std::string& left_out = "") {
    const std::pair<std::string, std::string> rows[] = {
        {"431/2000", "N431-2000,柱 2000,"+std::to_string(p.single2)+",2,3,431,2000\r\n"},
        {"432/2000", "N432-2000,柱 2000x2,"+std::to_string(p.pair2)+",2,3,432,2000\r\n"},
        {"431/3000", "N431-3000,柱 3000,"+std::to_string(p.single3)+",2,3,431,3000\r\n"},
        {"432/3000", "N432-3000,柱 3000x2,"+std::to_string(p.pair3)+",2,3,432,3000\r\n"},
        {"431/4000", "N431-4000,柱 4000,"+std::to_string(p.single4)+",2,3,431,4000\r\n"},
        {"432/4000", "N432-4000,柱 4000x2,"+std::to_string(p.pair4)+",2,3,432,4000\r\n"},
    };
    std::string master;
    for (const auto& row : rows) {
        if (row.first != left_out) master += row.second;
    }
    return master + "N500-40,束柱固定金具,450,2,0,500,40\r\n";
}

constexpr WoodPrices kExamplePrices = {3800, 7200, 5400, 10400, 7000, 13600};

class PillarTakeoffTest : public TakeoffTest {
protected:
    int BeginWoodRun(int pillar_size) {
        DeckSet set = Settings(2, 1);
        set.joist_type = JoistWood;
        set.pillar_size = pillar_size;
        return BeginRun(set);
    }
    void PlacePillars(int n, double y = 0.0) {
        for (int i = 0; i < n; ++i) PlacePillarObject(Coord(0.5 * i, y));
    }
    Rows EstimatePillars(int run) {
        PrepareRun(run);
        EXPECT_EQ(m_hollvik.EstimatePillars(), 0);
        return Bookings();
    }
};

// Metal pillars by joist type and the row of the pillar table.
struct MetalCase {
    const char* id;
    int line;
    int joist_type;
    int row;  // -1: no row offered
    const char* booked;
};

const MetalCase kMetalCases[] = {
    {"AluminiumFirstRow", 1, JoistAluminium, 0, "3,0,410,10=3"},
    {"AluminiumWithoutRow", 1, JoistAluminium, -1, "3,0,420,50=3"},
    {"SteelShort", 1, JoistSteel, 0, "3,0,420,10=3"},
    {"SteelLong", 2, JoistSteel, 1, "3,0,420,20=3"},
    {"SteelAdjustableShort", 1, JoistSteel, 2, "3,0,420,30=3"},
    {"SteelAdjustableLong", 2, JoistSteel, 3, "3,0,420,40=3"},
    {"SteelDeckAdjuster", 1, JoistSteel, 4, "3,0,420,50=3"},
    {"SteelWithoutRow", 1, JoistSteel, -1, "3,0,420,50=3"},
};

class MetalPillarTest : public PillarTakeoffTest, public ::testing::WithParamInterface<MetalCase> {};

TEST_P(MetalPillarTest, BookedByKindForTheRunsPillarsOnly) {
    const MetalCase& c = GetParam();
    DeckSet set = Settings(c.line, 1);
    set.joist_type = static_cast<int16_t>(c.joist_type);
    const PillarSpec* rows = FindPillarSpecs(c.line * 10 + c.joist_type);
    set.pillar_spec = c.row < 0 ? nullptr : &rows[c.row];
    BeginRun(set);
    PlacePillars(2);
    const int run = BeginRun(set);
    PlacePillars(3, 1.0);

    EXPECT_EQ(EstimatePillars(run), Rows{c.booked});
    // Only the pillars of the run are kept, with their place and height.
    ASSERT_EQ(m_hollvik.m_in_pillar.size(), 3u);
    EXPECT_EQ(m_hollvik.m_in_pillar[2].position.x, 1.0);
    EXPECT_EQ(m_hollvik.m_in_pillar[2].position.y, 1.0);
    EXPECT_DOUBLE_EQ(m_hollvik.m_in_pillar[2].height, 0.316);
    EXPECT_TRUE(m_host.Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(ByKind, MetalPillarTest, ::testing::ValuesIn(kMetalCases),
                         [](const ::testing::TestParamInfo<MetalCase>& info) { return std::string(info.param.id); });

// Wooden pillars: L = size + 5 mm; per length (2005, 3005, 4005) / L.
struct WoodCase {
    const char* id;
    int pillar_size;
    int pillars;
    WoodPrices prices;
    const char* left_out;
    Rows booked;
    int messages;
};

const WoodCase kWoodCases[] = {
    // 335: L 340, 5 / 8 / 11 a length. N = 11: plan 2 three 2 m lengths,
    // a pair and a single, 7200 + 3800 = 11000; plan 3 one 3 m single and
    // one 2 m single for the 3 left, 5400 + 3800 = 9200; plan 4 one 4 m
    // single, 7000: plan 4.
    {"ElevenInOneFourMetreLength", 335, 11, kExamplePrices, "", {"2,3,431,4000=1", "2,0,500,40=11"}, 0},
    // N = 12: plan 2 still 11000, plan 3 one 3 m and ceil(4 / 5) = 1 2 m
    // single, 9200; plan 4 one 4 m, no 3 m (1 / 8 = 0), one 2 m, 10800:
    // plan 3.
    {"TwelveFromThreeAndTwoMetres", 335, 12, kExamplePrices, "",
     {"2,3,431,2000=1", "2,3,431,3000=1", "2,0,500,40=12"}, 0},
    // N = 11 with plans 2 and 3 both 60 (pair2 50 + single2 10, single3
    // 50 + single2 10) below plan 4 (100): a tie is plan 4.
    {"TieBelowPlanFourIsPlanFour", 335, 11, {10, 50, 50, 50, 100, 50}, "", {"2,3,431,4000=1", "2,0,500,40=11"},
     0},
    // All three plans cost the same: plan 4.
    {"EqualCostsArePlanFour", 335, 11, {0, 0, 0, 0, 0, 0}, "", {"2,3,431,4000=1", "2,0,500,40=11"}, 0},
    // No pillar: every price is looked up (one message for the missing
    // 4 m pair), nothing is booked.
    {"NoPillarStillLooksUpEveryPrice", 335, 0, kExamplePrices, "432/4000", {}, 1},
    // 396: L 401 holds exactly 5 in 2005 mm (in floating point 2.005 /
    // 0.401 falls below 5). N = 5: plan 2 one 2 m single; plans 3 and 4
    // the same single: a tie, plan 4 books it. Four a length would make
    // plan 2 a pair (7200) and the others two singles (7600).
    {"ExactMultipleOfTwoMetres", 396, 5, kExamplePrices, "", {"2,3,431,2000=1", "2,0,500,40=5"}, 0},
    // 262: L 267 holds exactly 15 in 4005 mm. N = 15: plan 4 one 4 m
    // single, 7000; plan 2 ceil(15 / 7) = 3 lengths, 11000; plan 3 one 3 m
    // (11) and one 2 m, 9200.
    {"ExactMultipleOfFourMetres", 262, 15, kExamplePrices, "", {"2,3,431,4000=1", "2,0,500,40=15"}, 0},
    // Without the 4 m single, plan 4 has no cost and takes no part: plan 3
    // (9200) beats plan 2 (11000). One message for the missing price.
    {"UnpricedPlanLeftOut", 335, 11, kExamplePrices, "431/4000",
     {"2,3,431,2000=1", "2,3,431,3000=1", "2,0,500,40=11"}, 1},
};

class WoodenPillarTest : public PillarTakeoffTest, public ::testing::WithParamInterface<WoodCase> {};

TEST_P(WoodenPillarTest, CheapestPlanBooked) {
    const WoodCase& c = GetParam();
    m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", WoodMaster(c.prices, c.left_out));
    const int run = BeginWoodRun(c.pillar_size);
    PlacePillars(c.pillars);
    EXPECT_EQ(EstimatePillars(run), c.booked);
    EXPECT_EQ(m_host.Messages().size(), size_t(c.messages));
}

INSTANTIATE_TEST_SUITE_P(Plans, WoodenPillarTest, ::testing::ValuesIn(kWoodCases),
                         [](const ::testing::TestParamInfo<WoodCase>& info) { return std::string(info.param.id); });

TEST_F(PillarTakeoffTest, WithoutAnyPriceThePlanOfFourMetresIsBooked) {
    m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", "N500-40,束柱固定金具,450,2,0,500,40\r\n");
    const int run = BeginWoodRun(335);
    PlacePillars(11);
    // Six lookups fail, then the one 4 m single of plan 4.
    EXPECT_EQ(EstimatePillars(run), Rows{"2,0,500,40=11"});
    EXPECT_EQ(m_host.Messages(), std::vector<std::string>(7, kNoRow));
}

class HatchTakeoffTest : public PillarTakeoffTest {};

TEST_F(HatchTakeoffTest, RunsHatchesUnderLineOneInTheDecksColour) {
    BeginRun(Settings(2, 2));
    PlaceHatchObject(Coord(9, 9));
    const int run = BeginRun(Settings(2, 2));
    for (int i = 0; i < 3; ++i) PlaceHatchObject(Coord(i, 0));
    PrepareRun(run);
    EXPECT_EQ(m_hollvik.EstimateHatches(), 0);
    EXPECT_EQ(Bookings(), Rows{"1,2,900,0=3"});

    // A run without hatches books nothing.
    const int empty = BeginRun(Settings(1, 1));
    PrepareRun(empty);
    EXPECT_EQ(m_hollvik.EstimateHatches(), 0);
    EXPECT_TRUE(Bookings().empty());
}

}  // namespace

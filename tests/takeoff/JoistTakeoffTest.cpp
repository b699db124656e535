// Joists read back from the plan, divided at their pillars when longer than
// 3.6 m, and bought in stock lengths or packs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "TakeoffTestSupport.h"
#include "takeoff/JoistDivision.h"
#include "takeoff/PillarsByPlace.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

TEST(MakeJoistFromOutlineTest, CentreLineAlongTheLongerSides) {
    struct Case {
        const char* what;
        std::vector<Coord> outline;
        Segment centre;
    };
    const Case cases[] = {
        // |P1 - P0| = 0.076 < |P2 - P1| = 2.0: midpoints of P0 P1 and P2 P3.
        {"short side first", {{0, 0.038}, {0, -0.038}, {2, -0.038}, {2, 0.038}}, {{0, 0}, {2, 0}}},
        // |P1 - P0| = 2.0 > 0.076: midpoints of P0 P3 and P1 P2.
        {"long side first", {{0, -0.038}, {2, -0.038}, {2, 0.038}, {0, 0.038}}, {{0, 0}, {2, 0}}},
        // Equal sides: the second rule.
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{0, 0.5}, {1, 0.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Joist joist;
        ASSERT_TRUE(Hollvik::MakeJoistFromOutline(&joist, c.outline, 2 * 65536 + 1));
        EXPECT_NEAR(joist.joist.c1.x, c.centre.c1.x, 1e-12);
        EXPECT_NEAR(joist.joist.c1.y, c.centre.c1.y, 1e-12);
        EXPECT_NEAR(joist.joist.c2.x, c.centre.c2.x, 1e-12);
        EXPECT_NEAR(joist.joist.c2.y, c.centre.c2.y, 1e-12);
        EXPECT_EQ(joist.start_flags, 1);
        EXPECT_EQ(joist.end_flags, 2);
        EXPECT_TRUE(joist.pillars.empty());
    }
    Joist untouched;
    untouched.start_flags = 7;
    EXPECT_FALSE(Hollvik::MakeJoistFromOutline(&untouched, {{0, 0}, {1, 0}, {1, 1}}, 0));
    EXPECT_EQ(untouched.start_flags, 7);
}

// Pillars given by their distance along the joist (0, 0) - (L, 0) and
// their distance beside it.
struct DivisionCase {
    const char* id;
    double length;
    std::vector<double> pillars;
    double beside;
    std::vector<double> pieces;
};

const DivisionCase kDivisions[] = {
    // The last pillar test sees 5.0 > 3.6 from the start: cut at 3.3.
    {"FiveMetres", 5.0, {0.1, 1.7, 3.3, 4.9}, 0.0, {3.3, 1.7}},
    // 4.9 is 4.9 > 3.6 from the start: cut at 3.3; the end is 3.9 from
    // there: cut at the last pillar but one, 6.5.
    {"SevenPointTwoMetres", 7.2, {0.1, 1.7, 3.3, 4.9, 6.5, 7.1}, 0.0, {3.3, 3.2, 0.7}},
    {"ExactlyTheLongestLengthStaysWhole", 3.6, {1.8}, 0.0, {3.6}},
    {"LongWithoutPillars", 3.7, {}, 0.0, {3.7}},
    // Pillars within 1 mm of the line are on it; 2 mm beside it they are
    // not, and the joist stays whole (a cut at a pillar 0.9 mm beside it
    // lengthens the pieces by far less than a micrometre).
    {"PillarOneMillimetreBesideIsUsed", 5.0, {0.1, 1.7, 3.3, 4.9}, 0.0009, {3.3, 1.7}},
    {"PillarsTwoMillimetresBesideAreIgnored", 5.0, {0.1, 1.7, 3.3, 4.9}, 0.002, {5.0}},
    // The first pillar lies 3.8 m on: no pillar before it to cut at; the
    // end test then cuts at 3.8.
    {"FirstPillarBeyondTheLongestLength", 5.0, {3.8, 4.5}, 0.0, {3.8, 1.2}},
    // One pillar: the end is 5.0 from the start, but there is no pillar
    // before the only one.
    {"OnePillarGivesNoCut", 5.0, {2.5}, 0.0, {5.0}},
    // Two pillars at one place count once.
    {"PillarsAtOnePlaceCountOnce", 5.0, {1.7, 3.3, 3.3, 4.9}, 0.0, {3.3, 1.7}},
};

class JoistDivisionTest : public ::testing::TestWithParam<DivisionCase> {};

TEST_P(JoistDivisionTest, PiecesFromStartToEnd) {
    const DivisionCase& c = GetParam();
    std::vector<PillarRecord> pillars;
    for (double at : c.pillars) pillars.push_back(PillarRecord{Coord(at, c.beside), 0.3, 0});
    std::vector<double> pieces;
    AppendJoistPieces(Segment(Coord(0, 0), Coord(c.length, 0)), pillars, &pieces);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) EXPECT_NEAR(pieces[i], c.pieces[i], 1e-6) << i;
}

INSTANTIATE_TEST_SUITE_P(Examples, JoistDivisionTest, ::testing::ValuesIn(kDivisions),
                         [](const ::testing::TestParamInfo<DivisionCase>& info) {
                             return std::string(info.param.id);
                         });

// The pillars near a joist's box are every pillar the on-segment test can
// take for the joist's, in the list's order: seeded joists along both axes
// and oblique, pillars on them, beside them and far away, some not finite.
TEST(PillarsByPlaceTest, NearHoldsEveryPillarOnTheJoistInOrder) {
    std::mt19937 random(4407);
    std::uniform_real_distribution<double> place(0.0, 40.0), beside(-0.003, 0.003);
    std::vector<PillarRecord> pillars;
    for (int i = 0; i < 3000; ++i) {
        // Rows and columns of pillars as the layout sets them, a little off.
        const double x = 0.9 * (i % 45), y = 0.9 * (i / 45);
        pillars.push_back(PillarRecord{Coord(x + beside(random), y + beside(random)), 0.3, 0});
    }
    for (int i = 0; i < 200; ++i) pillars.push_back(PillarRecord{Coord(place(random), place(random)), 0.3, 0});
    pillars.push_back(PillarRecord{Coord(std::nan(""), 0.9), 0.3, 0});
    pillars.push_back(PillarRecord{Coord(HUGE_VAL, 0.9), 0.3, 0});
    pillars.push_back(pillars[46]);  // two at one place
    std::shuffle(pillars.begin(), pillars.end(), random);
    const PillarsByPlace index(pillars);

    int on = 0;
    std::vector<size_t> near;
    for (int k = 0; k < 300; ++k) {
        const double at = 0.9 * (k % 40), from = place(random), to = place(random);
        Segment joist = k % 3 == 0   ? Segment(Coord(from, at), Coord(to, at))
                        : k % 3 == 1 ? Segment(Coord(at, from), Coord(at, to))
                                     : Segment(Coord(from, to), Coord(to, from));
        if (k == 7) joist = Segment(Coord(-HUGE_VAL, 0.9), Coord(HUGE_VAL, 0.9));
        index.Near(joist.GetBox(), 0.002, &near);
        ASSERT_TRUE(std::is_sorted(near.begin(), near.end()));
        size_t n = 0;
        for (size_t i = 0; i < pillars.size(); ++i) {
            if (!IsPointOnSegment(pillars[i].position, joist.c1, joist.c2)) continue;
            ++on;
            while (n < near.size() && near[n] < i) ++n;
            ASSERT_TRUE(n < near.size() && near[n] == i) << "joist " << k << " pillar " << i;
        }
    }
    EXPECT_GT(on, 500);
}

class JoistTakeoffTest : public TakeoffTest {
protected:
    int BeginJoistRun(int line, int joist_type, int color = 1) {
        DeckSet set = Settings(line, color);
        set.joist_type = static_cast<int16_t>(joist_type);
        return BeginRun(set);
    }
    // The pillar pass first, as the driver runs them.
    Rows Estimate(int run) {
        PrepareRun(run);
        m_hollvik.EstimatePillars();
        m_hollvik.m_takeoff.clear();
        EXPECT_EQ(m_hollvik.EstimateJoists(), 0);
        return Bookings();
    }
};

TEST_F(JoistTakeoffTest, MetalJoistsByLengthOfTheirOwnRun) {
    BeginJoistRun(1, JoistAluminium);
    PlaceJoistObject(Coord(0, 9), Coord(3.0, 9));
    const int run = BeginJoistRun(1, JoistAluminium);
    // 2.5 from a 2.6 length; 1.7 from a 1.8; 5.0 with pillars at 0.1, 1.7,
    // 3.3 and 4.9 in 3.3 (a 3.6) and 1.7 (a 1.8: the 3.6's offcut of 0.295
    // is too short).
    PlaceJoistObject(Coord(0, 0), Coord(2.5, 0));
    PlaceJoistObject(Coord(0, 1), Coord(1.7, 1));
    PlaceJoistObject(Coord(0, 2), Coord(5.0, 2), Hollvik::PackFlags(0x22, 0x21));
    for (double x : {0.1, 1.7, 3.3, 4.9}) PlacePillarObject(Coord(x, 2));

    EXPECT_EQ(Estimate(run), (Rows{"3,0,310,1800=2", "3,0,310,2600=1", "3,0,310,3600=1"}));
    ASSERT_EQ(m_hollvik.m_in_joist.size(), 3u);
    EXPECT_EQ(m_hollvik.m_in_joist[2].start_flags, 0x22);
    EXPECT_EQ(m_hollvik.m_in_joist[2].end_flags, 0x21);
    EXPECT_TRUE(m_host.Messages().empty());

    // Steel joists of the same lengths: item 320.
    g_deckset_history[run].joist_type = JoistSteel;
    EXPECT_EQ(Estimate(run), (Rows{"3,0,320,1800=2", "3,0,320,2600=1", "3,0,320,3600=1"}));
}

TEST_F(JoistTakeoffTest, WoodenJoistsAreCutTwiceAndPacked) {
    const int run = BeginJoistRun(2, JoistWood, 1);
    // Six joists of 2.9 m and one of 1.4 m: the first round opens seven
    // 3.0 m lengths (the 1.4 leaves 1.595), the second six more (2.9 fits
    // no offcut) and takes the 1.4 from that offcut: 13 lengths of 3.0 m,
    // two packs of six and one single; colour key 3 on a deck of colour 1.
    for (int i = 0; i < 6; ++i) PlaceJoistObject(Coord(0, i), Coord(2.9, i));
    PlaceJoistObject(Coord(0, 7), Coord(1.4, 7));
    EXPECT_EQ(Estimate(run), (Rows{"2,3,331,3000=1", "2,3,336,3000=2"}));

    // Five joists of 3.5 m: ten 3.6 m lengths, two packs of four and two
    // singles.
    const int run_36 = BeginJoistRun(2, JoistWood, 2);
    for (int i = 0; i < 5; ++i) PlaceJoistObject(Coord(10, i), Coord(13.5, i));
    EXPECT_EQ(Estimate(run_36), (Rows{"2,3,331,3600=2", "2,3,334,3600=2"}));
}

TEST_F(JoistTakeoffTest, OutlinesWithoutACentreLineAreLeftOut) {
    const int run = BeginJoistRun(1, JoistAluminium);
    PlaceJoistOutline({{0, 0}, {2, 0}, {2, 0.076}});
    PlaceJoistObject(Coord(0, 1), Coord(2.5, 1));
    EXPECT_EQ(Estimate(run), Rows{"3,0,310,2600=1"});
    EXPECT_EQ(m_hollvik.m_in_joist.size(), 1u);
}

TEST_F(JoistTakeoffTest, NoJoistBooksNothing) {
    const int run = BeginJoistRun(1, JoistAluminium);
    EXPECT_TRUE(Estimate(run).empty());
    EXPECT_TRUE(m_hollvik.m_in_joist.empty());
    EXPECT_TRUE(m_host.Messages().empty());
}

}  // namespace

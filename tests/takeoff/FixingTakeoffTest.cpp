// Fixings counted from what the passes of a run read back, and turned into
// products once after every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "TakeoffTestSupport.h"
#include "geometry/Intersection.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

Board BoardOn(const Coord& a, const Coord& b) {
    Board board;
    board.line = Segment(a, b);
    return board;
}

Joist JoistOn(const Coord& a, const Coord& b, int start_flags = 0, int end_flags = 0) {
    Joist joist;
    joist.joist = Segment(a, b);
    joist.start_flags = start_flags;
    joist.end_flags = end_flags;
    return joist;
}

DeckArea Square(double side) {
    DeckArea deck;
    deck.m_shape_points = {{0, 0}, {side, 0}, {side, side}, {0, side}};
    return deck;
}

class FixingTakeoffTest : public TakeoffTest {
protected:
    // A run of these settings, its passes' read-back left empty and the
    // counters at zero, as at the start of an estimate.
    void Use(const DeckSet& set, const std::vector<DeckArea>& decks = {DeckArea{}}) {
        const int run = BeginRun(set, decks);
        PrepareRun(run);
        Hollvik& h = m_hollvik;
        h.m_fix20_incl = h.m_fix20_need = h.m_fix30_incl = h.m_fix30_need = 0;
        h.m_fix10_line1 = h.m_fix10_line2 = h.m_fix20_line2 = 0.0;
        h.m_fix40_incl = h.m_fix40_need = h.m_fix50_incl = h.m_fix50_need = h.m_fix40_count = 0;
        m_hollvik.m_decks = decks;
        m_hollvik.m_in_board.clear();
        m_hollvik.m_in_board_joint.clear();
        m_hollvik.m_in_panel.clear();
        m_hollvik.m_in_panel_joint.clear();
        m_hollvik.m_in_joist.clear();
        m_hollvik.m_in_pillar.clear();
    }
    static DeckSet Line1(int end_fixing, int board_direction = BoardVertical) {
        DeckSet set = Settings(1, 1, board_direction);
        set.end_fixing = end_fixing;
        return set;
    }
    static DeckSet Line2(int joist_type, int color = 1) {
        DeckSet set = Settings(2, color);
        set.joist_type = static_cast<int16_t>(joist_type);
        return set;
    }
    // Ten boards along y at x = 0.2 i and four joists across all of them.
    void TenBoardsOnFourJoists() {
        for (int i = 0; i < 10; ++i) m_hollvik.m_in_board.push_back(BoardOn({0.2 * i, 0}, {0.2 * i, 3}));
        for (double y : {0.5, 1.2, 1.9, 2.6}) m_hollvik.m_in_joist.push_back(JoistOn({-0.1, y}, {2.0, y}));
    }
    void TenBoardsOnTwoJoists() {
        for (int i = 0; i < 10; ++i)
            m_hollvik.m_in_board.push_back(BoardOn({0.1 + 0.2 * i, 0}, {0.1 + 0.2 * i, 3}));
        m_hollvik.m_in_joist = {JoistOn({0, 1}, {3, 1}), JoistOn({0, 2}, {3, 2})};
    }
    void Count() { ASSERT_EQ(m_hollvik.EstimateFixings(), 0); }
    Rows Packs() {
        EXPECT_EQ(m_hollvik.EstimateFixingPacks(), 0);
        return Bookings();
    }
};

TEST_F(FixingTakeoffTest, AnchorsWhereBoardsButTheLastCrossJoists) {
    Use(Line1(EndFixingAnchor));
    TenBoardsOnFourJoists();
    // A board line that ends exactly on a joist does not cross it.
    m_hollvik.m_in_joist.push_back(JoistOn({-0.1, 3.0}, {2.0, 3.0}));
    Count();
    EXPECT_EQ(m_hollvik.m_fix20_need, 9 * 4);

    Use(Line1(EndFixingScrew));
    TenBoardsOnFourJoists();
    Count();
    EXPECT_EQ(m_hollvik.m_fix20_need, 0);
}

// Boards of every length and place, and joists and floor-board joints
// across them, along them, oblique, very long and not finite: the count of
// crossings is the plain one, every board against every joist and joint.
TEST_F(FixingTakeoffTest, CrossingsAreThoseOfEveryPair) {
    std::mt19937 random(20270101);
    auto at = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    for (int direction : {BoardVertical, BoardHorizontal}) {
        for (int round = 0; round < 20; ++round) {
            const bool along_y = direction == BoardVertical;
            auto on = [along_y](double across, double along) {
                return along_y ? Coord(across, along) : Coord(along, across);
            };
            std::vector<Board> boards;
            for (int i = 0; i < 60; ++i) {
                const double across = at(0, 10), from = at(-1, 10);
                boards.push_back(BoardOn(on(across, from), on(across, from + at(0.01, 4))));
            }
            boards.push_back(BoardOn({0.5, 0.5}, {7.5, 3.5}));
            std::vector<Joist> joists;
            for (int i = 0; i < 40; ++i) {
                const double along = at(-1, 12), from = at(-1, 10);
                joists.push_back(JoistOn(on(from, along), on(from + at(0.01, 6), along)));
            }
            for (int i = 0; i < 5; ++i) joists.push_back(JoistOn(on(at(0, 10), 0), on(at(0, 10), at(0.2, 1.5))));
            joists.push_back(JoistOn({-2, -2}, {12, 11}));
            joists.push_back(JoistOn({1e300, 0}, {-1e300, 5}));
            joists.push_back(JoistOn({std::nan(""), 1}, {3, 1}));
            joists.push_back(JoistOn({0, 2}, {HUGE_VAL, 2}));
            // Joints across the boards: short ones, staggered, and a few
            // across the whole deck.
            std::vector<Segment> joints;
            for (int i = 0; i < 40; ++i) {
                const double along = at(-1, 12), from = at(-1, 10);
                joints.push_back(Segment(on(from, along), on(from + at(0.01, 0.6), along)));
            }
            for (int i = 0; i < 4; ++i) joints.push_back(Segment(on(-0.5, at(0, 10)), on(10.5, at(0, 10))));
            joints.push_back(Segment(on(0.3, 2), on(0.3, 2)));
            // Joints over joists, whose ends may anchor at the outline.
            for (int i = 0; i < 30; ++i) {
                const Segment& joist = joists[size_t(i)].joist;
                // Some up to 0.9 mm beside it: still over it.
                const Coord over = joist.c1 + (joist.c2 - joist.c1) * at(0.0, 1.0) + on(0, at(-0.0009, 0.0009));
                joints.push_back(Segment(over - on(at(0.05, 3), 0), over + on(at(0.05, 3), 0)));
            }
            joists.push_back(JoistOn(on(4, 4), on(4, 4)));
            joints.push_back(Segment({std::nan(""), 1}, {3, 1}));
            joints.push_back(Segment(on(-HUGE_VAL, 3), on(HUGE_VAL, 3)));
            std::shuffle(joists.begin(), joists.end(), random);
            std::shuffle(joints.begin(), joints.end(), random);
            // An outline of many edges around them.
            DeckArea deck;
            for (int k = 0; k < 40; ++k) {
                const double angle = 2 * M_PI * k / 40;
                deck.m_shape_points.push_back(Coord(5 + 5.5 * std::cos(angle), 5 + 5.5 * std::sin(angle)));
            }

            auto crosses = [](const Segment& a, const Segment& b) {
                double t = 0.0, u = 0.0;
                return GetCrossParams(t, u, a, b) && t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0;
            };
            Use(Line1(EndFixingAnchor, direction), {deck});
            // Line 1 anchors every board but the last at each joist it
            // crosses and at each joint lengthened 0.6 widths past one end.
            const double reach = 0.6 * g_deckset.board_spec->width / 1000.0;
            int anchors = 0, joint_anchors = 0;
            for (size_t b = 0; b + 1 < boards.size(); ++b) {
                for (const Joist& joist : joists) anchors += crosses(boards[b].line, joist.joist) ? 1 : 0;
                for (const Segment& joint : joints) {
                    const Coord d = joint.GetDirection();
                    const Segment lengthened = (b == 0) == along_y ? Segment(joint.c1 - d * reach, joint.c2)
                                                                   : Segment(joint.c1, joint.c2 + d * reach);
                    joint_anchors += crosses(boards[b].line, lengthened) ? 1 : 0;
                }
            }
            // A joint over a joist, lengthened 0.05 m at both ends, is
            // anchored where it crosses the outline.
            int edge_anchors = 0;
            for (const Segment& joint : joints) {
                const Coord d = joint.GetDirection();
                const Segment reaching(joint.c1 - d * 0.05, joint.c2 + d * 0.05);
                const Coord centre = reaching.GetCenter();
                for (const Joist& joist : joists) {
                    if (!IsPointOnSegment(centre, joist.joist.c1, joist.joist.c2)) continue;
                    for (size_t e = 0; e < deck.m_shape_points.size(); ++e) {
                        const Segment edge(deck.m_shape_points[e],
                                           deck.m_shape_points[(e + 1) % deck.m_shape_points.size()]);
                        edge_anchors += crosses(reaching, edge) ? 1 : 0;
                    }
                }
            }
            ASSERT_GT(anchors, 20);
            ASSERT_GT(joint_anchors, 20);
            ASSERT_GT(edge_anchors, 5);
            m_hollvik.m_in_board = boards;
            m_hollvik.m_in_joist = joists;
            m_hollvik.m_in_board_joint = joints;
            Count();
            EXPECT_EQ(m_hollvik.m_fix20_need, anchors + joint_anchors) << direction << " round " << round;
            EXPECT_EQ(m_hollvik.m_fix30_need, edge_anchors) << direction << " round " << round;

            // Line 2 screws every board twice where it crosses a joist or a
            // joint.
            int crossings = 0;
            for (const Board& board : boards) {
                for (const Joist& joist : joists) crossings += crosses(board.line, joist.joist) ? 1 : 0;
                for (const Segment& joint : joints) crossings += crosses(board.line, joint) ? 1 : 0;
            }
            Use(Line2(JoistSteel, 3));
            m_hollvik.m_in_board = boards;
            m_hollvik.m_in_joist = joists;
            m_hollvik.m_in_board_joint = joints;
            Count();
            EXPECT_DOUBLE_EQ(m_hollvik.m_fix10_line2, 2.0 * crossings) << direction << " round " << round;
        }
    }
}

// Three boards 0.2 m apart (the last one not anchored) and one joint line
// at the middle of their length, given by its ends across the boards. It
// reaches 0.6 x 0.195 = 0.117 m past one end: past c1 for the first board
// and past c2 for the others with boards along y, the other way round with
// boards along x.
struct JointReachCase {
    const char* id;
    int board_direction;
    double from, to;
    int anchors;
};

const JointReachCase kJointReaches[] = {
    // Boards at 0 and 0.2: board 0 meets c1 at 0.05 - 0.117; board 1 meets
    // c2 at 0.15 + 0.117.
    {"AlongYReachesBothBoards", BoardVertical, 0.05, 0.15, 2},
    // Board 1 would need c1 moved back (0.25 - 0.117 = 0.133).
    {"AlongYBeyondTheSecondBoard", BoardVertical, 0.25, 0.35, 0},
    // Drawn the other way, its c1 is at 0.15 and its c2 at 0.05: each board
    // sees the end away from it lengthened.
    {"AlongYDrawnTheOtherWay", BoardVertical, 0.15, 0.05, 0},
    {"AlongXSecondBoardMeetsC1", BoardHorizontal, 0.25, 0.35, 1},
    {"AlongXFirstBoardMeetsC2", BoardHorizontal, -0.15, -0.05, 1},
    {"AlongXBetweenTheBoards", BoardHorizontal, 0.05, 0.15, 0},
};

class JointReachTest : public FixingTakeoffTest, public ::testing::WithParamInterface<JointReachCase> {};

TEST_P(JointReachTest, AnchorsBesideAJoint) {
    const JointReachCase& c = GetParam();
    Use(Line1(EndFixingAnchor, c.board_direction));
    const bool along_y = c.board_direction == BoardVertical;
    auto at = [along_y](double across, double along) {
        return along_y ? Coord(across, along) : Coord(along, across);
    };
    for (int i = 0; i < 3; ++i) m_hollvik.m_in_board.push_back(BoardOn(at(0.2 * i, 0), at(0.2 * i, 3)));
    m_hollvik.m_in_board_joint.push_back(Segment(at(c.from, 1.5), at(c.to, 1.5)));
    Count();
    EXPECT_EQ(m_hollvik.m_fix20_need, c.anchors);
}

INSTANTIATE_TEST_SUITE_P(Ends, JointReachTest, ::testing::ValuesIn(kJointReaches),
                         [](const ::testing::TestParamInfo<JointReachCase>& info) {
                             return std::string(info.param.id);
                         });

TEST_F(FixingTakeoffTest, JoistEndsByEndFixing) {
    // Both ends on building lines, the end under a board joint.
    const Joist between_buildings = JoistOn({0, 1}, {2, 1}, 0x01, 0x11);
    // Outline at both ends, fascia at the start.
    const Joist to_the_outline = JoistOn({0, 1.5}, {2, 1.5}, 0x22, 0x20);

    Use(Line1(EndFixingAnchor), {Square(3)});
    m_hollvik.m_in_joist = {between_buildings, to_the_outline};
    // Joints over the second joist: one by the west edge, which it crosses
    // lengthened by 0.05 m; one inside; one by the edge but over no joist.
    m_hollvik.m_in_board_joint = {Segment({0.02, 1.5}, {0.2, 1.5}), Segment({1.0, 1.5}, {1.2, 1.5}),
                                  Segment({0.02, 2.2}, {0.2, 2.2})};
    Count();
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix10_line1, 2 + 2);
    EXPECT_EQ(m_hollvik.m_fix30_need, 2 + 1);
    // Block 5: the start on a fascia line takes an end clip.
    EXPECT_EQ(m_hollvik.m_fix50_need, 1);

    // The same with the west edge in pieces of 0.3 to 0.8 m, as an arc's
    // chords are short: crossed once all the same.
    DeckArea fine;
    fine.m_shape_points = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 2.2}, {0, 1.7}, {0, 1.4}, {0, 0.9}, {0, 0.4}};
    const std::vector<Segment> joints = m_hollvik.m_in_board_joint;
    Use(Line1(EndFixingAnchor), {fine});
    m_hollvik.m_in_joist = {between_buildings, to_the_outline};
    m_hollvik.m_in_board_joint = joints;
    Count();
    EXPECT_EQ(m_hollvik.m_fix30_need, 2 + 1);

    // Screws: 0x01 at both ends and 0x10 at one end, 1 + 1 + 1; the second
    // joist's fascia start 1.
    Use(Line1(EndFixingScrew), {Square(3)});
    m_hollvik.m_in_joist = {between_buildings, to_the_outline};
    Count();
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix10_line1, 3 + 1);
    EXPECT_EQ(m_hollvik.m_fix30_need, 0);
}

TEST_F(FixingTakeoffTest, LineTwoScrewsBoardsFasciaAndWoodenPillars) {
    DeckArea deck = Square(3);
    deck.m_panel_lines = {Segment({0, 0}, {3, 0})};
    Use(Line2(JoistWood), {deck});
    // 10 boards x 2 joists = 20 crossings, two screws each.
    TenBoardsOnTwoJoists();
    // The fascia line of 3.0 m: 3.0 / 0.6 + 1 = 6, and 2 for its joint.
    m_hollvik.m_in_panel_joint = {Segment({1.5, -0.001}, {1.5, 0.013})};
    for (int i = 0; i < 12; ++i) m_hollvik.m_in_pillar.push_back(PillarRecord{{0.5 * i, 1}, 0.3, 0});
    Count();
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix20_line2, 40 + 6 + 2 + 48);
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix10_line2, 0);
    // Colour 1 takes its touch-up paint.
    EXPECT_EQ(Bookings(), Rows{"2,1,500,30=1"});

    // Metal joists: the board screws counted apart, no pillar screws; the
    // third colour has no paint.
    Use(Line2(JoistSteel, 3), {deck});
    TenBoardsOnTwoJoists();
    for (int i = 0; i < 12; ++i) m_hollvik.m_in_pillar.push_back(PillarRecord{{0.5 * i, 1}, 0.3, 0});
    Count();
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix10_line2, 40);
    EXPECT_DOUBLE_EQ(m_hollvik.m_fix20_line2, 6);
    EXPECT_TRUE(Bookings().empty());
}

TEST_F(FixingTakeoffTest, FasciaScrewsAndEndClipsOnLineOne) {
    DeckArea deck = Square(3);
    deck.m_panel_lines = {
        Segment({0, 0}, {2.426, 0}),    // across the boards: trunc(2.426 / 0.7 + 2) = 5, its joint 2
        Segment({3, 0}, {3, 2.0}),      // along them: its joint 1
        Segment({0, 3}, {0.01, 3}),     // across but shorter than 0.02: nothing
        Segment({2.5, 1}, {2.5, 1.01})  // along, 0.01 m: its joint still 1
    };
    Use(Line1(EndFixingScrew), {deck});
    m_hollvik.m_in_panel_joint = {Segment({1.0, -0.001}, {1.0, 0.013}), Segment({2.99, 1.0}, {3.01, 1.0}),
                                  Segment({2.49, 1.005}, {2.51, 1.005})};
    m_hollvik.m_in_joist = {JoistOn({0, 1}, {2, 1}, 0x02, 0x22)};
    // A fascia board along an arc of 12 points: the first six edges, 2.0 m,
    // take trunc(2.0 / 0.4 + 2) = 7 screws; a straight board none.
    Board arc;
    for (int k = 0; k <= 6; ++k) arc.outline.push_back(Coord(k / 3.0, 0));
    for (int k = 0; k < 5; ++k) arc.outline.push_back(Coord(2.0 - k * 0.4, 0.012));
    Board straight;
    straight.outline = {{0, 0}, {5, 0}, {5, 0.012}, {0, 0.012}};
    m_hollvik.m_in_panel = {arc, straight};
    Count();
    EXPECT_EQ(m_hollvik.m_fix40_need, 5 + 2);
    EXPECT_EQ(m_hollvik.m_fix50_need, 1 + 1 + 2);
    EXPECT_EQ(m_hollvik.m_fix40_count, 7);
}

// Counters in, products out.
struct PacksCase {
    const char* id;
    double fix10_line1, fix10_line2, fix20_line2;
    Rows booked;
    double kept10_line1, kept20_line2;
};

const PacksCase kPacks[] = {
    // 9.6 x 1.05 = 10.08: 10 pieces.
    {"NineSixGivesTen", 9.6, 0, 0, {"1,0,500,10=10"}, 10.08, 0},
    // 19.0 x 1.05 = 19.95: 19 raised to 20.
    {"NineteenGivesTwenty", 19.0, 0, 0, {"1,0,500,10=20"}, 19.95, 0},
    // 10.0 x 1.05 = 10.5: the fraction is dropped before the raise.
    {"TenStaysTen", 10.0, 0, 0, {"1,0,500,10=10"}, 10.5, 0},
    {"LineTwoPiecesInTens", 0, 9.6, 0, {"2,0,500,10=10"}, 0, 0},
    // 60 x 1.05 = 63: two packs of 30 and one more.
    {"SixtyGivesThreePacks", 0, 0, 60, {"2,0,500,20=3"}, 0, 63},
};

class FixingPacksTest : public FixingTakeoffTest, public ::testing::WithParamInterface<PacksCase> {};

TEST_P(FixingPacksTest, AllowanceKeptAndRounded) {
    const PacksCase& c = GetParam();
    Use(Line1(EndFixingAnchor));
    m_hollvik.m_fix10_line1 = c.fix10_line1;
    m_hollvik.m_fix10_line2 = c.fix10_line2;
    m_hollvik.m_fix20_line2 = c.fix20_line2;
    EXPECT_EQ(Packs(), c.booked);
    EXPECT_NEAR(m_hollvik.m_fix10_line1, c.kept10_line1, 1e-9);
    EXPECT_NEAR(m_hollvik.m_fix20_line2, c.kept20_line2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Counters, FixingPacksTest, ::testing::ValuesIn(kPacks),
                         [](const ::testing::TestParamInfo<PacksCase>& info) {
                             return std::string(info.param.id);
                         });

TEST_F(FixingTakeoffTest, BoardsBringTheirFixings) {
    Use(Line1(EndFixingAnchor));
    // 100 boards of 1782 bring 300 anchors: a need of 280 books none, one
    // of 301 books one.
    m_hollvik.AddTakeoff(1, 1, 101, 1782, 100);
    m_hollvik.m_fix20_need = 280;
    EXPECT_EQ(Packs(), Rows{"1,1,101,1782=100"});
    EXPECT_EQ(m_hollvik.m_fix20_incl, 300);

    m_hollvik.m_fix20_incl = 0;
    m_hollvik.m_fix20_need = 301;
    EXPECT_EQ(Packs(), (Rows{"1,1,101,1782=100", "1,0,500,20=1"}));
}

TEST_F(FixingTakeoffTest, FasciaBoardsBringTheirScrewsAndClips) {
    Use(Line1(EndFixingAnchor));
    // Nominal fascias bring 4 + 5 + 7 = 16 screws; the need of 20 books 4,
    // and the arc screws join the same row.
    m_hollvik.AddTakeoff(1, 1, 210, 1826, 1);
    m_hollvik.AddTakeoff(1, 1, 210, 2626, 1);
    m_hollvik.AddTakeoff(1, 1, 210, 3626, 1);
    // Two jointed fascias of 2382 bring 2 x 4 = 8 end anchors and 8 end
    // clips.
    m_hollvik.AddTakeoff(1, 1, 220, 2382, 2);
    m_hollvik.m_fix40_need = 20;
    m_hollvik.m_fix40_count = 7;
    m_hollvik.m_fix30_need = 10;
    m_hollvik.m_fix50_need = 8;
    const Rows booked = Packs();
    EXPECT_EQ(Qty(1, 0, 500, 40), 4 + 7);
    EXPECT_EQ(Qty(1, 0, 500, 30), 2);
    EXPECT_EQ(Qty(1, 0, 500, 50), 0);
    EXPECT_EQ(booked.size(), 6u);
}

TEST_F(FixingTakeoffTest, EveryColourOfTheRunsBringsItsFixings) {
    // Two runs of different colours: 50 boards of 1782 each bring 150
    // anchors, 300 together, more than the 280 needed. Looked up under the
    // last run's colour alone they would bring 150 and 130 would be booked.
    Use(Line1(EndFixingAnchor));
    Use(Settings(1, 2));
    m_hollvik.AddTakeoff(1, 1, 101, 1782, 50);
    m_hollvik.AddTakeoff(1, 2, 101, 1782, 50);
    m_hollvik.m_fix20_need = 280;
    Packs();
    EXPECT_EQ(Qty(1, 0, 500, 20), 0);
    EXPECT_EQ(m_hollvik.m_fix20_incl, 300);
}

}  // namespace

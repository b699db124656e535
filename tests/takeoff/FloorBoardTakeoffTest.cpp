// Floor boards read back from the plan, cut at their joint lines and bought
// in stock lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TakeoffTestSupport.h"
#include "takeoff/PlacedBoards.h"
#include "takeoff/PlacedMembers.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

class FloorBoardTakeoffTest : public TakeoffTest {
protected:
    Rows Estimate(int run) {
        PrepareRun(run);
        EXPECT_EQ(m_hollvik.EstimateFloorBoards(), 0);
        return Bookings();
    }
};

TEST(MakeBoardFromOutlineTest, LongestEdgeMovedInByHalfTheShortest) {
    struct Case {
        const char* what;
        std::vector<Coord> outline;
        Segment line;
    };
    const Case cases[] = {
        {"counter-clockwise rectangle gives its centre line",
         {{0, 0}, {0.2, 0}, {0.2, 2}, {0, 2}},
         {{0.1, 0}, {0.1, 2}}},
        {"the first of equal long edges is the line", {{0, 0}, {3, 0}, {3, 1}, {0, 1}}, {{0, 0.5}, {3, 0.5}}},
        {"a closing edge can be the line", {{0, 0}, {0.2, 0}, {0.2, 2}, {0, 2.5}}, {{0.1, 2.5}, {0.1, 0.0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board board;
        Hollvik::MakeBoardFromOutline(&board, c.outline, 0);
        EXPECT_NEAR(board.line.c1.x, c.line.c1.x, 1e-12);
        EXPECT_NEAR(board.line.c1.y, c.line.c1.y, 1e-12);
        EXPECT_NEAR(board.line.c2.x, c.line.c2.x, 1e-12);
        EXPECT_NEAR(board.line.c2.y, c.line.c2.y, 1e-12);
        EXPECT_EQ(board.outline, c.outline);
    }

    Board flagged;
    Hollvik::MakeBoardFromOutline(&flagged, cases[0].outline, 2 * 65536 + 1);
    EXPECT_EQ(flagged.start_flags, 1);
    EXPECT_EQ(flagged.end_flags, 2);
    Board high;
    Hollvik::MakeBoardFromOutline(&high, cases[0].outline, int(0xC0010040u));
    EXPECT_EQ(high.start_flags, 0x40);
    EXPECT_EQ(high.end_flags, 0xC001);
    EXPECT_EQ(high.start_closed, 0);
    EXPECT_EQ(high.end_closed, 0);
}

TEST_F(FloorBoardTakeoffTest, Line1RectangleWithoutJoints) {
    int run = BeginRun(Settings(1, 2));
    for (int i = 0; i < 5; ++i) PlaceFloorBoard(Coord(0.2 * i, 0), Coord(0.2 * i, 2.0));
    EXPECT_EQ(Estimate(run), (Rows{"1,2,101,2082=5"}));
    ASSERT_EQ(m_hollvik.m_in_board.size(), 5u);
    EXPECT_NEAR(m_hollvik.m_in_board[3].line.c1.x, 0.6, 1e-12);
    EXPECT_NEAR(m_hollvik.m_in_board[3].line.GetLength(), 2.0, 1e-12);
    EXPECT_TRUE(m_hollvik.m_in_board_joint.empty());
}

struct PieceCase {
    const char* what;
    double length;
    std::vector<double> joints;  // distances from the board's start
    Rows rows;
};

TEST_F(FloorBoardTakeoffTest, Line1PiecesBetweenJoints) {
    const PieceCase cases[] = {
        // 0.884 would need a 1182 length; the cut ends lose 0.0025 each.
        {"a whole board loses nothing", 0.884, {}, {"1,1,101,1182=1"}},
        {"the two end pieces lose 0.0025", 1.768, {0.884}, {"1,1,101,882=2"}},
        {"one joint at 1.2 m of 3.0 m", 3.0, {1.2}, {"1,1,101,1482=1", "1,1,101,2082=1"}},
        {"a board longer than a stock length takes it whole", 3.0, {}, {"1,1,101,882=1", "1,1,101,2682=1"}},
        {"an inner piece loses 0.005", 0.884 + 0.8865 + 0.884, {0.884, 0.884 + 0.8865}, {"1,1,101,882=3"}},
    };
    for (const PieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.Host().Plan().Clear();
        g_deckset_history.clear();
        g_deck_history.clear();
        int run = BeginRun(Settings(1, 1));
        PlaceFloorBoard(Coord(1, 0), Coord(1, c.length));
        for (double y : c.joints) PlaceBoardJoint(Coord(0.9, y), Coord(1.1, y));
        EXPECT_EQ(Estimate(run), c.rows);
    }
}

TEST_F(FloorBoardTakeoffTest, InnerPiecesLoseTwiceWhatEndPiecesLose) {
    // Pieces too short for a length class go into the line-2 cutter as they
    // are: the first opens a 1.8 m length, the others follow into its
    // offcut, which then shows the pieces and their kerfs.
    int run = BeginRun(Settings(2, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 0.81));
    PlaceBoardJoint(Coord(-0.1, 0.3025), Coord(0.1, 0.3025));
    PlaceBoardJoint(Coord(-0.1, 0.5075), Coord(0.1, 0.5075));
    EXPECT_EQ(Estimate(run), Rows{});
    EXPECT_EQ(g_board_stock.GetCount(0), 1);
    EXPECT_EQ(g_board_stock.GetReused(), 2);
    ASSERT_EQ(g_board_stock.offcuts.size(), 1u);
    // 1.8 - (0.3 + 0.2 + 0.3) - 3 kerfs
    EXPECT_NEAR(g_board_stock.offcuts.Values().front(), 0.985, 1e-9);
}

struct JointCase {
    const char* what;
    short pen, line_type;
    Segment joint;
    bool cuts;
};

TEST_F(FloorBoardTakeoffTest, WhichLinesCutTheBoards) {
    // A 1.768 m board along y at x = 1: cut in half it needs two 882
    // lengths, whole one 1782.
    const JointCase cases[] = {
        {"across the board", 100, 1, {{0.9, 0.884}, {1.1, 0.884}}, true},
        {"ending on the board line", 100, 1, {{0.5, 0.884}, {1.0, 0.884}}, true},
        {"ending 2 mm before it", 100, 1, {{0.5, 0.884}, {0.998, 0.884}}, false},
        {"through the board's start point", 100, 1, {{0.9, 0.0}, {1.1, 0.0}}, false},
        {"a fascia joint", 101, 1, {{0.9, 0.884}, {1.1, 0.884}}, false},
        {"another line type", 100, 2, {{0.9, 0.884}, {1.1, 0.884}}, false},
        {"cosine 0.0009 to the boards", 100, 1, {{0.9, 0.884 - 0.00009}, {1.1, 0.884 + 0.00009}}, true},
        {"cosine 0.0011 to the boards", 100, 1, {{0.9, 0.884 - 0.00011}, {1.1, 0.884 + 0.00011}}, false},
    };
    for (const JointCase& c : cases) {
        SCOPED_TRACE(c.what);
        m_host.Host().Plan().Clear();
        g_deckset_history.clear();
        g_deck_history.clear();
        int run = BeginRun(Settings(1, 1));
        PlaceFloorBoard(Coord(1, 0), Coord(1, 1.768));
        PlaceLine(c.pen, c.joint.c1, c.joint.c2, c.line_type);
        EXPECT_EQ(Estimate(run), c.cuts ? Rows{"1,1,101,882=2"} : Rows{"1,1,101,1782=1"});
    }
}

TEST_F(FloorBoardTakeoffTest, OnlyFloorBoardsOfTheRunAreRead) {
    int first = BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 2.0));
    int run = BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(1, 0), Coord(1, 1.0));
    // Fascia boards are objects of the same part, told apart by height.
    PlaceStraightPanel(Coord(2, 0), Coord(2, 1.0));
    // Within 1 mm of the board's thickness, and just beyond it.
    PlaceBoardObject({{3, 0}, {3.1, 0}, {3.1, 1.4}, {3, 1.4}}, 0.0505);
    PlaceBoardObject({{4, 0}, {4.1, 0}, {4.1, 1.7}, {4, 1.7}}, 0.0515);
    ASSERT_NE(first, run);

    EXPECT_EQ(Estimate(run), (Rows{"1,1,101,1182=1", "1,1,101,1482=1"}));
    EXPECT_EQ(m_hollvik.m_in_board.size(), 2u);
    EXPECT_EQ(Estimate(first), (Rows{"1,1,101,2082=1"}));
}

TEST_F(FloorBoardTakeoffTest, RunsOfBothDirectionsOverOneReadingPickTheirOwnJoints) {
    // 1.768 m boards, one along y and one along x, each with a joint across
    // it at half its length (two 882 lengths) and parallel to the other.
    int along_y = BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(1, 0), Coord(1, 1.768));
    int along_x = BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(3, 5), Coord(4.768, 5));
    PlaceBoardJoint(Coord(0.9, 0.884), Coord(1.1, 0.884));
    PlaceBoardJoint(Coord(3.884, 4.9), Coord(3.884, 5.1));
    // A run without boards hands on no joints.
    int without_boards = BeginRun(Settings(1, 1));

    // As in an estimate: every run counted over one reading, and again.
    PlanReadingScope one_reading({m_hollvik.m_libpart_index[LibPartBoard]});
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(Estimate(along_y), Rows{"1,1,101,882=2"});
        ASSERT_EQ(m_hollvik.m_in_board_joint.size(), 1u);
        EXPECT_EQ(m_hollvik.m_in_board_joint[0].c1.y, 0.884);
        EXPECT_EQ(Estimate(along_x), Rows{"1,1,101,882=2"});
        ASSERT_EQ(m_hollvik.m_in_board_joint.size(), 1u);
        EXPECT_EQ(m_hollvik.m_in_board_joint[0].c1.x, 3.884);
        EXPECT_EQ(Estimate(along_x), Rows{"1,1,101,882=2"});
        ASSERT_EQ(m_hollvik.m_in_board_joint.size(), 1u);
        EXPECT_EQ(Estimate(without_boards), Rows{});
        EXPECT_TRUE(m_hollvik.m_in_board_joint.empty());
        EXPECT_EQ(Estimate(along_x), Rows{"1,1,101,882=2"});
        ASSERT_EQ(m_hollvik.m_in_board_joint.size(), 1u);
        EXPECT_EQ(m_hollvik.m_in_board_joint[0].c1.x, 3.884);
    }
}

TEST_F(FloorBoardTakeoffTest, ObjectsWithoutAUsableOutlineAreSkipped) {
    int run = BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 1.0));
    auto objects = m_host.Elements(API_ELEM_OBJECT);
    ASSERT_EQ(objects.size(), 1u);
    const planhost::PlanElement good = *objects[0];

    auto add_changed = [&](const char* name, auto change) {
        planhost::PlanElement copy = good;
        for (planhost::ParamValue& p : copy.memo->params)
            if (p.name == name) change(p);
        m_host.Host().Plan().Add(copy);
    };
    auto drop = [&](const char* name) {
        planhost::PlanElement copy = good;
        auto& params = copy.memo->params;
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].name == name) params.erase(params.begin() + long(i--));
        m_host.Host().Plan().Add(copy);
    };
    drop("dsno");
    drop("num_coords");
    drop("coords");
    drop("ZZYZX");
    add_changed("num_coords", [](planhost::ParamValue& p) { p.value = 1.0; });
    add_changed("coords", [](planhost::ParamValue& p) { p.type = API_PARAM_LENGTH; });
    // More points asked for than the array has rows: only its rows are read.
    // (The host hands out every array whole, dim1 x dim2 cells.)
    {
        planhost::PlanElement copy = good;
        for (planhost::ParamValue& p : copy.memo->params) {
            if (p.name == "num_coords") p.value = 400.0;
            if (p.name == "coords") {
                p.dim1 = 4;
                p.EditNumbers().resize(8);
            }
        }
        m_host.Host().Plan().Add(copy);
    }
    // Without flags the end words are 0.
    drop("flags");

    size_t handles = m_host.LiveHandles();
    EXPECT_EQ(Estimate(run), (Rows{"1,1,101,1182=3"}));
    ASSERT_EQ(m_hollvik.m_in_board.size(), 3u);
    for (const Board& board : m_hollvik.m_in_board) EXPECT_EQ(board.outline, m_hollvik.m_in_board[0].outline);
    EXPECT_EQ(m_host.LiveHandles(), handles) << "every memo read is given back";
}

TEST_F(FloorBoardTakeoffTest, Line2PiecesAreCountedByClassThenCut) {
    int run = BeginRun(Settings(2, 3));
    for (int i = 0; i < 7; ++i) PlaceFloorBoard(Coord(0.15 * i, 0), Coord(0.15 * i, 0.65));
    // Nothing is booked here: the fascia pass books the shared cutter.
    EXPECT_EQ(Estimate(run), Rows{});
    // One 3.6 for five pieces, two 0.72 for the other two: the first opens
    // a 1.8, the second fits its offcut.
    EXPECT_EQ(g_board_stock.GetCount(0), 1);
    EXPECT_EQ(g_board_stock.GetCount(1), 0);
    EXPECT_EQ(g_board_stock.GetCount(2), 1);
    EXPECT_EQ(g_board_stock.GetReused(), 1);
}

struct ClassCase {
    const char* what;
    double piece;
    int pieces;
    std::vector<int> counts;  // of 1.8, 3.0, 3.6
    std::vector<double> offcuts;
};

TEST(Line2BoardClassTest, ClassesCutWholeLengthsAndOneRemainder) {
    // One more piece than a stock length holds: the whole length of the
    // class (no offcut left) and the remainder length, whose offcut shows
    // which it was. Pieces of no class are cut as they are.
    const ClassCase cases[] = {
        {"class 1 from", 0.596, 6, {1, 0, 1}, {-0.005, 1.075}},
        {"class 1 below its end", 0.7095, 6, {1, 0, 1}, {-0.005, 1.075}},
        {"class 2 from", 0.711, 5, {1, 1, 0}, {-0.005, 1.045}},
        {"class 2 below its end", 0.7445, 5, {1, 1, 0}, {-0.005, 1.045}},
        {"class 3 from", 0.746, 3, {2, 0, 0}, {-0.005, 0.895}},
        {"class 3 below its end", 0.8945, 3, {2, 0, 0}, {-0.005, 0.895}},
        {"class 4 from", 0.896, 4, {1, 1, 0}, {-0.005, 0.795}},
        {"class 4 below its end", 0.9945, 4, {1, 1, 0}, {-0.005, 0.795}},
        {"class 5 from", 0.996, 4, {1, 0, 1}, {-0.005, 0.595}},
        {"class 5 below its end", 1.1945, 4, {1, 0, 1}, {-0.005, 0.595}},
        {"class 6 from", 1.196, 3, {1, 1, 0}, {-0.005, 0.295}},
        {"class 6 below its end", 1.4945, 3, {1, 1, 0}, {-0.005, 0.295}},
        {"class 7 from", 1.496, 3, {1, 0, 1}, {-0.005, -0.005}},
        {"class 7 below its end", 1.7945, 3, {1, 0, 1}, {-0.005, -0.005}},
        {"below class 1", 0.5955, 1, {1, 0, 0}, {1.1995}},
        {"between classes 1 and 2", 0.71, 1, {1, 0, 0}, {1.085}},
        {"between classes 2 and 3", 0.745, 1, {1, 0, 0}, {1.05}},
        {"between classes 3 and 4", 0.895, 1, {1, 0, 0}, {0.9}},
        {"between classes 4 and 5", 0.995, 1, {1, 0, 0}, {0.8}},
        {"between classes 5 and 6", 1.195, 1, {1, 0, 0}, {0.6}},
        {"between classes 6 and 7", 1.495, 1, {1, 0, 0}, {0.3}},
        {"above class 7", 1.795, 1, {1, 0, 0}, {0.0}},
    };
    for (const ClassCase& c : cases) {
        SCOPED_TRACE(c.what);
        Stock stock;
        stock.Reset();
        SetLine2BoardLengths(stock);
        CutLine2Pieces(std::vector<double>(size_t(c.pieces), c.piece), stock);
        EXPECT_EQ((std::vector<int>{stock.GetCount(0), stock.GetCount(1), stock.GetCount(2)}), c.counts);
        const std::vector<double> offcuts = stock.offcuts.Values();
        ASSERT_EQ(offcuts.size(), c.offcuts.size());
        for (size_t i = 0; i < offcuts.size(); ++i) EXPECT_NEAR(offcuts[i], c.offcuts[i], 1e-9);
    }
}

}  // namespace

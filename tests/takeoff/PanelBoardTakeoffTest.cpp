// Fascia boards read back from the plan: laid in nominal lengths or cut at
// their joints on product line 1, cut into the shared board cutter with the
// floor boards on product line 2.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TakeoffTestSupport.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

class PanelBoardTakeoffTest : public TakeoffTest {
protected:
    // The floor-board and fascia-board passes of one run; without a floor
    // board the fascia pass books nothing.
    void Estimate(int run) {
        PrepareRun(run);
        ASSERT_EQ(m_hollvik.EstimateFloorBoards(), 0);
        ASSERT_EQ(m_hollvik.EstimatePanelBoards(), 0);
    }
    // The rows of the fascia pass on line 1 (the floor board's left out).
    Rows PanelRows() {
        Rows rows;
        for (const std::string& row : Bookings())
            if (!(row.rfind("1,", 0) == 0 && row.find(",101,") == 3)) rows.push_back(row);
        return rows;
    }
    void NewPlan(const DeckSet& set) {
        m_host.Host().Plan().Clear();
        g_deckset_history.clear();
        g_deck_history.clear();
        m_run = BeginRun(set);
        PlaceFloorBoard(Coord(-5, -5), Coord(-5, -4));
    }

    int m_run = 0;
};

struct NominalCase {
    double length;
    Rows rows;
};

TEST_F(PanelBoardTakeoffTest, Line1PanelsAcrossTheBoardsAreLaidInNominalLengths) {
    const NominalCase cases[] = {
        {1.5, {"1,1,210,1826=1"}},
        {1.82605, {"1,1,210,1826=1"}},  // a rest below 1.8261 is the last piece
        {1.8262, {"1,1,210,2626=1"}},
        {2.0, {"1,1,210,2626=1"}},
        {5.0, {"1,1,210,2626=2"}},
        {6.0, {"1,1,210,2626=1", "1,1,210,3626=1"}},
        {7.0, {"1,1,210,3626=2"}},
        {10.0, {"1,1,210,3626=3"}},
        {12.9, {"1,1,210,2626=1", "1,1,210,3626=3"}},
    };
    for (int direction : {BoardVertical, BoardHorizontal}) {
        for (const NominalCase& c : cases) {
            SCOPED_TRACE(std::to_string(c.length) +
                         (direction == BoardVertical ? " horizontal" : " vertical"));
            NewPlan(Settings(1, 1, direction));
            // Across the boards: horizontal under vertical boards and the other way round.
            Coord end = direction == BoardVertical ? Coord(c.length, 0) : Coord(0, c.length);
            PlaceStraightPanel(Coord(0, 0), end);
            Estimate(m_run);
            EXPECT_EQ(PanelRows(), c.rows);
        }
    }
}

TEST_F(PanelBoardTakeoffTest, Line1PanelsAlongTheBoardsAreCutAtTheirJoints) {
    for (int direction : {BoardVertical, BoardHorizontal}) {
        SCOPED_TRACE(direction);
        NewPlan(Settings(1, 1, direction));
        bool vertical = direction == BoardVertical;
        PlaceStraightPanel(Coord(0, 0), vertical ? Coord(0, 3.0) : Coord(3.0, 0));
        PlacePanelJoint(vertical ? Coord(0, 1.5) : Coord(1.5, 0),
                        vertical ? Coord(0.012, 1.5) : Coord(1.5, 0.012));
        Estimate(m_run);
        // 1.5 and 1.5: the offcut of the first (0.277) is too short for the
        // second; no allowance at joints.
        EXPECT_EQ(PanelRows(), Rows{"1,1,220,1782=2"});
    }
}

TEST_F(PanelBoardTakeoffTest, JointOfANeighbourOnTheEdgeExtensionDoesNotCut) {
    NewPlan(Settings(1, 1, BoardVertical));
    PlaceStraightPanel(Coord(0, 0), Coord(0, 3.0));
    PlaceStraightPanel(Coord(0, 3.0), Coord(0, 6.0));
    PlacePanelJoint(Coord(0, 4.5), Coord(0.012, 4.5));
    Estimate(m_run);
    // 3.0 whole (2682 and 882 for its rest) and 1.5 + 1.5: no piece beyond
    // the first panel's end.
    EXPECT_EQ(PanelRows(), (Rows{"1,1,220,882=1", "1,1,220,1782=2", "1,1,220,2682=1"}));
}

TEST_F(PanelBoardTakeoffTest, ObliquePanelIsCutAtItsJointsIntoNominalLengths) {
    NewPlan(Settings(1, 2, BoardVertical));
    double d = 3.0 / std::sqrt(2.0);
    PlaceStraightPanel(Coord(0, 0), Coord(d, d));
    Coord middle(d / 2, d / 2);
    PlacePanelJoint(middle, middle + Coord(-0.0085, 0.0085));
    Estimate(m_run);
    EXPECT_EQ(PanelRows(), Rows{"1,2,210,1826=2"});
}

TEST_F(PanelBoardTakeoffTest, PieceFromANominalOffcutTakesTwoJointFixings) {
    NewPlan(Settings(1, 1, BoardVertical));
    PlaceStraightPanel(Coord(0, 0), Coord(1.0, 0));
    PlaceStraightPanel(Coord(0, 1), Coord(0.5, 1));
    Estimate(m_run);
    EXPECT_EQ(PanelRows(), (Rows{"1,1,210,1826=1", "1,1,500,60=2"}));
}

TEST_F(PanelBoardTakeoffTest, ArcPanelIsBoughtByItsFrontRun) {
    NewPlan(Settings(1, 3, BoardVertical));
    // The first half of the outline measures 2 + 2 + 1 = 5.0 m.
    PlaceBoardObject({{0, 0}, {2, 0}, {4, 0}, {4, 1}, {2, 1}, {0, 1}}, PanelHeight());
    Estimate(m_run);
    EXPECT_EQ(PanelRows(), (Rows{"1,3,230,2000=1", "1,3,230,4000=1", "1,3,500,60=2"}));
    ASSERT_EQ(m_hollvik.m_in_panel.size(), 1u);
    EXPECT_EQ(m_hollvik.m_in_panel[0].outline.size(), 6u);
}

TEST_F(PanelBoardTakeoffTest, RunWithoutFloorBoardsBooksNothing) {
    for (int line : {1, 2}) {
        SCOPED_TRACE(line);
        m_host.Host().Plan().Clear();
        g_deckset_history.clear();
        g_deck_history.clear();
        int run = BeginRun(Settings(line, 1));
        PlaceStraightPanel(Coord(0, 0), Coord(2.0, 0));
        Estimate(run);
        EXPECT_EQ(Bookings(), Rows{});
        // Read back all the same, for the fixing counts.
        EXPECT_EQ(m_hollvik.m_in_panel.size(), 1u);
    }
}

TEST_F(PanelBoardTakeoffTest, PanelJointsAreLengthenedAndNotTestedForDirection) {
    NewPlan(Settings(1, 1, BoardVertical));
    PlaceStraightPanel(Coord(0, 0), Coord(0, 3.0));
    PlacePanelJoint(Coord(0, 1.5), Coord(0.012, 1.5));
    PlacePanelJoint(Coord(5, 5), Coord(6, 7));
    PlaceBoardJoint(Coord(0, 1.0), Coord(0.012, 1.0));
    Estimate(m_run);
    ASSERT_EQ(m_hollvik.m_in_panel_joint.size(), 2u);
    EXPECT_NEAR(m_hollvik.m_in_panel_joint[0].c1.x, -0.001, 1e-12);
    EXPECT_NEAR(m_hollvik.m_in_panel_joint[0].c2.x, 0.013, 1e-12);
}

TEST_F(PanelBoardTakeoffTest, Line2FloorAndFasciaBoardsShareTheCutter) {
    NewPlan(Settings(2, 2));
    // A 1.0 m board counts in its class and is cut as 1.2, leaving 0.595 of
    // a 1.8; the 0.5 m fascia board is cut from that offcut.
    m_host.Host().Plan().Clear();
    PlaceFloorBoard(Coord(0, 0), Coord(0, 1.0));
    PlaceStraightPanel(Coord(1, 0), Coord(1.5, 0), 0.036);
    Estimate(m_run);
    EXPECT_EQ(Bookings(), Rows{"2,2,101,1800=1"});
    EXPECT_EQ(g_board_stock.GetReused(), 1);
}

TEST_F(PanelBoardTakeoffTest, Line2BoardsAreBookedInGroupsAndSingly) {
    struct GroupCase {
        int floor_boards, panels;
        double length;
        Rows rows;
    };
    const GroupCase cases[] = {
        {5, 4, 1.8, {"2,1,101,1800=3", "2,1,106,1800=1"}},
        {4, 0, 3.0, {"2,1,104,3000=1"}},
        {3, 4, 3.0, {"2,1,101,3000=3", "2,1,104,3000=1"}},
        {2, 5, 3.6, {"2,1,101,3600=1", "2,1,103,3600=2"}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.floor_boards) + " + " + std::to_string(c.panels) + " of " +
                     std::to_string(c.length));
        m_host.Host().Plan().Clear();
        g_deckset_history.clear();
        g_deck_history.clear();
        int run = BeginRun(Settings(2, 1));
        for (int i = 0; i < c.floor_boards; ++i)
            PlaceFloorBoard(Coord(0.14 * i, 0), Coord(0.14 * i, c.length));
        for (int i = 0; i < c.panels; ++i)
            PlaceStraightPanel(Coord(0, -1 - 0.1 * i), Coord(c.length, -1 - 0.1 * i), 0.036);
        Estimate(run);
        EXPECT_EQ(Bookings(), c.rows);
    }
}

}  // namespace

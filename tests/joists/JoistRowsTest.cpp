// Joist rows of rectangular decks: the row rule by the extent across the
// rows, the row lines, their pieces and the rows carrying board joints.
#include "JoistTestSupport.h"

#include <algorithm>
#include <sstream>
#include <string>

namespace {

struct RowCase {
    int line;
    int board_direction;
    double extent;                // across the rows
    std::vector<double> depths;   // each row in from the top (right) side
    std::vector<int> joints;
};

std::string Describe(const RowCase& c) {
    std::ostringstream s;
    s << "line " << c.line << ", direction " << c.board_direction << ", extent " << c.extent;
    return s.str();
}

// A rectangle 4 m along the rows and `extent` across them, corner at the origin.
DeckArea MakeRowDeck(double extent, int board_direction) {
    if (board_direction == BoardVertical) {
        return MakeDeck({{0, 0}, {4, 0}, {4, extent}, {0, extent}});
    }
    return MakeDeck({{0, 0}, {extent, 0}, {extent, 4}, {0, 4}});
}

class JoistRowRuleTest : public JoistLayoutTest, public ::testing::WithParamInterface<RowCase> {};

TEST_P(JoistRowRuleTest, RowsStandWhereTheRuleSaysAndCarryTheJoints) {
    const RowCase& c = GetParam();
    SCOPED_TRACE(Describe(c));
    UseSettings(c.line, c.board_direction);
    DeckArea deck = MakeRowDeck(c.extent, c.board_direction);
    LayOutJoists(deck);

    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(c.depths.size(), rows.size());
    const bool along_x = c.board_direction == BoardVertical;
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        const double q = c.extent - c.depths[k];
        const JoistLine& row = rows[k];
        if (along_x) {
            EXPECT_COORD_NEAR(Coord(0, q), row.row_line.c1, 1e-9);
            EXPECT_COORD_NEAR(Coord(4, q), row.row_line.c2, 1e-9);
            EXPECT_COORD_NEAR(Coord(-0.5, q), row.line.c1, 1e-9);
            EXPECT_COORD_NEAR(Coord(4.5, q), row.line.c2, 1e-9);
        } else {
            EXPECT_COORD_NEAR(Coord(q, 4), row.row_line.c1, 1e-9);
            EXPECT_COORD_NEAR(Coord(q, 0), row.row_line.c2, 1e-9);
            EXPECT_COORD_NEAR(Coord(q, 4.5), row.line.c1, 1e-9);
            EXPECT_COORD_NEAR(Coord(q, -0.5), row.line.c2, 1e-9);
        }
        // One piece across the whole rectangle, running with the row line.
        ASSERT_EQ(1u, row.pieces.size());
        EXPECT_COORD_NEAR(row.row_line.c1, row.pieces[0].joist.c1, 1e-9);
        EXPECT_COORD_NEAR(row.row_line.c2, row.pieces[0].joist.c2, 1e-9);
    }
    EXPECT_EQ(c.joints, Layout().m_out_board_joint_index);
    // A rectangle leaves every joist to the rows.
    EXPECT_TRUE(Layout().m_out_oblique_joist.empty());
    EXPECT_TRUE(Layout().m_out_outline_joist.empty());
    EXPECT_TRUE(Layout().m_out_open_joist.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Extents, JoistRowRuleTest,
    ::testing::Values(
        // Equal division.
        RowCase{1, 0, 3.0, {0.15, 1.05, 1.95, 2.85}, {2}},
        RowCase{1, 1, 3.0, {0.15, 1.05, 1.95, 2.85}, {2}},
        // The span 2710 exceeds 3 x 900: four spaces of 677.5 raised to 680.
        RowCase{1, 0, 3.01, {0.145, 0.825, 1.505, 2.185, 2.865}, {3}},
        RowCase{1, 0, 1.2, {0.15, 1.05}, {}},
        // Just past the short limit: one space of 870.1 raised to 880.
        RowCase{1, 0, 1.1701, {0.14505, 1.02505}, {}},
        // A spacing of exactly 870 is not raised to 880.
        RowCase{1, 0, 2.04, {0.15, 1.02, 1.89}, {}},
        // Wide line-1 decks join the boards more often.
        RowCase{1, 0, 6.0, {0.13, 0.95, 1.77, 2.59, 3.41, 4.23, 5.05, 5.87}, {2, 4, 6}},
        RowCase{2, 0, 6.0, {0.12, 0.84, 1.56, 2.28, 3.0, 3.72, 4.44, 5.16, 5.88}, {4}},
        RowCase{2, 0, 1.029, {0.1495, 0.8795}, {}},
        // Two rows near the box sides.
        RowCase{1, 0, 1.17, {0.1, 1.07}, {}},
        RowCase{1, 0, 0.5, {0.05, 0.45}, {}},
        RowCase{1, 0, 0.19, {0.05, 0.14}, {}},
        RowCase{2, 0, 1.028, {0.1, 0.928}, {}},
        // Line 2 keeps 0.1 with rows along x, not across them.
        RowCase{2, 0, 0.4, {0.1, 0.3}, {}},
        RowCase{2, 1, 0.4, {0.05, 0.35}, {}},
        RowCase{1, 1, 0.4, {0.05, 0.35}, {}},
        // Too narrow for a row.
        RowCase{1, 0, 0.18, {}, {}}),
    // "Line1Direction0Extent3_01"
    [](const ::testing::TestParamInfo<RowCase>& info) {
        return "Line" + std::to_string(info.param.line) + "Direction" + std::to_string(info.param.board_direction) +
               "Extent" + NumberInTestName(info.param.extent);
    });

TEST_F(JoistLayoutTest, RaisedRowSpacingThatWouldOverrunTheDeckStepsBack) {
    // 31 spaces of 890.001 mm raised to 900 would need 27.9 m of a 27.89 m deck.
    DeckArea deck = MakeRowDeck(27.890031, BoardVertical);
    LayOutJoists(deck);
    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(32u, rows.size());
    EXPECT_NEAR(27.890031 - 0.1500155, rows.front().row_line.c1.y, 1e-9);
    EXPECT_NEAR(0.89, rows[0].row_line.c1.y - rows[1].row_line.c1.y, 1e-9);
    EXPECT_NEAR(0.1500155, rows.back().row_line.c1.y, 1e-9);
}

// Row pieces know what their ends run into: the building at x = 0 and the
// fascia boards, which stand a board and its gap beyond the piece's end.
TEST_F(JoistLayoutTest, PieceEndsSeeTheBuildingAndTheFasciaBeyondThem) {
    DeckArea deck = MakeDeck({{0, 0}, {5, 0}, {5, 2}, {2, 2}, {2, 4}, {0, 4}});
    AddFascia(deck, {0, 1, 2, 3, 4});
    deck.m_build_lines.push_back(Segment(Coord(0, 4), Coord(0, 0)));
    LayOutJoists(deck);

    // Fascia edges move in by 15 mm (horizontal) and 15.5 mm (vertical):
    // E = 3.97, five spaces of 740 mm, the first row 0.135 m down.
    const std::vector<double> expected_y = {3.85, 3.11, 2.37, 1.63, 0.89, 0.15};
    const std::vector<double> expected_end_x = {1.9845, 1.9845, 1.9845, 4.9845, 4.9845, 4.9845};
    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(expected_y.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE("row " + std::to_string(k));
        ASSERT_EQ(1u, rows[k].pieces.size());
        const Joist& piece = rows[k].pieces[0];
        EXPECT_COORD_NEAR(Coord(0, expected_y[k]), piece.joist.c1, 1e-9);
        EXPECT_COORD_NEAR(Coord(expected_end_x[k], expected_y[k]), piece.joist.c2, 1e-9);
        EXPECT_EQ(EndFlagBuilding | EndFlagOutline, piece.start_flags);
        EXPECT_EQ(EndFlagFascia | EndFlagOutline, piece.end_flags);
    }
    // The fifth row would leave a 3.095 m run: join over the fourth.
    EXPECT_EQ(std::vector<int>{3}, Layout().m_out_board_joint_index);
    ExpectJoistsWithinDeck(deck);
}

// Rows whose strip does not fit inside the deck are not stored; the board
// joints are then counted over the stored rows, so that each names a row
// and no floor-board run grows longer than the boards allow.
TEST_F(JoistLayoutTest, BoardJointsNameStoredRowsWhenOuterRowsFindNoPiece) {
    // Wood joists on line 2 are 162 mm wide; on a deck 11.551 m deep the
    // first and last rows lie 75.5 mm in from the box sides, so their
    // strips leave the outline.
    UseSettings(2, BoardVertical, JoistWood);
    const double extent = 11.551;
    DeckArea deck = MakeDeck({{0, 0}, {3, 0}, {3, extent}, {0, extent}});
    LayOutJoists(deck);

    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(14u, rows.size());
    EXPECT_NEAR(extent - 0.8355, rows.front().row_line.c1.y, 1e-9);
    EXPECT_EQ((std::vector<int>{3, 7, 11}), Layout().m_out_board_joint_index);

    double joined = 0.0;
    for (int index : Layout().m_out_board_joint_index) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(rows.size()));
        const double depth = extent - rows[index].row_line.c1.y;
        EXPECT_LE(depth - joined, 3.6) << "run ending over row " << index;
        joined = depth;
    }
    EXPECT_LE(extent - joined, 3.6);
}

}  // namespace

// The joists and pillars as the whole per-deck layout leaves them: an L on
// the building with fascia boards and an opening, on both product lines and
// in both board directions.
#include "JoistTestSupport.h"

#include <algorithm>
#include <string>

namespace {

// One run of the suite: the fixture takes a case, sets the product line and board direction, lays
// out the same deck in SetUp, and the test bodies then only read the results. Checks that depend
// on direction go through RowsAlongX, so one body serves rows along x and rows along y.
struct PipelineCase {
    const char* name;
    int line;
    int board_direction;
};

class DeckPipelineTest : public JoistLayoutTest, public ::testing::WithParamInterface<PipelineCase> {
protected:
    void SetUp() override {
        JoistLayoutTest::SetUp();
        UseSettings(GetParam().line, GetParam().board_direction);
        m_deck = MakeDeck({{0, 0}, {5, 0}, {5, 2.5}, {2.5, 2.5}, {2.5, 4.5}, {0, 4.5}});
        // Side 5, from (0, 4.5) back to (0, 0), gets no boards because it is the building line
        // added next.
        AddFascia(m_deck, {0, 1, 2, 3, 4});
        m_deck.m_build_lines.push_back(Segment(Coord(0, 4.5), Coord(0, 0)));
        // The opening spans 0.8 to 1.6 on both axes, so rows of either direction can meet it. Its
        // points run clockwise, against the counter-clockwise outline.
        m_deck.m_open_points = {{0.8, 0.8}, {0.8, 1.6}, {1.6, 1.6}, {1.6, 0.8}};
        // A fatal failure here keeps the test body from running on a half-finished layout.
        ASSERT_EQ(0, Layout().LayoutDeck(m_deck));
    }
    bool RowsAlongX() const { return GetParam().board_direction == BoardVertical; }
    DeckArea m_deck;
};

TEST_P(DeckPipelineTest, JoistsStayInsideTheDeckAndOutOfTheOpening) {
    // Without rows the loops behind the next checks would have nothing to test.
    ASSERT_FALSE(Layout().m_out_joist_lines.empty());
    ExpectJoistsWithinDeck(m_deck);
    ExpectPillarsOnTheirJoists();
    // Some row runs through the opening and is cut in two there.
    const auto cut = std::count_if(Layout().m_out_joist_lines.begin(), Layout().m_out_joist_lines.end(),
                                   [](const JoistLine& row) { return row.pieces.size() == 2; });
    EXPECT_GE(cut, 1);
}

TEST_P(DeckPipelineTest, BoardJointsKeepEveryRunWithinTheBoards) {
    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    Coord min;
    Coord max;
    ASSERT_TRUE(GetBoundBox(min, max, Layout().m_offset_points));
    const double top = RowsAlongX() ? max.y : max.x;
    const double extent = RowsAlongX() ? max.y - min.y : max.x - min.x;
    const double max_run = GetParam().line == 1 ? 2.682 : 3.6;
    double joined = 0.0;
    for (int index : Layout().m_out_board_joint_index) {
        ASSERT_GE(index, 0);
        ASSERT_LT(index, static_cast<int>(rows.size()));
        // Depth is measured from the top or right edge, where the rows begin. With joints at
        // depths 2.0 and 4.0, the runs checked are 2.0, 2.0 and, below the loop, the rest of the
        // extent.
        const double depth = top - (RowsAlongX() ? rows[index].row_line.c1.y : rows[index].row_line.c1.x);
        EXPECT_LE(depth - joined, max_run);
        joined = depth;
    }
    // The run after the last joint. With no joints, joined is still 0 and the whole extent must
    // fit one run.
    EXPECT_LE(extent - joined, max_run);
}

TEST_P(DeckPipelineTest, EveryPieceEndHasAPillarNearIt) {
    for (const JoistLine& row : Layout().m_out_joist_lines) {
        for (const Joist& piece : row.pieces) {
            ASSERT_FALSE(piece.pillars.empty());
            for (const Coord& end : {piece.joist.c1, piece.joist.c2}) {
                double nearest = 1e9;
                for (const Coord& p : piece.pillars) nearest = std::min(nearest, (p - end).GetLength());
                // A piece with a single pillar passes only if it is at most 0.6 m long, since that
                // pillar must serve both ends.
                EXPECT_LE(nearest, 0.3);
            }
            // Neighbouring pillars stand no farther apart than the standard pitch.
            std::vector<double> along;
            for (const Coord& p : piece.pillars) along.push_back((p - piece.joist.c1).GetLength());
            // Sorted so that neighbours in the list are neighbours on the joist, whatever order
            // the pillars were stored in.
            std::sort(along.begin(), along.end());
            for (size_t k = 1; k < along.size(); ++k) EXPECT_LE(along[k] - along[k - 1], 1.66);
        }
    }
}

TEST_P(DeckPipelineTest, PillarLinesCrossAllRowsAtThePillarsOfOneRow) {
    const std::vector<Segment>& lines = Layout().m_out_pillar_ex;
    ASSERT_FALSE(lines.empty());
    double hi = -1e9;
    double lo = 1e9;
    for (const JoistLine& row : Layout().m_out_joist_lines) {
        const double q = RowsAlongX() ? row.row_line.c1.y : row.row_line.c1.x;
        hi = std::max(hi, q);
        lo = std::min(lo, q);
    }
    for (const Segment& line : lines) {
        EXPECT_NEAR(hi, RowsAlongX() ? line.c1.y : line.c1.x, 1e-9);
        EXPECT_NEAR(lo, RowsAlongX() ? line.c2.y : line.c2.x, 1e-9);
        // Zero tolerance: both ends must share exactly the same coordinate, which makes the line
        // square to the rows.
        EXPECT_NEAR(RowsAlongX() ? line.c1.x : line.c1.y, RowsAlongX() ? line.c2.x : line.c2.y, 0.0);
    }
}

// The case name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Settings, DeckPipelineTest,
                         ::testing::Values(PipelineCase{"Line1RowsAlongX", 1, BoardVertical},
                                           PipelineCase{"Line1RowsAlongY", 1, BoardHorizontal},
                                           PipelineCase{"Line2RowsAlongX", 2, BoardVertical},
                                           PipelineCase{"Line2RowsAlongY", 2, BoardHorizontal}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

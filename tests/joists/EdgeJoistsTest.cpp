// Joists along outline and opening edges that no row comes near, and row
// pieces around an opening.
#include "JoistTestSupport.h"

#include <string>

namespace {

// An L whose building side is x = 0 and whose other edges carry fascia
// boards; the inner edge at y = 2 lies 0.355 m above the nearest row.
TEST_F(JoistLayoutTest, InnerEdgeFarFromTheRowsGetsAnOutlineJoist) {
    DeckArea deck = MakeDeck({{0, 0}, {5, 0}, {5, 2}, {2, 2}, {2, 4}, {0, 4}});
    AddFascia(deck, {0, 1, 2, 3, 4});
    deck.m_build_lines.push_back(Segment(Coord(0, 4), Coord(0, 0)));
    LayOutJoistsAndPillars(deck);

    // The offset edge runs from x = 4.9845 to 1.9845 at y = 1.985; the
    // joist lies 85 mm to its left, inside the deck.
    ASSERT_EQ(1u, Layout().m_out_outline_joist.size());
    const Joist& joist = Layout().m_out_outline_joist[0];
    EXPECT_COORD_NEAR(Coord(4.9845, 1.9), joist.joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(1.9845, 1.9), joist.joist.c2, 1e-9);
    // Its start runs into the east fascia board a board and gap away.
    EXPECT_EQ(EndFlagFascia | EndFlagOutline, joist.start_flags);
    EXPECT_EQ(0, joist.end_flags);
    // A 3 m joist under equal division: two spaces of 1.35 m.
    ASSERT_EQ(3u, joist.pillars.size());
    EXPECT_COORD_NEAR(Coord(4.8345, 1.9), joist.pillars[0], 1e-9);
    EXPECT_COORD_NEAR(Coord(3.4845, 1.9), joist.pillars[1], 1e-9);
    EXPECT_COORD_NEAR(Coord(2.1345, 1.9), joist.pillars[2], 1e-9);

    EXPECT_TRUE(Layout().m_out_open_joist.empty());
    EXPECT_TRUE(Layout().m_out_oblique_joist.empty());
    ExpectJoistsWithinDeck(deck);
    ExpectPillarsOnTheirJoists();
}

// A tab between two rows: its edges along the rows lie beyond the ends of
// every piece, so no piece covers them and they get no joist.
TEST_F(JoistLayoutTest, EdgeNoPieceCoversGetsNoOutlineJoist) {
    DeckArea deck = MakeDeck({{0, 0}, {5, 0}, {5, 1.2}, {6, 1.2}, {6, 1.5}, {5, 1.5}, {5, 3}, {0, 3}});
    LayOutJoists(deck);
    ASSERT_EQ(4u, Layout().m_out_joist_lines.size());
    EXPECT_TRUE(Layout().m_out_outline_joist.empty());
}

// An outline joist along a fascia line keeps, beyond its 85 mm, the gap a
// row end keeps from a fascia board: 3.5 mm with rows along x, 3 mm with
// rows along y, none on line 2.
struct FasciaGapCase {
    const char* name;
    int line;
    int board_direction;
    double fascia_side;  // where the joist along the fascia line stands
    double plain_side;   // where the joist along the other edge stands
};

class OutlineJoistFasciaTest : public JoistLayoutTest,
                               public ::testing::WithParamInterface<FasciaGapCase> {};

TEST_P(OutlineJoistFasciaTest, JoistAlongAFasciaLineKeepsItsGap) {
    const FasciaGapCase& c = GetParam();
    UseSettings(c.line, c.board_direction);
    const bool along_x = c.board_direction == BoardVertical;
    DeckArea deck;
    Layout().m_offset_points = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    Layout().m_offset_rindex = {-1, -1, -1, -1};
    // One row through the middle, far from both edges along the rows; the
    // fascia line lies on the first of them.
    JoistLine row;
    Joist piece;
    piece.joist = along_x ? Segment(Coord(0, 2), Coord(4, 2)) : Segment(Coord(2, 4), Coord(2, 0));
    row.pieces.push_back(piece);
    Layout().m_out_joist_lines.push_back(row);
    deck.m_panel_lines.push_back(along_x ? Segment(Coord(0, 0), Coord(4, 0))
                                         : Segment(Coord(4, 0), Coord(4, 4)));
    Layout().AddOutlineJoists(deck);

    ASSERT_EQ(2u, Layout().m_out_outline_joist.size());
    const Segment& fascia = Layout().m_out_outline_joist[0].joist;
    const Segment& plain = Layout().m_out_outline_joist[1].joist;
    EXPECT_NEAR(c.fascia_side, along_x ? fascia.c1.y : fascia.c1.x, 1e-12);
    EXPECT_NEAR(c.fascia_side, along_x ? fascia.c2.y : fascia.c2.x, 1e-12);
    EXPECT_NEAR(c.plain_side, along_x ? plain.c1.y : plain.c1.x, 1e-12);
    EXPECT_NEAR(c.plain_side, along_x ? plain.c2.y : plain.c2.x, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, OutlineJoistFasciaTest,
    ::testing::Values(FasciaGapCase{"Line1RowsAlongX", 1, BoardVertical, 0.0885, 3.915},
                      FasciaGapCase{"Line1RowsAlongY", 1, BoardHorizontal, 3.912, 0.085},
                      FasciaGapCase{"Line2RowsAlongX", 2, BoardVertical, 0.064, 3.936}),
    [](const auto& info) { return std::string(info.param.name); });

// The top row lies at y = 0 exactly, so that an edge's distance from it is
// its y exactly: the thresholds of the two edge kinds can be told apart.
struct NearRowCase {
    const char* name;
    bool opening;    // an opening edge, else an outline edge
    double edge_y;   // below the top row
    size_t joists;
};

class NearRowThresholdTest : public JoistLayoutTest,
                             public ::testing::WithParamInterface<NearRowCase> {};

TEST_P(NearRowThresholdTest, EdgeGetsAJoistOnlyBeyondItsThreshold) {
    const NearRowCase& c = GetParam();
    DeckArea deck;
    if (c.opening) {
        deck = MakeDeck({{0, -2.85}, {5, -2.85}, {5, 0.15}, {0, 0.15}});
        // Its lower edge lies 0.15 m above the second row: no joist there.
        deck.m_open_points = {{1, -0.75}, {1, c.edge_y}, {2, c.edge_y}, {2, -0.75}};
    } else {
        // A wide top part over a narrow leg; the top row runs across the
        // wide part only, over the inner edge.
        deck = MakeDeck({{0, -2.85}, {2, -2.85}, {2, c.edge_y}, {5, c.edge_y}, {5, 0.15}, {0, 0.15}});
    }
    // The outline as its own offset, exactly: the offset's crossings could
    // move the box by a rounding step.
    Layout().m_offset_points = deck.m_shape_points;
    Layout().m_offset_rindex.assign(deck.m_shape_points.size(), -1);
    ASSERT_EQ(0, Layout().GenerateJoist(deck));
    ASSERT_FALSE(Layout().m_out_joist_lines.empty());
    const Joist& top = Layout().m_out_joist_lines[0].pieces.at(0);
    ASSERT_EQ(0.0, top.joist.c1.y);
    ASSERT_EQ(0.0, top.joist.c2.y);

    const std::vector<Joist>& found =
        c.opening ? Layout().m_out_open_joist : Layout().m_out_outline_joist;
    EXPECT_EQ(c.joists, found.size());
    EXPECT_TRUE((c.opening ? Layout().m_out_outline_joist : Layout().m_out_open_joist).empty());
    if (c.joists == 1) {
        EXPECT_NEAR(c.edge_y + 0.085, found[0].joist.c1.y, 1e-12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Distances, NearRowThresholdTest,
    ::testing::Values(NearRowCase{"OutlineAt0_1501", false, -0.1501, 0},
                      NearRowCase{"OutlineAt0_1502", false, -0.1502, 1},
                      NearRowCase{"OutlineAt0_15", false, -0.15, 0},
                      NearRowCase{"OpeningAt0_1501", true, -0.1501, 1},
                      NearRowCase{"OpeningAt0_15", true, -0.15, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class OpeningDeckTest : public JoistLayoutTest {
protected:
    void SetUp() override {
        JoistLayoutTest::SetUp();
        m_deck = MakeDeck({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
        m_deck.m_open_points = {{1.5, 0.8}, {1.5, 1.6}, {2.5, 1.6}, {2.5, 0.8}};
        LayOutJoistsAndPillars(m_deck);
    }
    DeckArea m_deck;
};

TEST_F(OpeningDeckTest, RowThroughTheOpeningIsCutIntoTwoPieces) {
    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(4u, rows.size());
    const JoistLine& row = rows[2];
    ASSERT_EQ(2u, row.pieces.size());
    EXPECT_COORD_NEAR(Coord(0, 1.05), row.pieces[0].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(1.5, 1.05), row.pieces[0].joist.c2, 1e-9);
    EXPECT_COORD_NEAR(Coord(2.5, 1.05), row.pieces[1].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(4, 1.05), row.pieces[1].joist.c2, 1e-9);
    EXPECT_EQ(EndFlagOutline, row.pieces[0].start_flags);
    EXPECT_EQ(EndFlagOpening, row.pieces[0].end_flags);
    EXPECT_EQ(EndFlagOpening, row.pieces[1].start_flags);
    EXPECT_EQ(EndFlagOutline, row.pieces[1].end_flags);
    for (const JoistLine& other : rows) {
        if (&other != &row) {
            EXPECT_EQ(1u, other.pieces.size());
        }
    }
}

TEST_F(OpeningDeckTest, OpeningEdgesAlongTheRowsGetJoistsOutsideTheOpening) {
    const std::vector<Joist>& joists = Layout().m_out_open_joist;
    ASSERT_EQ(2u, joists.size());
    EXPECT_COORD_NEAR(Coord(1.5, 1.685), joists[0].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(2.5, 1.685), joists[0].joist.c2, 1e-9);
    EXPECT_COORD_NEAR(Coord(2.5, 0.715), joists[1].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(1.5, 0.715), joists[1].joist.c2, 1e-9);
    // 1 m joists get the two-pillar rule under equal division.
    ASSERT_EQ(2u, joists[0].pillars.size());
    EXPECT_COORD_NEAR(Coord(1.6, 1.685), joists[0].pillars[0], 1e-9);
    EXPECT_COORD_NEAR(Coord(2.4, 1.685), joists[0].pillars[1], 1e-9);
    EXPECT_TRUE(Layout().m_out_outline_joist.empty());
}

TEST_F(OpeningDeckTest, PiecesBesideTheOpeningCarryTheRowPositionsOnThem) {
    // The 4 m row line: three spaces of 1.24 m from 0.14 m in.
    const JoistLine& row = Layout().m_out_joist_lines[2];
    ASSERT_EQ(2u, row.pieces[0].pillars.size());
    EXPECT_COORD_NEAR(Coord(0.14, 1.05), row.pieces[0].pillars[0], 1e-9);
    EXPECT_COORD_NEAR(Coord(1.38, 1.05), row.pieces[0].pillars[1], 1e-9);
    ASSERT_EQ(2u, row.pieces[1].pillars.size());
    EXPECT_COORD_NEAR(Coord(2.62, 1.05), row.pieces[1].pillars[0], 1e-9);
    EXPECT_COORD_NEAR(Coord(3.86, 1.05), row.pieces[1].pillars[1], 1e-9);
    ExpectJoistsWithinDeck(m_deck);
    ExpectPillarsOnTheirJoists();
}

}  // namespace

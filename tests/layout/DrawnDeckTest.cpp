// The first layout stages on a deck drawn in the stand-in host and read
// back by the sketch reader, as the estimation runs them.
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "layout/EndFlags.h"
#include "support/TestHost.h"

namespace {

class DrawnDeckTest : public LayoutTest {
protected:
    void SetUp() override {
        LayoutTest::SetUp();
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
    }

    hollvik_test::TestHost m_host;
};

TEST_F(DrawnDeckTest, RectangleWithFasciaBuildingLineAndOpening) {
    // A 3.000 m deck, fascia on the east edge drawn against the outline, the
    // building along the north, an opening drawn counter-clockwise.
    ASSERT_TRUE(
        m_host.Run("draw polyline pen 4  0 0  3 0  3 2  0 2  close\n"
                   "draw polyline pen 2  3 2  3 0\n"
                   "draw polyline pen 1  0 2  3 2\n"
                   "draw hatch pens 8 8 14  1.045 0.5  1.65 0.5  1.65 1.5  1.045 1.5\n"))
        << m_host.Error();
    ASSERT_EQ(m_hollvik.ReadDeckOutlines(), 0);
    ASSERT_EQ(m_hollvik.m_decks.size(), 1u);
    DeckArea& deck = m_hollvik.m_decks[0];

    ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
    EXPECT_EQ(m_host.Messages(),
              std::vector<std::string>{"端数の床板幅が生じるため、デッキ外形サイズを自動調整します"});
    const std::vector<Coord> adjusted = {Coord(0, 0), Coord(3.0105, 0), Coord(3.0105, 2), Coord(0, 2)};
    ASSERT_EQ(deck.m_shape_points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(deck.m_shape_points[i], adjusted[i])) << deck.m_shape_points[i];
    ASSERT_EQ(deck.m_panel_lines.size(), 1u);
    EXPECT_TRUE(Near(deck.m_panel_lines[0], Segment(Coord(3.0105, 0), Coord(3.0105, 2))));
    ASSERT_EQ(deck.m_build_lines.size(), 1u);
    EXPECT_TRUE(Near(deck.m_build_lines[0], Segment(Coord(3.0105, 2), Coord(0, 2))));
    // The opening, clockwise as read, on the board grid.
    const std::vector<Coord> opening = {Coord(0.995, 0.5), Coord(0.995, 1.5), Coord(1.6, 1.5),
                                        Coord(1.6, 0.5)};
    ASSERT_EQ(deck.m_open_points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near(deck.m_open_points[i], opening[i])) << deck.m_open_points[i];

    ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
    const std::vector<Coord> offset = {Coord(2.995, 0), Coord(2.995, 2), Coord(0, 2), Coord(0, 0)};
    ASSERT_EQ(m_hollvik.m_offset_points.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_TRUE(Near(m_hollvik.m_offset_points[i], offset[i])) << m_hollvik.m_offset_points[i];
    }
    ASSERT_EQ(m_hollvik.CollectSlantEdges(deck), 0);
    EXPECT_TRUE(deck.m_slant_lines.empty());

    ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    ExpectBoardsCoverDeck(m_hollvik.m_out_board, m_hollvik.m_offset_points, deck.m_open_points, true, 0.195,
                          0.005);
    for (const Board& b : m_hollvik.m_out_board) {
        EXPECT_EQ(b.start_flags, EndFlagBuilding | EndFlagOutline) << b.line;
        EXPECT_EQ(b.end_flags, EndFlagOutline) << b.line;
    }
    EXPECT_EQ(m_host.Messages().size(), 1u);
}

}  // namespace

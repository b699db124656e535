// Floor-board strips, the end-flag words and their packing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "LayoutTestSupport.h"
#include "layout/EndFlags.h"

namespace {

// The tests set m_offset_points by hand to try LayoutBoards alone, or call RunToBoards so that the
// offset comes from the stages before it.
class FloorBoardsTest : public LayoutTest {
protected:
    // The stages before the boards, as the deck pipeline runs them.
    void RunToBoards(DeckArea& deck) {
        // The order matters: AdjustPanels may still change the outline, and OffsetOutline fills
        // the m_offset_points that the last two stages read. A failed ASSERT leaves this helper,
        // so no later stage runs on half-made data.
        ASSERT_EQ(m_hollvik.AdjustPanels(deck), 0);
        ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
        ASSERT_EQ(m_hollvik.CollectSlantEdges(deck), 0);
        ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    }
};

TEST_F(FloorBoardsTest, StripsAcrossXFromTheLeftOfTheBox) {
    // Offset box 1.05 m wide: strips at 0.0975 + 0.2 k for k = 0 ... 5, the
    // last one cut at the box's right side.
    DeckArea deck = MakeDeck(Rect(-0.0155, -0.015, 1.0655, 2.015));
    m_hollvik.m_offset_points = Rect(0, 0, 1.05, 2);
    ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    const std::vector<Board>& boards = m_hollvik.m_out_board;
    ASSERT_EQ(boards.size(), 6u);
    for (size_t k = 0; k < boards.size(); ++k) {
        SCOPED_TRACE(k);
        // Half a 0.195 m board, then one pitch of board plus 0.005 m gap per strip.
        const double x = 0.0975 + 0.2 * k;
        // Strip lines run from the top down. The last one, at x = 1.0975, lies outside the box
        // although its board, from 1.0 to 1.05, is inside.
        EXPECT_TRUE(Near(boards[k].line, Segment(Coord(x, 2), Coord(x, 0))));
        Coord min;
        Coord max;
        GetBox(boards[k].outline, min, max);
        EXPECT_TRUE(Near(min, Coord(x - 0.0975, 0)));
        EXPECT_TRUE(Near(max, Coord(std::min(x + 0.0975, 1.05), 2)));
        // The area is compared with its sign, so the outline must be a full rectangle and also run
        // counter-clockwise.
        EXPECT_NEAR(Area(boards[k].outline), (max.x - min.x) * 2, 1e-9);
        EXPECT_EQ(boards[k].start_closed, 0);
        EXPECT_EQ(boards[k].end_closed, 0);
    }
}

TEST_F(FloorBoardsTest, StripsAcrossYFromTheTopOfTheBox) {
    // Direction 1 turns the strips to run along x, counted from the top down.
    UseSettings(1, 1);
    DeckArea deck = MakeDeck(Rect(-0.0155, -0.015, 1.0655, 2.015));
    m_hollvik.m_offset_points = Rect(0, 0, 1.05, 2);
    ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    const std::vector<Board>& boards = m_hollvik.m_out_board;
    ASSERT_EQ(boards.size(), 10u);
    EXPECT_TRUE(Near(boards[0].line, Segment(Coord(0, 2 - 0.0975), Coord(1.05, 2 - 0.0975))));
    // 9 * 0.2 + 0.0975 = 1.8975, so the lowest board covers y from 0.005 to 0.2 and only a gap is
    // left below it.
    EXPECT_TRUE(Near(boards[9].line, Segment(Coord(0, 2 - 1.8975), Coord(1.05, 2 - 1.8975))));
    ExpectBoardsCoverDeck(boards, m_hollvik.m_offset_points, {}, false, 0.195, 0.005);
}

TEST_F(FloorBoardsTest, DeckNarrowerThanABoardGetsOneStrip) {
    DeckArea deck = MakeDeck(Rect(0, 0, 0.15, 1));
    m_hollvik.m_offset_points = Rect(0, 0, 0.15, 1);
    ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    ASSERT_EQ(m_hollvik.m_out_board.size(), 1u);
    // The strip would reach from 0 to 0.195 and is cut at 0.15; times the length of 1 m that gives
    // 0.15.
    EXPECT_NEAR(Area(m_hollvik.m_out_board[0].outline), 0.15, 1e-9);
}

TEST_F(FloorBoardsTest, StripAcrossTheOpeningGivesTwoBoardsOfOneLine) {
    DeckArea deck = MakeDeck(Rect(0, 0, 1.05, 2));
    // Clockwise, the way the sketch reader hands openings over.
    deck.m_open_points = {Coord(0.3, 0.8), Coord(0.3, 1.2), Coord(0.7, 1.2), Coord(0.7, 0.8)};
    m_hollvik.m_offset_points = Rect(0, 0, 1.05, 2);
    ASSERT_EQ(m_hollvik.LayoutBoards(deck), 0);
    std::vector<const Board*> third;
    for (const Board& b : m_hollvik.m_out_board) {
        // The strip with k = 2: 0.0975 + 2 * 0.2 = 0.4975. It covers x from 0.4 to 0.595, wholly
        // within the opening's width, so the opening cuts it right through.
        if (std::fabs(b.line.c1.x - 0.4975) < 1e-9) third.push_back(&b);
    }
    ASSERT_EQ(third.size(), 2u);
    // Both pieces keep the line of the whole strip, and so its flags; just their outlines differ.
    EXPECT_TRUE(Near(third[0]->line, third[1]->line));
    EXPECT_EQ(third[0]->start_flags, third[1]->start_flags);
    EXPECT_EQ(third[0]->end_flags, third[1]->end_flags);
    // The opening takes 0.4 m out of the 2 m strip, which leaves 1.6 m for the two pieces
    // together.
    EXPECT_NEAR(std::fabs(Area(third[0]->outline)) + std::fabs(Area(third[1]->outline)), 0.195 * 1.6, 1e-9);
    ExpectBoardsCoverDeck(m_hollvik.m_out_board, m_hollvik.m_offset_points, deck.m_open_points, true, 0.195,
                          0.005);
}

TEST_F(FloorBoardsTest, BoardsOfDrawnDecksCoverTheirOffsetOutline) {
    struct Case {
        const char* name;
        int deck_line;
        int board_direction;
        std::vector<Coord> outline;
        std::vector<Coord> opening;
    };
    const std::vector<Coord> l_shape = {Coord(0, 0),   Coord(3, 0),   Coord(3, 1),
                                        Coord(1.5, 1), Coord(1.5, 2), Coord(0, 2)};
    const std::vector<Coord> opening = {Coord(1.045, 0.5), Coord(1.045, 1.5), Coord(1.65, 1.5),
                                        Coord(1.65, 0.5)};
    const std::vector<Case> cases = {
        {"rectangle", 1, 0, Rect(0, 0, 3, 2), {}},
        {"rectangle, boards across y", 1, 1, Rect(0, 0, 3, 2), {}},
        {"L shape", 1, 0, l_shape, {}},
        {"L shape, line 2 across y", 2, 1, l_shape, {}},
        {"deck with an opening", 1, 0, Rect(0, 0, 2.995, 2), opening},
        {"deck with an opening, line 2", 2, 0, Rect(0, 0, 2.995, 2), opening},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are global and have to be in place before the stages run.
        UseSettings(c.deck_line, c.board_direction);
        // One Hollvik object serves all the cases, so the boards of the case before must not be
        // counted in this one.
        m_hollvik.m_out_board.clear();
        DeckArea deck = MakeDeck(c.outline);
        deck.m_open_points = c.opening;
        AddFasciaOnEveryEdge(deck);
        RunToBoards(deck);
        // Written out here rather than taken from the settings, so that a wrong width in them
        // shows up.
        const double width = c.deck_line == 1 ? 0.195 : 0.136;
        // The opening is read from the deck, not from the case, because AdjustPanels may have
        // moved it: in the drawn deck test its side at x = 1.045 ends up at 0.995.
        ExpectBoardsCoverDeck(m_hollvik.m_out_board, m_hollvik.m_offset_points, deck.m_open_points,
                              c.board_direction == 0, width, 0.005);
    }
}

TEST_F(FloorBoardsTest, StripEndsAtTheBuildingAndAtFasciaCarryTheirFlags) {
    // Fascia on the south, east and west edges; the building along the
    // north edge, where the boards run up to the drawn outline.
    DeckArea deck = MakeDeck(Rect(0, 0, 2.995, 2));
    AddFasciaOnEveryEdge(deck);
    // Edge 2 is the north one. The lines and their arc indices are parallel lists, so both lose
    // the same entry.
    deck.m_panel_lines.erase(deck.m_panel_lines.begin() + 2);
    deck.m_panel_rindex.erase(deck.m_panel_rindex.begin() + 2);
    deck.m_build_lines = {Segment(Coord(0, 2), Coord(2.995, 2))};
    RunToBoards(deck);
    // With a pitch of 0.2 m, an offset width between 2.8 and 3.0 m takes fifteen strips, the last
    // one perhaps cut.
    ASSERT_EQ(m_hollvik.m_out_board.size(), 15u);
    for (const Board& b : m_hollvik.m_out_board) {
        SCOPED_TRACE(testing::Message() << b.line);
        EXPECT_NEAR(b.line.c1.y, 2.0, 1e-12);
        EXPECT_NEAR(b.line.c2.y, 0.015, 1e-12);
        // c1 is the upper end, so the start word belongs to the building side.
        EXPECT_EQ(b.start_flags, EndFlagBuilding | EndFlagOutline);
        // This end stops 0.015 m inside the south edge and reports the outline alone; the table in
        // EachEndTellsWhatItTouches gets EndFlagFascia for ends lying on a fascia line.
        EXPECT_EQ(b.end_flags, EndFlagOutline);
    }
}

TEST_F(FloorBoardsTest, EmptyOffsetOutlineLaysNothing) {
    DeckArea deck = MakeDeck(Rect(0, 0, 1, 1));
    // The deck has an outline, but the boards are laid in m_offset_points, which is still empty in
    // a fresh object.
    EXPECT_EQ(m_hollvik.LayoutBoards(deck), -1);
    EXPECT_TRUE(m_hollvik.m_out_board.empty());
}

TEST_F(FloorBoardsTest, BoardGapThatLeavesNoPitchLaysNothing) {
    // A gap of minus one board width would put every strip on the first.
    UseSettings(1, 0, -195);
    DeckArea deck = MakeDeck(Rect(0, 0, 1, 1));
    m_hollvik.m_offset_points = Rect(0, 0, 1, 1);
    // The offset box is valid here, so the refusal comes from the pitch alone: 195 mm of board
    // minus 195 mm of gap is 0.
    EXPECT_EQ(m_hollvik.LayoutBoards(deck), -1);
    EXPECT_TRUE(m_hollvik.m_out_board.empty());
}

TEST(EndFlagsTest, EachEndTellsWhatItTouches) {
    DeckArea deck = MakeDeck(Rect(0, 0, 4, 3));
    deck.m_panel_lines = {Segment(Coord(0, 3), Coord(0, 0)), Segment(Coord(4, 0), Coord(4, 3))};
    deck.m_build_lines = {Segment(Coord(0, 3), Coord(4, 3))};
    deck.m_open_points = {Coord(1.5, 1.5), Coord(1.5, 2.5), Coord(2.5, 2.5), Coord(2.5, 1.5)};
    // This edge passes through (3.4, 0.6), where the slant case ends.
    deck.m_slant_lines = {Segment(Coord(3, 0.2), Coord(3.8, 1.0))};
    struct Case {
        const char* name;
        Segment line;
        int start;
        int end;
    };
    // An end 0.1 m short of the building line still counts and one 0.3 m short does not, so the
    // reach lies between the two. The line along x = 4 ends 0.1 m below the corner (4, 3), where
    // the building line itself ends, and that meeting is not counted.
    const std::vector<Case> cases = {
        {"top end 0.1 m below the building line", Segment(Coord(1, 2.9), Coord(1, 0.5)),
         EndFlagBuilding | EndFlagOutline, 0},
        {"reversed", Segment(Coord(1, 0.5), Coord(1, 2.9)), 0, EndFlagBuilding | EndFlagOutline},
        {"both ends on fascia lines, outline crossed near each", Segment(Coord(0, 1), Coord(4, 1)),
         EndFlagFascia | EndFlagOutline, EndFlagFascia | EndFlagOutline},
        {"end on the opening", Segment(Coord(3.5, 2), Coord(2.5, 2)), 0, EndFlagOpening},
        {"end on a slanted edge", Segment(Coord(3.4, 2), Coord(3.4, 0.6)), 0, EndFlagSlant},
        {"crossings at the other lines' ends do not count", Segment(Coord(4, 2.9), Coord(4, 1)),
         EndFlagFascia, EndFlagFascia},
        {"crossing beyond the extension does not count", Segment(Coord(1, 2.7), Coord(1, 0.5)), 0, 0},
        {"zero-length line", Segment(Coord(1, 1), Coord(1, 1)), 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects -1, so a word that GetEndFlags leaves unwritten fails the comparison.
        int flags[2] = {-1, -1};
        Hollvik::GetEndFlags(c.line, flags, deck);
        EXPECT_EQ(flags[0], c.start);
        EXPECT_EQ(flags[1], c.end);
    }
}

TEST(EndFlagsTest, PackedFlagsSplitBackIntoBothWords) {
    struct Case {
        int start;
        int end;
        int packed;
    };
    // The start word fills the low 16 bits and the end word the high ones: 0x7F shifted up by 16,
    // joined with 0x3F, is 0x7F003F.
    for (const Case& c :
         {Case{0, 0, 0}, Case{0x23, 0, 0x23}, Case{0, 0x40, 0x400000}, Case{0x3F, 0x7F, 0x7F003F}}) {
        const int packed = Hollvik::PackFlags(c.start, c.end);
        EXPECT_EQ(packed, c.packed);
        EXPECT_EQ(packed & 0xFFFF, c.start);
        EXPECT_EQ((packed >> 16) & 0xFFFF, c.end);
    }
}

}  // namespace

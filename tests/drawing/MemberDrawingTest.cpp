// The members of a drawn deck: joists, pillars, floor boards and fascia
// boards as objects with their values, the order of the rows, the end-flag
// bits the drawing adds, and the floor-board joint lines.
#include <algorithm>
#include <cmath>
#include <set>

#include "DrawingTestSupport.h"

namespace {

// Checks what drawing a deck leaves in the host. Each test fills the layout result (`m_out_*`
// lists) by hand, calls `Draw()` once and reads the outcome back through `Joists()`, `Pillars()`,
// `Boards()` and, for the floor-board joints, `Lines(100)`. `Draw()` also rewrites
// `m_out_joist_lines` in place, sorted by position, and the values in `m_out_board_joint_index`
// are positions in that sorted list, not in the order the rows were pushed. The joint tests hang
// together through this: the sorted rows and the joint indices give the cut positions, the columns
// alternate between two sets of them, and only over-length boards are cut.
constexpr double kPi = 3.14159265358979323846;

// Five rows at y = 5, 4, 3, 2, 1, listed from the top as the joist layout
// lists them, one piece each with two pillars.
void AddFiveRows(Hollvik& h, double w) {
    // After the sort the order is reversed: index 0 is y = 1, index 1 is y = 2 and index 4 is y =
    // 5. The joint indices in the tests count that way.
    for (double y : {5.0, 4.0, 3.0, 2.0, 1.0}) {
        JoistLine row = MakeRowAtY(y, 0, w, {{0.1, w - 0.1}});
        row.pieces[0].pillars = {Coord(0.25, y), Coord(w - 0.25, y)};
        h.m_out_joist_lines.push_back(row);
    }
}

// Finds joint lines by the middle of their x range, so a line clipped on one side only is not
// found under its board's centre. Equal y values are kept, and the sort makes the result
// independent of the drawing order. Callers compare with exact equality, which works because a
// joint takes its row's y unchanged.
std::vector<double> JointYs(const std::vector<PlanLine>& lines, double x) {
    std::vector<double> ys;
    for (const PlanLine& l : lines)
        if (std::fabs((l.segment.c1.x + l.segment.c2.x) / 2 - x) < 1e-9) ys.push_back(l.segment.c1.y);
    std::sort(ys.begin(), ys.end());
    return ys;
}

TEST_F(DrawingTest, ObjectsOfEveryMemberWithTheirValues) {
    UseRectangle(2.0, 3.0);
    // Settings are in millimetres, drawn values in metres: 500 becomes the level 0.5, and 320
    // becomes the pillar length 0.32.
    g_deckset.surface_level = 500;
    g_deckset.pillar_size = 320;
    // Two pieces in one row, with a gap from 0.9 to 1.1, become two separate joist elements in
    // piece order.
    JoistLine row = MakeRowAtY(1.5, 0, 2.0, {{0.1, 0.9}, {1.1, 1.9}});
    row.pieces[0].start_flags = EndFlagOutline;
    row.pieces[0].end_flags = EndFlagOpening;
    row.pieces[0].pillars = {Coord(0.2, 1.5), Coord(0.8, 1.5)};
    row.pieces[1].pillars = {Coord(1.2, 1.5)};
    m_hollvik.m_out_joist_lines.push_back(row);
    // 2.5 m stays below the 2.6821 m beyond which a line-1 board gets the over-length bit; a
    // longer board would add that bit to the building flag expected below.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.0975, 2.5, 0.0));
    m_hollvik.m_out_board[0].start_flags = EndFlagBuilding;
    Board panel;
    panel.line = Segment(Coord(0, 0), Coord(2, 0));
    panel.outline = {Coord(0, 0), Coord(2, 0), Coord(2, 0.012), Coord(0, 0.012)};
    panel.end_flags = EndFlagFascia;
    m_hollvik.m_out_panel.push_back(panel);

    EXPECT_EQ(Draw(), 0);

    // Joist: 2 pen, line type 25, below the boards, as high as the joist.
    ASSERT_EQ(Joists().size(), 2u);
    const planhost::PlanElement& joist = *Joists()[0];
    // The joist hangs under the floor: surface level 0.5 less the 0.050 board height gives 0.45.
    EXPECT_DOUBLE_EQ(joist.record.object.level, 0.5 - 0.050);
    EXPECT_DOUBLE_EQ(Number(joist, "ZZYZX"), 0.084);
    EXPECT_EQ(Number(joist, "pen_color"), 2);
    EXPECT_EQ(Number(joist, "ltype"), 25);
    EXPECT_EQ(joist.record.head.head_byte, 10);
    // The start flags and the end flags share one number, start first, so swapping the ends would
    // fail here.
    EXPECT_EQ(Flags(joist), Packed(EndFlagOutline, EndFlagOpening));
    EXPECT_EQ(Number(joist, "dsno"), 0);
    // The rectangle: both sides of the centre line, half the joist wide.
    const std::vector<Coord> corners = Coords(joist);
    ASSERT_EQ(corners.size(), 4u);
    // The joist is 0.076 wide, so its sides lie at 1.5 + 0.038 and 1.5 - 0.038. Corners 0 and 1
    // are the two at the start of the piece, and corner 2 is at its far end; later tests rely on
    // this order to find a joist's centre line and length.
    const std::vector<Coord> expected = {Coord(0.1, 1.538), Coord(0.1, 1.462), Coord(0.9, 1.462),
                                         Coord(0.9, 1.538)};
    for (size_t i = 0; i < 4; ++i) EXPECT_TRUE(Near(corners[i], expected[i])) << corners[i];

    // Floor board and fascia board: one part, told apart by their height.
    ASSERT_EQ(Boards().size(), 2u);
    const planhost::PlanElement& board = *Boards()[0];
    EXPECT_DOUBLE_EQ(board.record.object.level, 0.5);
    EXPECT_DOUBLE_EQ(Number(board, "ZZYZX"), 0.050);
    EXPECT_EQ(Number(board, "pen_color"), 3);
    EXPECT_EQ(Number(board, "ltype"), 1);
    EXPECT_EQ(Flags(board), Packed(EndFlagBuilding, 0));
    EXPECT_EQ(board.record.head.head_byte, 10);
    // Floor boards are drawn before fascia boards, so index 1 is the panel.
    const planhost::PlanElement& fascia = *Boards()[1];
    EXPECT_DOUBLE_EQ(fascia.record.object.level, 0.5);
    EXPECT_DOUBLE_EQ(Number(fascia, "ZZYZX"), 0.145);
    EXPECT_EQ(Flags(fascia), Packed(0, EndFlagFascia));
    EXPECT_EQ(Coords(fascia).size(), 4u);

    // Pillars stand at their positions, as long as the pillar size.
    ASSERT_EQ(Pillars().size(), 3u);
    const planhost::PlanElement& pillar = *Pillars()[0];
    EXPECT_TRUE(Near(Coord(pillar.record.object.pos.x, pillar.record.object.pos.y), Coord(0.2, 1.5)));
    EXPECT_DOUBLE_EQ(Number(pillar, "ZZYZX"), 0.32);
    EXPECT_EQ(Number(pillar, "pen_color"), 1);
    EXPECT_EQ(Flags(pillar), 0);
    EXPECT_EQ(pillar.record.head.head_byte, 10);
}

TEST_F(DrawingTest, ObjectCountsByPart) {
    UseRectangle(3.0, 3.0);
    // Two build lines, matched by the two objects counted for them below.
    m_deck.m_build_lines = {Segment(Coord(3, 3), Coord(0, 3)), Segment(Coord(0, 3), Coord(0, 0))};
    JoistLine row = MakeRowAtY(1.0, 0, 3.0, {{0.1, 1.4}, {1.6, 2.9}});
    row.pieces[0].pillars = {Coord(0.2, 1), Coord(1.3, 1)};
    row.pieces[1].pillars = {Coord(1.7, 1), Coord(2.8, 1)};
    // A piece marked not to be built: neither its joist nor its pillars.
    row.pieces[1].start_flags = EndFlagNotPlaced;
    m_hollvik.m_out_joist_lines.push_back(row);
    // Extra joists are always built, whatever their flags.
    m_hollvik.m_out_oblique_joist.push_back(MakeJoist(Coord(0.1, 2), Coord(1, 2.9), {Coord(0.2, 2.1)}));
    m_hollvik.m_out_outline_joist.push_back(MakeJoist(Coord(0.1, 0.1), Coord(2.9, 0.1), {Coord(1, 0.1)}));
    // The same flag that drops a row piece has no effect on this joist: it and its pillar are
    // still in the counts.
    m_hollvik.m_out_outline_joist.back().start_flags = EndFlagNotPlaced;
    m_hollvik.m_out_open_joist.push_back(
        MakeJoist(Coord(1, 1.5), Coord(2, 1.5), {Coord(1.1, 1.5), Coord(1.9, 1.5)}));
    // Boards repeat every 0.2 m (0.195 wide plus a 0.005 gap), so a width of 3.0 takes 15 of them.
    LayBoards(3.0, 3.0, 0.0);
    Board panel;
    panel.line = Segment(Coord(0, 0), Coord(3, 0));
    panel.outline = {Coord(0, 0), Coord(3, 0), Coord(3, 0.012), Coord(0, 0.012)};
    m_hollvik.m_out_panel.push_back(panel);
    g_deckset.deck_base = DeckBaseSlab;

    EXPECT_EQ(Draw(), 0);
    // One placed row piece, then one joist each from the oblique, outline and opening lists.
    EXPECT_EQ(Joists().size(), 1u + 3u);
    // The four terms follow the same order: row piece, oblique, outline, opening. The unplaced
    // piece would have added two more.
    EXPECT_EQ(Pillars().size(), 2u + 1u + 1u + 2u);
    EXPECT_EQ(Boards().size(), 15u + 1u);
    EXPECT_EQ(Objects("躯体表記").size(), 2u);
    EXPECT_EQ(Objects("Hollvikスラブ").size(), 1u);
    EXPECT_EQ(m_host.Count(API_ELEM_TEXT), 1);
    EXPECT_EQ(Objects("Hollvik拾出").size(), 0u);
}

// The angle is that of the joist from its first point to its second, in radians.
TEST_F(DrawingTest, PillarsTurnWithTheirJoist) {
    UseRectangle(3.0, 3.0);
    JoistLine row = MakeRowAtY(1.0, 0, 3.0, {{0.1, 2.9}});
    row.pieces[0].pillars = {Coord(0.5, 1)};
    m_hollvik.m_out_joist_lines.push_back(row);
    // Runs 1.0 in x and 1.0 in y, hence 45 degrees.
    m_hollvik.m_out_oblique_joist.push_back(MakeJoist(Coord(0.1, 2), Coord(1.1, 3), {Coord(0.5, 2.4)}));
    // Runs downward, from y = 2.5 to 1.5, so the angle is minus 90 degrees. Direction counts, not
    // just slope: reversing the ends would give plus 90.
    m_hollvik.m_out_open_joist.push_back(MakeJoist(Coord(2, 2.5), Coord(2, 1.5), {Coord(2, 2)}));
    EXPECT_EQ(Draw(), 0);
    ASSERT_EQ(Pillars().size(), 3u);
    EXPECT_NEAR(Number(*Pillars()[0], "RAD"), 0.0, 1e-12);
    EXPECT_NEAR(Number(*Pillars()[1], "RAD"), kPi / 4, 1e-12);
    EXPECT_NEAR(Number(*Pillars()[2], "RAD"), -kPi / 2, 1e-12);
}

TEST_F(DrawingTest, RowsRunFromTheBottomAndALaterRowWithTheSameStartReplacesTheEarlier) {
    UseRectangle(3.0, 4.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(3.0, 0, 3.0, {{0.1, 2.9}}));
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(2.0, 0, 3.0, {{0.1, 2.9}}));
    // Same start point as the row before it but different pieces, so the drawing shows which of
    // the two survived.
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(2.0, 0, 3.0, {{0.1, 1.2}, {1.8, 2.9}}));
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(1.0, 0, 3.0, {{0.1, 2.9}}));
    EXPECT_EQ(Draw(), 0);

    // Read after `Draw()`, which has sorted the list and dropped the duplicate: four rows went in,
    // three remain.
    const std::vector<JoistLine>& rows = m_hollvik.m_out_joist_lines;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].row_line.c1.y, 1.0);
    EXPECT_DOUBLE_EQ(rows[1].row_line.c1.y, 2.0);
    EXPECT_DOUBLE_EQ(rows[2].row_line.c1.y, 3.0);
    EXPECT_EQ(rows[1].pieces.size(), 2u);
    // Only the later row at y = 2 is drawn: two pieces there, none full length.
    ASSERT_EQ(Joists().size(), 4u);
    int at_two = 0;
    for (const planhost::PlanElement* j : Joists()) {
        const std::vector<Coord> c = Coords(*j);
        // Corner 0 lies half a joist width, 0.038, above the centre line, so this picks the joists
        // of the row at y = 2.
        if (std::fabs(c[0].y - 2.0 - 0.038) < 1e-9) {
            ++at_two;
            // The surviving pieces are 1.1 long (0.1 to 1.2 and 1.8 to 2.9); the replaced one was
            // 2.8.
            EXPECT_LT(std::fabs(c[2].x - c[0].x), 1.2);
        }
    }
    EXPECT_EQ(at_two, 2);
}

TEST_F(DrawingTest, RowsAlongYRunFromTheLeft) {
    UseSettings(1, BoardHorizontal);
    UseRectangle(4.0, 3.0);
    // Neither ascending nor descending, so the expected order can only come from sorting.
    for (double x : {3.0, 1.0, 2.0}) {
        JoistLine row;
        // The full line overshoots the rectangle by 0.5 at both ends, while `row_line` stops at
        // its edges.
        row.line = Segment(Coord(x, 3.5), Coord(x, -0.5));
        row.row_line = Segment(Coord(x, 3), Coord(x, 0));
        row.pieces.push_back(MakeJoist(Coord(x, 2.9), Coord(x, 0.1)));
        m_hollvik.m_out_joist_lines.push_back(row);
    }
    EXPECT_EQ(Draw(), 0);
    const std::vector<JoistLine>& rows = m_hollvik.m_out_joist_lines;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_DOUBLE_EQ(rows[0].row_line.c1.x, 1.0);
    EXPECT_DOUBLE_EQ(rows[1].row_line.c1.x, 2.0);
    EXPECT_DOUBLE_EQ(rows[2].row_line.c1.x, 3.0);
}

TEST_F(DrawingTest, JointIndexCountsRowsFromTheBottomAndMarksTheirPieces) {
    UseRectangle(1.0, 6.0);
    AddFiveRows(m_hollvik, 1.0);
    // Set on the row at y = 5 before sorting; finding it there afterwards shows that the flags
    // move with their piece.
    m_hollvik.m_out_joist_lines[0].pieces[0].start_flags = EndFlagOutline;
    // Index 1 means y = 2 once sorted; in the order pushed it would have been y = 4. With no
    // boards laid, the under-joint bit must come from the index alone.
    m_hollvik.m_out_board_joint_index = {1};
    EXPECT_EQ(Draw(), 0);

    ASSERT_EQ(Joists().size(), 5u);
    for (const planhost::PlanElement* j : Joists()) {
        // The mean of the two start corners is the centre line: (2.038 + 1.962) / 2 = 2.
        const double y = (Coords(*j)[0].y + Coords(*j)[1].y) / 2;
        if (std::fabs(y - 2.0) < 1e-9) {
            EXPECT_EQ(Flags(*j), Packed(EndFlagUnderJoint, EndFlagUnderJoint)) << y;
        } else if (std::fabs(y - 5.0) < 1e-9) {
            EXPECT_EQ(Flags(*j), Packed(EndFlagOutline, 0)) << y;
        } else {
            // This includes y = 4, where odd columns would be cut: only rows named in the index
            // list are marked.
            EXPECT_EQ(Flags(*j), 0) << y;
        }
    }
}

TEST_F(DrawingTest, LongBoardsAreMarkedAndCutAtTheStaggeredRows) {
    UseRectangle(1.0, 6.0);
    AddFiveRows(m_hollvik, 1.0);
    m_hollvik.m_out_board_joint_index = {1};
    LayBoards(1.0, 6.0, 0.0);
    ASSERT_EQ(m_hollvik.m_out_board.size(), 5u);
    EXPECT_EQ(Draw(), 0);

    // Even columns at row 1 (y = 2), odd ones at row n - 1 - 1 (y = 4).
    const std::vector<PlanLine> lines = Lines(100);
    ASSERT_EQ(lines.size(), 5u);
    for (const PlanLine& l : lines) {
        EXPECT_EQ(l.line_type, 1);
        EXPECT_EQ(l.head_byte, 11u);
        // A joint spans one board's width, not the 0.005 gap beside it.
        EXPECT_NEAR(l.segment.GetLength(), 0.195, 1e-9);
        EXPECT_DOUBLE_EQ(l.segment.c1.y, l.segment.c2.y);
    }
    for (int c = 0; c < 5; ++c) {
        const double x = 0.0975 + 0.2 * c;
        EXPECT_EQ(JointYs(lines, x), std::vector<double>{c % 2 == 0 ? 2.0 : 4.0}) << "column " << c;
    }
    for (const planhost::PlanElement* b : Boards()) {
        EXPECT_EQ(Flags(*b), Packed(EndFlagOverLength, EndFlagOverLength));
    }
}

TEST_F(DrawingTest, StandardPatternCutsEveryColumnAtTheSameRows) {
    UseRectangle(1.0, 6.0);
    AddFiveRows(m_hollvik, 1.0);
    m_hollvik.m_out_board_joint_index = {1};
    // Replaces the staggered pattern, so odd columns stay at y = 2 instead of moving to y = 4.
    g_deckset.joint_pattern = JointStandard;
    LayBoards(1.0, 6.0, 0.0);
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanLine> lines = Lines(100);
    for (int c = 0; c < 5; ++c) EXPECT_EQ(JointYs(lines, 0.0975 + 0.2 * c), std::vector<double>{2.0}) << c;
}

struct SymmetricCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the suite and made of
    // letters and digits.
    const char* name;
    int line;
    std::vector<double> rows;  // bottom up
    // Indices into `rows`, counted from 0 at the bottom.
    std::vector<int> joints;
    std::vector<double> even;  // joint rows of the even columns
    std::vector<double> odd;   // of the odd columns
};

class SymmetricJointTest : public DrawingTest, public ::testing::WithParamInterface<SymmetricCase> {};

TEST_P(SymmetricJointTest, StaggeredSetTakesTheRowBelowEachJointAndOneNearTheTop) {
    const SymmetricCase& c = GetParam();
    UseSettings(c.line, BoardVertical);
    UseRectangle(0.4, 8.0);
    // Walks the rows backwards so that they are pushed from the top down, as `AddFiveRows` does.
    for (auto y = c.rows.rbegin(); y != c.rows.rend(); ++y)
        m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(*y, 0, 0.4, {{0.1, 0.3}}));
    m_hollvik.m_out_board_joint_index = c.joints;
    // Taken from the current settings because the case chooses the line; the specification is in
    // millimetres.
    const double width = g_deckset.board_spec->width / 1000;
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(width / 2, 8.0, 0.0, width));
    // The second column, 5 mm clear of the first, so it is the odd one. At a width of 0.195 its
    // centre is 0.2975.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(width * 1.5 + 0.005, 8.0, 0.0, width));
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanLine> lines = Lines(100);
    EXPECT_EQ(JointYs(lines, width / 2), c.even);
    EXPECT_EQ(JointYs(lines, width * 1.5 + 0.005), c.odd);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SymmetricJointTest,
    ::testing::Values(SymmetricCase{"Line1", 1, {1, 2, 3, 4, 5}, {1, 3}, {2, 4}, {1, 3, 4}},
                      // The row before the last lies more than 2.0821 m from the set's
                      // last row: line 1 takes the row before it instead.
                      SymmetricCase{
                          "Line1FarLastRow", 1, {1, 2, 3, 3.5, 6, 7}, {2, 3}, {3, 3.5}, {2, 3, 3.5}},
                      SymmetricCase{"Line2FarLastRow", 2, {1, 2, 3, 3.5, 6, 7}, {2, 3}, {3, 3.5}, {2, 3, 6}},
                      // Exactly the reach keeps the row before the last; a little more
                      // moves one row further in.
                      SymmetricCase{
                          "Line1LastRowAtTheReach", 1, {0.5, 1, 3.0821, 4}, {1, 2}, {1, 3.0821}, {0.5, 1, 3.0821}},
                      SymmetricCase{
                          "Line1LastRowBeyondTheReach", 1, {0.5, 1, 3.0822, 4}, {1, 2}, {1, 3.0822}, {0.5, 1, 1}},
                      // A joint on the bottom row has no row below it.
                      SymmetricCase{"JointOnTheOnlyRow", 1, {3}, {0}, {3}, {}},
                      SymmetricCase{"JointOnTheBottomOfTwo", 1, {3, 6}, {0, 1}, {3, 6}, {3, 3}}),
    [](const ::testing::TestParamInfo<SymmetricCase>& info) { return std::string(info.param.name); });

// A strip split in two (as round an opening) is one column: the strip after
// it is even again.
TEST_F(DrawingTest, BoardsOfOneStripFormOneColumn) {
    UseRectangle(0.6, 6.0);
    AddFiveRows(m_hollvik, 0.6);
    m_hollvik.m_out_board_joint_index = {1};
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.0975, 6.0, 0.0));
    // The upper part of the strip, 2.8 m long and so over-length, reaches from 3.2 to 6 and
    // contains the odd row at y = 4.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.2975, 6.0, 3.2));
    // Less than a millimetre across still joins the column.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.2984, 2.8, 0.0));
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.4975, 6.0, 0.0));
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanLine> lines = Lines(100);
    EXPECT_EQ(JointYs(lines, 0.0975), std::vector<double>{2.0});
    EXPECT_EQ(JointYs(lines, 0.2975), std::vector<double>{4.0});
    // This lower part is over-length too, but ends at 2.8, short of its column's row at y = 4. Had
    // it begun a column of its own, it would be even and cut at y = 2, and the board after it
    // would move to y = 4.
    EXPECT_TRUE(JointYs(lines, 0.2984).empty());
    EXPECT_EQ(JointYs(lines, 0.4975), std::vector<double>{2.0});
}

TEST_F(DrawingTest, JointIndicesBeyondTheRowsAreIgnored) {
    UseRectangle(0.4, 6.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(3.0, 0, 0.4, {{0.1, 0.3}}));
    // With one row only index 0 exists; these lie on either side of the valid range.
    m_hollvik.m_out_board_joint_index = {-1, 4};
    // Long enough to be cut, so the missing lines are due to the indices and not to the board's
    // length.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.0975, 6.0, 0.0));
    EXPECT_EQ(Draw(), 0);
    EXPECT_TRUE(Lines(100).empty());
    ASSERT_EQ(Joists().size(), 1u);
    EXPECT_EQ(Flags(*Joists()[0]), 0);
}

struct LengthCase {
    const char* name;
    int line;
    double length;
    // Marking and cutting go together here: a marked board has the bit at both ends and exactly
    // one joint.
    bool marked;
};

class BoardLengthTest : public DrawingTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(BoardLengthTest, OnlyBoardsLongerThanTheLongestStockAreMarkedAndCut) {
    const LengthCase& c = GetParam();
    UseSettings(c.line, BoardVertical);
    UseRectangle(1.0, 5.0);
    // y = 1.2 lies inside the shortest board tested, so whether a joint appears depends on the
    // length alone.
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(1.2, 0, 1.0, {{0.1, 0.9}}));
    m_hollvik.m_out_board_joint_index = {0};
    const double width = g_deckset.board_spec->width / 1000;
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(width / 2, c.length, 0.0, width));
    EXPECT_EQ(Draw(), 0);
    ASSERT_EQ(Boards().size(), 1u);
    const int bit = c.marked ? EndFlagOverLength : 0;
    EXPECT_EQ(Flags(*Boards()[0]), Packed(bit, bit));
    EXPECT_EQ(Lines(100).size(), c.marked ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Lengths, BoardLengthTest,
                         ::testing::Values(LengthCase{"Line1AtLongest", 1, 2.6821, false},
                                           LengthCase{"Line1Longer", 1, 2.6822, true},
                                           LengthCase{"Line2AtLongest", 2, 3.6001, false},
                                           LengthCase{"Line2Longer", 2, 3.6002, true},
                                           LengthCase{"Line2Line1Length", 2, 3.0, false}),
                         [](const ::testing::TestParamInfo<LengthCase>& info) {
                             return std::string(info.param.name);
                         });

// The over-length mark depends on the board's length only; having nowhere to cut does not remove
// it.
TEST_F(DrawingTest, NoJointRowsLeaveLongBoardsMarkedButUncut) {
    UseRectangle(1.0, 6.0);
    AddFiveRows(m_hollvik, 1.0);
    LayBoards(1.0, 6.0, 0.0);
    EXPECT_EQ(Draw(), 0);
    EXPECT_TRUE(Lines(100).empty());
    for (const planhost::PlanElement* b : Boards())
        EXPECT_EQ(Flags(*b), Packed(EndFlagOverLength, EndFlagOverLength));
}

TEST_F(DrawingTest, ARowOutsideTheBoardCutsNothing) {
    UseRectangle(1.0, 8.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(7.0, 0, 1.0, {{0.1, 0.9}}));
    m_hollvik.m_out_board_joint_index = {0};
    // Ends at y = 5, two metres short of the row, yet is over-length and keeps its marks.
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.0975, 5.0, 0.0));
    EXPECT_EQ(Draw(), 0);
    EXPECT_TRUE(Lines(100).empty());
    EXPECT_EQ(Flags(*Boards()[0]), Packed(EndFlagOverLength, EndFlagOverLength));
}

TEST_F(DrawingTest, JointLinesAreClippedToTheOffsetOutlineAndTheOpening) {
    UseRectangle(1.0, 6.0);
    m_hollvik.m_out_joist_lines.push_back(MakeRowAtY(2.0, 0, 1.0, {{0.1, 0.9}}));
    m_hollvik.m_out_board_joint_index = {0};
    m_hollvik.m_out_board.push_back(MakeBoardAlongY(0.0975, 6.0, 0.0));
    // The offset outline is narrower than the board, and an opening lies
    // across the joint row.
    m_hollvik.m_offset_points = {Coord(0.05, 0), Coord(0.17, 0), Coord(0.17, 6), Coord(0.05, 6)};
    // The joint would run from 0 to 0.195. The outline trims it to 0.05 to 0.17, and the opening
    // takes out 0.09 to 0.12, leaving two pieces.
    m_deck.m_open_points = {Coord(0.09, 1.5), Coord(0.09, 2.5), Coord(0.12, 2.5), Coord(0.12, 1.5)};
    EXPECT_EQ(Draw(), 0);

    std::vector<std::pair<double, double>> spans;
    for (const PlanLine& l : Lines(100)) {
        EXPECT_DOUBLE_EQ(l.segment.c1.y, 2.0);
        // Ordered by x because the direction in which a joint is drawn is not part of what is
        // checked.
        spans.emplace_back(std::min(l.segment.c1.x, l.segment.c2.x),
                           std::max(l.segment.c1.x, l.segment.c2.x));
    }
    std::sort(spans.begin(), spans.end());
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_NEAR(spans[0].first, 0.05, 1e-9);
    EXPECT_NEAR(spans[0].second, 0.09, 1e-9);
    EXPECT_NEAR(spans[1].first, 0.12, 1e-9);
    EXPECT_NEAR(spans[1].second, 0.17, 1e-9);
}

TEST_F(DrawingTest, BoardsAlongXAreCutAcrossAtTheRowsX) {
    UseSettings(1, BoardHorizontal);
    UseRectangle(6.0, 0.4);
    for (double x : {4.0, 2.0}) {
        JoistLine row;
        row.line = Segment(Coord(x, 0.9), Coord(x, -0.5));
        row.row_line = Segment(Coord(x, 0.4), Coord(x, 0));
        row.pieces.push_back(MakeJoist(Coord(x, 0.3), Coord(x, 0.1)));
        m_hollvik.m_out_joist_lines.push_back(row);
    }
    // After sorting by x, index 0 is the row at x = 2, although x = 4 was pushed first.
    m_hollvik.m_out_board_joint_index = {0};
    Board board;
    board.line = Segment(Coord(0, 0.3025), Coord(6, 0.3025));
    // From y = 0.205 to 0.4, which is the 0.195 expected as the joint's length.
    board.outline = {Coord(0, 0.205), Coord(6, 0.205), Coord(6, 0.4), Coord(0, 0.4)};
    m_hollvik.m_out_board.push_back(board);
    EXPECT_EQ(Draw(), 0);
    const std::vector<PlanLine> lines = Lines(100);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_DOUBLE_EQ(lines[0].segment.c1.x, 2.0);
    EXPECT_DOUBLE_EQ(lines[0].segment.c2.x, 2.0);
    EXPECT_NEAR(std::fabs(lines[0].segment.c2.y - lines[0].segment.c1.y), 0.195, 1e-9);
}

TEST_F(DrawingTest, BoardsOf800PointsOrMoreAreNotPlaced) {
    UseRectangle(1.0, 1.0);
    // One count on each side of the limit and the limit itself. The two boards left out do not
    // make `Draw()` fail.
    for (size_t n : {799u, 800u, 801u}) {
        Board board;
        board.line = Segment(Coord(0.0975, 1), Coord(0.0975, 0));
        // A rectangle with its top edge split into many points.
        for (size_t i = 0; i + 3 < n; ++i) board.outline.emplace_back(0.195 * i / (n - 4), 1.0);
        // The loop has added n - 3 points, so these three bring the outline to exactly n.
        board.outline.emplace_back(0.195, 1.0);
        board.outline.emplace_back(0.195, 0.0);
        board.outline.emplace_back(0.0, 0.0);
        ASSERT_EQ(board.outline.size(), n);
        m_hollvik.m_out_board.push_back(board);
    }
    EXPECT_EQ(Draw(), 0);
    ASSERT_EQ(Boards().size(), 1u);
    EXPECT_EQ(Number(*Boards()[0], "num_coords"), 799);
    EXPECT_EQ(Coords(*Boards()[0]).size(), 799u);
}

}  // namespace

// The pillar lines follow the row with the longest piece; of two rows whose
// longest pieces are equally long, the first.
#include "JoistTestSupport.h"

namespace {

JoistLine MakeRow(double y, double row_length, double from, double to) {
    JoistLine row;
    row.row_line = Segment(Coord(0, y), Coord(row_length, y));
    row.line = Segment(Coord(-0.5, y), Coord(row_length + 0.5, y));
    Joist piece;
    piece.joist = Segment(Coord(from, y), Coord(to, y));
    row.pieces.push_back(piece);
    return row;
}

TEST_F(JoistLayoutTest, EquallyLongPiecesLeaveThePillarLinesToTheFirstRow) {
    g_deckset.pillar_layout = PillarFixedPitch;
    g_deckset.pillar_pitch = 1650;
    // Both pieces are 8 m long; their pillars differ because their row
    // lines start at different distances from them.
    Layout().m_out_joist_lines.push_back(MakeRow(1, 8, 0, 8));
    Layout().m_out_joist_lines.push_back(MakeRow(0, 9, 0.5, 8.5));
    RunPillars();

    const std::vector<double> xs = {0.15, 1.8, 3.45, 5.1, 6.75, 7.85};
    const std::vector<Segment>& lines = Layout().m_out_pillar_ex;
    ASSERT_EQ(xs.size(), lines.size());
    for (size_t k = 0; k < xs.size(); ++k) {
        EXPECT_COORD_NEAR(Coord(xs[k], 1), lines[k].c1, 1e-9);
        EXPECT_COORD_NEAR(Coord(xs[k], 0), lines[k].c2, 1e-9);
    }
    // The second row's own pillars: its positions on the piece, and one for
    // the wide gap at its start.
    const std::vector<Coord>& second = Layout().m_out_joist_lines[1].pieces[0].pillars;
    const std::vector<double> second_xs = {1.8, 3.45, 5.1, 6.75, 8.4, 0.65};
    ASSERT_EQ(second_xs.size(), second.size());
    for (size_t k = 0; k < second_xs.size(); ++k) EXPECT_COORD_NEAR(Coord(second_xs[k], 0), second[k], 1e-9);
}

}  // namespace

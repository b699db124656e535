// Pillar layout: row positions by fixed pitch and by equal division, short
// pieces, gaps at piece ends, extra joists and the pillar lines.
#include "JoistTestSupport.h"

#include <string>

namespace {

struct PillarRuleSetting {
    int line;
    int layout;  // PillarEven or PillarFixedPitch
    int pitch;   // the fixed pitch in millimetres
};

void UsePillarRule(const PillarRuleSetting& rule) {
    g_deckset = MakeDeckSettings(rule.line, BoardVertical);
    g_deckset.pillar_layout = rule.layout;
    g_deckset.pillar_pitch = rule.pitch;
}

// One row along x at y = 1 whose row line runs from x = 0 to `length`.
JoistLine MakeRow(double length, const std::vector<std::pair<double, double>>& pieces) {
    JoistLine row;
    row.row_line = Segment(Coord(0, 1), Coord(length, 1));
    row.line = Segment(Coord(-0.5, 1), Coord(length + 0.5, 1));
    for (const auto& p : pieces) {
        Joist piece;
        piece.joist = Segment(Coord(p.first, 1), Coord(p.second, 1));
        row.pieces.push_back(piece);
    }
    return row;
}

std::vector<double> PillarXs(const Joist& joist) {
    std::vector<double> xs;
    for (const Coord& p : joist.pillars) xs.push_back(p.x);
    return xs;
}

void ExpectXs(const std::vector<double>& expected, const Joist& joist) {
    const std::vector<double> actual = PillarXs(joist);
    ASSERT_EQ(expected.size(), actual.size()) << ::testing::PrintToString(actual);
    for (size_t k = 0; k < expected.size(); ++k) EXPECT_NEAR(expected[k], actual[k], 1e-9) << k;
}

struct RowPositionCase {
    const char* name;
    PillarRuleSetting rule;
    double length;
    std::vector<double> xs;  // pillars of one piece along the whole row line
};

class RowPositionTest : public JoistLayoutTest,
                        public ::testing::WithParamInterface<RowPositionCase> {};

TEST_P(RowPositionTest, PieceAlongTheWholeRowCarriesTheRowPositions) {
    const RowPositionCase& c = GetParam();
    UsePillarRule(c.rule);
    Layout().m_out_joist_lines.push_back(MakeRow(c.length, {{0, c.length}}));
    RunPillars();
    ExpectXs(c.xs, Layout().m_out_joist_lines[0].pieces[0]);
    ExpectPillarsOnTheirJoists();
}

INSTANTIATE_TEST_SUITE_P(
    Rules, RowPositionTest,
    ::testing::Values(
        RowPositionCase{"Even3m", {1, PillarEven, 1650}, 3.0, {0.15, 1.5, 2.85}},
        // The last position leaves 1.2 m: a pillar 0.15 m before the end.
        RowPositionCase{"Fixed3m", {1, PillarFixedPitch, 1650}, 3.0, {0.15, 1.8, 2.85}},
        RowPositionCase{"Even8m", {1, PillarEven, 1650}, 8.0, {0.15, 1.69, 3.23, 4.77, 6.31, 7.85}},
        RowPositionCase{"Fixed8m", {1, PillarFixedPitch, 1650}, 8.0, {0.15, 1.8, 3.45, 5.1, 6.75, 7.85}},
        // Line 1 raises the spacing to 1.38 m; line 2 keeps 1.375 m.
        RowPositionCase{"Even3_05Line1", {1, PillarEven, 1650}, 3.05, {0.145, 1.525, 2.905}},
        RowPositionCase{"Even3_05Line2", {2, PillarEven, 1650}, 3.05, {0.15, 1.525, 2.9}},
        // A pitch of 0 cannot advance: the row is divided equally instead.
        RowPositionCase{"FixedPitch0", {1, PillarFixedPitch, 0}, 8.0, {0.15, 1.69, 3.23, 4.77, 6.31, 7.85}},
        RowPositionCase{"FixedPitch1000", {1, PillarFixedPitch, 1000}, 3.0, {0.15, 1.15, 2.15, 2.85}}),
    [](const auto& info) { return std::string(info.param.name); });

struct PieceCase {
    const char* name;
    double from;
    double to;
    std::vector<double> xs;
};

class PiecePillarTest : public JoistLayoutTest, public ::testing::WithParamInterface<PieceCase> {};

// On an 8 m row under fixed pitch 1650 the positions stand at 0.15, 1.8,
// 3.45, 5.1 and 6.75.
TEST_P(PiecePillarTest, PieceGetsPillarsByItsLengthAndItsEndGaps) {
    const PieceCase& c = GetParam();
    UsePillarRule({1, PillarFixedPitch, 1650});
    Layout().m_out_joist_lines.push_back(MakeRow(8.0, {{c.from, c.to}}));
    RunPillars();
    ExpectXs(c.xs, Layout().m_out_joist_lines[0].pieces[0]);
    ExpectPillarsOnTheirJoists();
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PiecePillarTest,
    ::testing::Values(
        PieceCase{"Short0_4", 1.7, 2.1, {1.75, 2.05}},
        PieceCase{"Medium0_8", 1.7, 2.5, {1.8, 2.4}},
        PieceCase{"Medium1_0", 0.5, 1.5, {0.6, 1.4}},
        // Above 1 m the row positions count: 1.8 stands on it; the start
        // gap of 0.1 gets nothing, the end gap of 0.91 a pillar 0.15 in.
        PieceCase{"Long1_01", 1.7, 2.71, {1.8, 2.56}},
        // No position more than 0.075 m inside the piece: 0.15 m insets.
        PieceCase{"NoPositionOnIt", 1.75, 3.4, {1.9, 3.25}},
        PieceCase{"PositionsWithinEndMargin", 1.74, 3.5, {1.89, 3.35}},
        // Start gaps: 0.35 -> 0.15 m in, 0.2 -> half way, 0.1505 -> none;
        // each end gap of 0.85 m and more gets a pillar 0.15 m in.
        PieceCase{"StartGap0_35", 1.45, 2.65, {1.8, 1.6, 2.5}},
        PieceCase{"StartGap0_2", 1.6, 2.8, {1.8, 1.7, 2.65}},
        PieceCase{"StartGap0_1505", 1.6495, 2.8495, {1.8, 2.6995}},
        PieceCase{"StartGap0_1515", 1.6485, 2.8485, {1.8, 1.72425, 2.6985}},
        // End gaps the same way, measured from the last pillar.
        PieceCase{"EndGap0_2", 0.7, 3.65, {1.8, 3.45, 0.85, 3.55}},
        PieceCase{"EndGap0_15", 0.7, 3.6, {1.8, 3.45, 0.85}},
        PieceCase{"EndGap0_31", 0.7, 3.76, {1.8, 3.45, 0.85, 3.61}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoistLayoutTest, ShortRowLineGetsNoPositionsUnderEqualDivision) {
    // A 0.25 m row line: equal division places nothing along it, so no
    // pillar line can be drawn across the rows; the piece keeps its two
    // short-piece pillars.
    UsePillarRule({1, PillarEven, 1650});
    Layout().m_out_joist_lines.push_back(MakeRow(0.25, {{0, 0.25}}));
    RunPillars();
    ExpectXs({0.05, 0.2}, Layout().m_out_joist_lines[0].pieces[0]);
    EXPECT_TRUE(Layout().m_out_pillar_ex.empty());
}

// A row line of 0.1 - (-0.2) = 0.30000000000000004 m: its margins leave a
// span of 1e-13 mm, which was divided into one span that short (0 m once
// line 1 rounded it to its 10 mm steps), and the positions along it never
// ended. A remainder under a millimetre divides nothing, on either line.
TEST_F(JoistLayoutTest, RowLineNoLongerThanItsMarginsGetsNoPositions) {
    for (int line : {1, 2}) {
        SCOPED_TRACE(line);
        UsePillarRule({line, PillarEven, 1650});
        Layout().m_out_joist_lines.clear();
        JoistLine row = MakeRow(0.3, {{-0.2, 0.1}});
        row.row_line = Segment(Coord(-0.2, 1), Coord(0.1, 1));
        Layout().m_out_joist_lines.push_back(row);
        RunPillars();
        ExpectXs({-0.15, 0.05}, Layout().m_out_joist_lines[0].pieces[0]);
        EXPECT_TRUE(Layout().m_out_pillar_ex.empty());
    }
}

TEST_F(JoistLayoutTest, ShortRowLineUnderFixedPitchHasAPositionAtFifteenCentimetres) {
    UsePillarRule({1, PillarFixedPitch, 1650});
    Layout().m_out_joist_lines.push_back(MakeRow(0.25, {{0, 0.25}}));
    RunPillars();
    ExpectXs({0.05, 0.2}, Layout().m_out_joist_lines[0].pieces[0]);
    // The pillar lines run through the piece's pillars, across the one row.
    ASSERT_EQ(2u, Layout().m_out_pillar_ex.size());
    for (const Segment& line : Layout().m_out_pillar_ex) {
        EXPECT_DOUBLE_EQ(1.0, line.c1.y);
        EXPECT_DOUBLE_EQ(1.0, line.c2.y);
    }
}

struct ExtraJoistCase {
    const char* name;
    PillarRuleSetting rule;
    bool oblique;
    double length;
    std::vector<double> xs;
};

class ExtraJoistPillarTest : public JoistLayoutTest,
                             public ::testing::WithParamInterface<ExtraJoistCase> {};

TEST_P(ExtraJoistPillarTest, JoistGetsItsOwnSpacing) {
    const ExtraJoistCase& c = GetParam();
    UsePillarRule(c.rule);
    Joist joist;
    joist.joist = Segment(Coord(0, 2), Coord(c.length, 2));
    (c.oblique ? Layout().m_out_oblique_joist : Layout().m_out_outline_joist).push_back(joist);
    Layout().m_out_open_joist.push_back(joist);
    RunPillars();
    ExpectXs(c.xs, c.oblique ? Layout().m_out_oblique_joist[0] : Layout().m_out_outline_joist[0]);
    if (!c.oblique) ExpectXs(c.xs, Layout().m_out_open_joist[0]);
    ExpectPillarsOnTheirJoists();
}

INSTANTIATE_TEST_SUITE_P(
    Joists, ExtraJoistPillarTest,
    ::testing::Values(
        ExtraJoistCase{"Oblique0_14", {1, PillarEven, 1650}, true, 0.14, {}},
        ExtraJoistCase{"Outline0_14", {1, PillarEven, 1650}, false, 0.14, {}},
        ExtraJoistCase{"Outline0_3Fixed", {1, PillarFixedPitch, 1650}, false, 0.3, {0.05, 0.25}},
        ExtraJoistCase{"Oblique0_6", {1, PillarEven, 1650}, true, 0.6, {0.1, 0.5}},
        // Unlike a row, a joist shorter than 1.95 m is not divided.
        ExtraJoistCase{"Outline1_5Even", {1, PillarEven, 1650}, false, 1.5, {0.1, 1.4}},
        ExtraJoistCase{"Outline3Even", {1, PillarEven, 1650}, false, 3.0, {0.15, 1.5, 2.85}},
        // No extra pillar at the end of an extra joist.
        ExtraJoistCase{"Outline3Fixed", {1, PillarFixedPitch, 1650}, false, 3.0, {0.15, 1.8}},
        // Extra joists raise the spacing on line 2 as well: 1.38 m.
        ExtraJoistCase{"Outline3_05Line2", {2, PillarEven, 1650}, false, 3.05, {0.145, 1.525, 2.905}},
        ExtraJoistCase{"OutlinePitch0", {1, PillarFixedPitch, 0}, false, 3.0, {0.15, 1.5, 2.85}}),
    [](const auto& info) { return std::string(info.param.name); });

// A rectangle 4 m by 3 m with rows at y = 2.85, 1.95, 1.05 and 0.15.
TEST_F(JoistLayoutTest, PillarLinesRunAcrossAllRowsThroughThePillarsOfTheLongestRow) {
    DeckArea deck = MakeDeck({{0, 0}, {4, 0}, {4, 3}, {0, 3}});
    LayOutJoistsAndPillars(deck);
    const std::vector<Segment>& lines = Layout().m_out_pillar_ex;
    const std::vector<double> xs = {0.14, 1.38, 2.62, 3.86};
    ASSERT_EQ(xs.size(), lines.size());
    for (size_t k = 0; k < xs.size(); ++k) {
        EXPECT_COORD_NEAR(Coord(xs[k], 2.85), lines[k].c1, 1e-9);
        EXPECT_COORD_NEAR(Coord(xs[k], 0.15), lines[k].c2, 1e-9);
    }
    for (const JoistLine& row : Layout().m_out_joist_lines) {
        ExpectXs(xs, row.pieces.at(0));
    }
    ExpectPillarsOnTheirJoists();
}

TEST_F(JoistLayoutTest, PillarLinesAcrossRowsAlongY) {
    UseSettings(1, BoardHorizontal);
    DeckArea deck = MakeDeck({{0, 0}, {3, 0}, {3, 4}, {0, 4}});
    LayOutJoistsAndPillars(deck);
    // Rows from the right at x = 2.85 ... 0.15, running down from y = 4.
    const std::vector<Segment>& lines = Layout().m_out_pillar_ex;
    const std::vector<double> ys = {3.86, 2.62, 1.38, 0.14};
    ASSERT_EQ(ys.size(), lines.size());
    for (size_t k = 0; k < ys.size(); ++k) {
        EXPECT_COORD_NEAR(Coord(2.85, ys[k]), lines[k].c1, 1e-9);
        EXPECT_COORD_NEAR(Coord(0.15, ys[k]), lines[k].c2, 1e-9);
    }
}

// The row with the longest piece decides the pillar lines, not the first.
TEST_F(JoistLayoutTest, PillarLinesFollowTheRowWithTheLongestPiece) {
    UsePillarRule({1, PillarFixedPitch, 1650});
    Layout().m_out_joist_lines.push_back(MakeRow(8.0, {{0, 0.8}, {5, 8}}));
    JoistLine longest = MakeRow(8.0, {{0, 8}});
    for (Joist& p : longest.pieces) p.joist += Coord(0, -1);
    longest.row_line += Coord(0, -1);
    Layout().m_out_joist_lines.push_back(longest);
    RunPillars();

    const std::vector<double> xs = {0.15, 1.8, 3.45, 5.1, 6.75, 7.85};
    ASSERT_EQ(xs.size(), Layout().m_out_pillar_ex.size());
    for (size_t k = 0; k < xs.size(); ++k) {
        EXPECT_COORD_NEAR(Coord(xs[k], 1), Layout().m_out_pillar_ex[k].c1, 1e-9);
        EXPECT_COORD_NEAR(Coord(xs[k], 0), Layout().m_out_pillar_ex[k].c2, 1e-9);
    }
}

// Pillars are placed on every piece, marked or not: the drawing leaves the
// marked ones out.
TEST_F(JoistLayoutTest, MarkedPiecesStillGetPillars) {
    JoistLine row = MakeRow(3.0, {{0, 0.25}});
    row.pieces[0].start_flags = EndFlagNotPlaced;
    Layout().m_out_joist_lines.push_back(row);
    RunPillars();
    ExpectXs({0.05, 0.2}, Layout().m_out_joist_lines[0].pieces[0]);
}

// Without a pillar row the standard pitch of the deck's pillar table stands
// in: wood joists on line 2 divide by 1200 mm.
TEST_F(JoistLayoutTest, EqualDivisionWithoutPillarRowUsesTheTablesPitch) {
    g_deckset = MakeDeckSettings(2, BoardVertical, JoistWood);
    g_deckset.pillar_spec = nullptr;
    Layout().m_out_joist_lines.push_back(MakeRow(3.0, {{0, 3.0}}));
    RunPillars();
    // span 2700: two spaces from 1200, three by the 800 mm line spacing.
    ExpectXs({0.15, 1.05, 1.95, 2.85}, Layout().m_out_joist_lines[0].pieces[0]);
}

}  // namespace

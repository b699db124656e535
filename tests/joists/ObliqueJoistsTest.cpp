// Oblique joists: along slanted offset edges and as chord chains along arcs;
// their trimming at the offset outline, the row pieces cut back where they
// run into them, and the pieces marked as not to be built.
#include "JoistTestSupport.h"

#include <cmath>
#include <random>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;

Coord AtAngle(const Coord& centre, double radius, double angle) {
    return centre + Coord(std::cos(angle), std::sin(angle)) * radius;
}

// Offset outline points of an arc run, the way the outline offset leaves
// them: the vertices of the arc carry its number, the vertex that closes it
// carries -1.
struct ArcRun {
    Coord centre;
    double radius;
    double start_angle;
    double step;  // signed: positive counter-clockwise
    int steps;    // chord count; the closing vertex is steps * step from the start
};

void AppendRun(Hollvik& layout, const ArcRun& run, int arc) {
    for (int k = 0; k < run.steps; ++k) {
        layout.m_offset_points.push_back(
            AtAngle(run.centre, run.radius, run.start_angle + k * run.step));
        layout.m_offset_rindex.push_back(arc);
    }
}

void AppendStraight(Hollvik& layout, const Coord& p) {
    layout.m_offset_points.push_back(p);
    layout.m_offset_rindex.push_back(-1);
}

// A chord chain of `count` joists on the circle of radius r about centre,
// from angle a0 sweeping `sweep`, each moved by `shift` along its left
// normal.
void ExpectChordChain(const std::vector<Joist>& joists, const Coord& centre, double r, double a0,
                      double sweep, int count, double shift) {
    ASSERT_EQ(static_cast<size_t>(count), joists.size());
    for (int k = 0; k < count; ++k) {
        SCOPED_TRACE("chord " + std::to_string(k));
        const Coord b = AtAngle(centre, r, a0 + sweep * k / count);
        const Coord e = AtAngle(centre, r, a0 + sweep * (k + 1) / count);
        const Coord side = (e - b).Normalize().GetPerpendicular() * shift;
        EXPECT_COORD_NEAR(b + side, joists[k].joist.c1, 1e-9);
        EXPECT_COORD_NEAR(e + side, joists[k].joist.c2, 1e-9);
    }
}

constexpr double kArcClearanceLine1 = 0.012 + 0.003 + 0.076;  // fascia, gap a, joist

TEST_F(JoistLayoutTest, SlantLineJoistMovesInwardByTheLineOffset) {
    // Too narrow for rows: the joist is left as laid, not trimmed.
    DeckArea deck;
    deck.m_slant_lines.push_back(Segment(Coord(0, 0), Coord(3, 4)));
    Layout().m_offset_points = {{3, 4}, {-2, 4}, {-2, 3.9}, {0, 3.9}};
    Layout().m_offset_rindex = {-1, -1, -1, -1};
    ASSERT_EQ(0, Layout().GenerateJoist(deck));
    ASSERT_TRUE(Layout().m_out_joist_lines.empty());
    ASSERT_EQ(1u, Layout().m_out_oblique_joist.size());
    EXPECT_COORD_NEAR(Coord(-0.068, 0.051), Layout().m_out_oblique_joist[0].joist.c1, 1e-12);
    EXPECT_COORD_NEAR(Coord(2.932, 4.051), Layout().m_out_oblique_joist[0].joist.c2, 1e-12);
}

// A deck whose right side slants at 53 degrees, rows along y.
class SlantedDeckTest : public JoistLayoutTest {
protected:
    void SetUp() override {
        JoistLayoutTest::SetUp();
        UseSettings(1, BoardHorizontal);
        m_deck = MakeDeck({{0, 0}, {3, 4}, {-2, 4}, {-2, 0}});
        LayOutJoists(m_deck);
    }
    DeckArea m_deck;
};

TEST_F(SlantedDeckTest, SlantJoistIsCutWhereItsSideLeavesTheOutline) {
    ASSERT_EQ(1u, Layout().m_out_oblique_joist.size());
    const Segment& j = Layout().m_out_oblique_joist[0].joist;
    // The start stays inside; the inner side line meets the top edge at
    // 0.98155 of the joist, where the end is cut.
    EXPECT_COORD_NEAR(Coord(-0.068, 0.051), j.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(-0.068 + 3 * 0.98155, 0.051 + 4 * 0.98155), j.c2, 1e-9);
}

TEST_F(SlantedDeckTest, RowPiecesStopWhereTheySlantJoistBegins) {
    // Rows from the right: E = 5, six spaces of 790 mm, first 0.13 in.
    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(7u, rows.size());
    const JoistLine& row = rows[3];
    ASSERT_NEAR(0.5, row.row_line.c1.x, 1e-9);
    ASSERT_EQ(1u, row.pieces.size());
    // The piece runs down from the top edge and keeps its part above the
    // joist's inner side, which crosses the piece's right side at y = 0.9223.
    EXPECT_COORD_NEAR(Coord(0.5, 4), row.pieces[0].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(Coord(0.5, 0.0738 + (0.538 + 0.0984) * 4 / 3), row.pieces[0].joist.c2, 1e-9);
    EXPECT_EQ(0, row.pieces[0].start_flags & EndFlagNotPlaced);
}

TEST_F(SlantedDeckTest, PiecesKeepClearOfTheSlantJoistOrAreMarked) {
    ExpectJoistsWithinDeck(m_deck);
    const Segment& q = Layout().m_out_oblique_joist[0].joist;
    const Coord t = q.GetDirection().GetPerpendicular() * (JoistWidth() / 2.0);
    const std::vector<Coord> strip = {q.c1 - t, q.c2 - t, q.c2 + t, q.c1 + t};
    int marked = 0;
    for (const JoistLine& row : Layout().m_out_joist_lines) {
        for (const Joist& piece : row.pieces) {
            if (piece.start_flags & EndFlagNotPlaced) {
                ++marked;
                continue;
            }
            for (int k = 1; k < 100; ++k) {
                const Coord p = piece.joist.c1 + piece.joist.GetVector() * (k / 100.0);
                EXPECT_NE(PointInsideShape, CheckPointInShape(strip, p))
                    << "unmarked piece at x = " << piece.joist.c1.x << " under the slant joist";
            }
        }
    }
    // The row nearest the top corner is left too short by the slant.
    EXPECT_EQ(1, marked);
    ASSERT_EQ(0, Layout().GeneratePillar(m_deck));
    ExpectPillarsOnTheirJoists();
}

// With the centre left of the run's travel the chain starts at the first
// run point and ends at the second-to-last, nearer the centre by the arc
// clearance.
TEST_F(JoistLayoutTest, ConvexArcChainRunsFromFirstToSecondToLastRunPoint) {
    DeckArea deck;
    deck.m_arc_center.push_back(Coord(0, 0));
    const ArcRun run{Coord(0, 0), 2.0, 0.0, 0.005, 314};  // a quarter arc, 1 cm chords
    AppendStraight(Layout(), Coord(2, -2));
    AppendRun(Layout(), run, 0);
    AppendStraight(Layout(), AtAngle(run.centre, run.radius, run.steps * run.step));
    AppendStraight(Layout(), Coord(-2, -2));
    Layout().AddArcChordJoists(deck);

    const double r = 2.0 - kArcClearanceLine1;
    const double sweep = (run.steps - 1) * run.step;
    ExpectChordChain(Layout().m_out_oblique_joist, run.centre, r, 0.0, sweep, 4, -JoistWidth() / 2);
}

// With the centre right of the run (an arc cut into the deck) five run
// points are left out at each end and the chain lies farther out.
TEST_F(JoistLayoutTest, ConcaveArcChainLeavesFiveRunPointsOutAtEachEnd) {
    DeckArea deck;
    deck.m_arc_center.push_back(Coord(0, 0));
    const ArcRun run{Coord(0, 0), 2.0, kPi / 2, -0.005, 314};
    AppendStraight(Layout(), Coord(-2, 3));
    AppendRun(Layout(), run, 0);
    AppendStraight(Layout(), AtAngle(run.centre, run.radius, run.start_angle + run.steps * run.step));
    AppendStraight(Layout(), Coord(3, 3));
    Layout().AddArcChordJoists(deck);

    const double r = 2.0 + kArcClearanceLine1;
    const double a0 = kPi / 2 - 5 * 0.005;
    const double sweep = -(run.steps - 10) * 0.005;
    ExpectChordChain(Layout().m_out_oblique_joist, run.centre, r, a0, sweep, 4, JoistWidth() / 2);
}

struct ChordCountCase {
    double arc_length;  // along the chain's radius
    int chords;
};

class ChordCountTest : public JoistLayoutTest,
                       public ::testing::WithParamInterface<ChordCountCase> {};

TEST_P(ChordCountTest, NoChordSpansMoreThanNinetyCentimetresOfArc) {
    // Chain radius 2.0: 200 steps of 5 mrad sweep 1 rad, 2.0 m of arc.
    const double r = 2.0;
    const int steps = static_cast<int>(std::lround(GetParam().arc_length / r / 0.005));
    DeckArea deck;
    deck.m_arc_center.push_back(Coord(0, 0));
    AppendRun(Layout(), ArcRun{Coord(0, 0), r + kArcClearanceLine1, 0.0, 0.005, steps + 1}, 0);
    AppendStraight(Layout(), AtAngle(Coord(0, 0), r + kArcClearanceLine1, (steps + 1) * 0.005));
    Layout().AddArcChordJoists(deck);
    EXPECT_EQ(static_cast<size_t>(GetParam().chords), Layout().m_out_oblique_joist.size());
}

INSTANTIATE_TEST_SUITE_P(ArcLengths, ChordCountTest,
                         ::testing::Values(ChordCountCase{2.0, 3}, ChordCountCase{0.5, 1},
                                           ChordCountCase{0.85, 1}, ChordCountCase{1.0, 2},
                                           ChordCountCase{3.14, 4}),
                         // "Arc0_85m"
                         [](const ::testing::TestParamInfo<ChordCountCase>& info) {
                             return "Arc" + NumberInTestName(info.param.arc_length) + "m";
                         });

// A half arc whose first chord starts the outline: its run is split between
// the end and the start of the offset list and still gives one chain.
TEST_F(JoistLayoutTest, ArcSplitByTheEndOfTheListGivesOneChain) {
    const ArcRun run{Coord(0, 0), 2.0, -kPi / 2, 0.005, 628};
    DeckArea deck;
    deck.m_arc_center.push_back(run.centre);

    Hollvik whole;
    AppendStraight(whole, Coord(0, 2.5));
    AppendRun(whole, run, 0);
    AppendStraight(whole, AtAngle(run.centre, run.radius, run.start_angle + run.steps * run.step));
    whole.AddArcChordJoists(deck);
    ASSERT_FALSE(whole.m_out_oblique_joist.empty());

    // The same points with the first three arc vertices moved to the end.
    for (int k = 3; k < run.steps; ++k) {
        Layout().m_offset_points.push_back(AtAngle(run.centre, run.radius, run.start_angle + k * run.step));
        Layout().m_offset_rindex.push_back(0);
    }
    AppendStraight(Layout(), AtAngle(run.centre, run.radius, run.start_angle + run.steps * run.step));
    AppendStraight(Layout(), Coord(0, 2.5));
    AppendRun(Layout(), ArcRun{run.centre, run.radius, run.start_angle, run.step, 3}, 0);
    Layout().AddArcChordJoists(deck);

    const std::vector<Joist>& split = Layout().m_out_oblique_joist;
    ASSERT_EQ(whole.m_out_oblique_joist.size(), split.size());
    for (size_t k = 0; k < split.size(); ++k) {
        EXPECT_COORD_NEAR(whole.m_out_oblique_joist[k].joist.c1, split[k].joist.c1, 1e-12);
        EXPECT_COORD_NEAR(whole.m_out_oblique_joist[k].joist.c2, split[k].joist.c2, 1e-12);
    }
}

// Two arcs meeting without a straight edge between them: the first vertex
// of the second closes the first, and each chain turns about its own centre.
TEST_F(JoistLayoutTest, ArcFollowingArcDirectlyGetsItsOwnChain) {
    DeckArea deck;
    deck.m_arc_center = {Coord(0, 0), Coord(0, 4)};
    const ArcRun first{Coord(0, 0), 2.0, 0.0, 0.005, 100};
    const ArcRun second{Coord(0, 4), 2.0, -0.5, 0.005, 100};
    AppendStraight(Layout(), Coord(2, -2));
    AppendRun(Layout(), first, 0);
    AppendRun(Layout(), second, 1);
    AppendStraight(Layout(), AtAngle(second.centre, second.radius, -0.5 + 100 * 0.005));
    Layout().AddArcChordJoists(deck);

    // 0.495 rad at 1.909 m: two chords each. Moved back by half a joist
    // width, each chord's ends lie on the chain radius about its own centre.
    const std::vector<Joist>& chords = Layout().m_out_oblique_joist;
    ASSERT_EQ(4u, chords.size());
    const double r = 2.0 - kArcClearanceLine1;
    for (size_t k = 0; k < chords.size(); ++k) {
        const Coord centre = k < 2 ? Coord(0, 0) : Coord(0, 4);
        const Segment& c = chords[k].joist;
        const Coord back = c.GetDirection().GetPerpendicular() * (JoistWidth() / 2);
        EXPECT_NEAR(r, (c.c1 + back - centre).GetLength(), 1e-9) << k;
        EXPECT_NEAR(r, (c.c2 + back - centre).GetLength(), 1e-9) << k;
    }
}

struct ShortRunCase {
    const char* name;
    double step;       // sign of travel about the centre
    int arc_vertices;
    bool closed;       // a straight vertex follows the arc
};

class ShortArcRunTest : public JoistLayoutTest, public ::testing::WithParamInterface<ShortRunCase> {};

// A run too short to keep any arc between the chain's ends lays no chord,
// instead of reading past the run or laying a chord of no length.
TEST_P(ShortArcRunTest, LaysNoChord) {
    const ShortRunCase& c = GetParam();
    DeckArea deck;
    deck.m_arc_center.push_back(Coord(0, 0));
    AppendStraight(Layout(), Coord(5, 5));
    AppendRun(Layout(), ArcRun{Coord(0, 0), 2.0, 0.0, c.step, c.arc_vertices}, 0);
    if (c.closed) AppendStraight(Layout(), AtAngle(Coord(0, 0), 2.0, c.arc_vertices * c.step));
    Layout().AddArcChordJoists(deck);
    EXPECT_TRUE(Layout().m_out_oblique_joist.empty());
}

INSTANTIATE_TEST_SUITE_P(Runs, ShortArcRunTest,
                         ::testing::Values(ShortRunCase{"Concave11", -0.005, 10, true},
                                           ShortRunCase{"Concave6", -0.005, 5, true},
                                           ShortRunCase{"Convex2", 0.005, 1, true},
                                           ShortRunCase{"LastVertexAlone", 0.005, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(JoistLayoutTest, ArcWithoutCentreLaysNoChord) {
    DeckArea deck;  // no centre recorded for arc 0
    AppendRun(Layout(), ArcRun{Coord(0, 0), 2.0, 0.0, 0.005, 100}, 0);
    AppendStraight(Layout(), Coord(-3, -3));
    Layout().AddArcChordJoists(deck);
    EXPECT_TRUE(Layout().m_out_oblique_joist.empty());
}

// Side-line crossings of one oblique joist from (0, 0) to (10, 0), 76 mm
// wide: its side lines run at y = +0.038 and y = -0.038.
struct TrimCase {
    const char* name;
    std::vector<Coord> outline;
    Coord c1;
    Coord c2;
};

class ObliqueTrimTest : public JoistLayoutTest, public ::testing::WithParamInterface<TrimCase> {};

TEST_P(ObliqueTrimTest, CutsAtTheSideLineCrossing) {
    const TrimCase& c = GetParam();
    Layout().m_offset_points = c.outline;
    Joist joist;
    joist.joist = Segment(Coord(0, 0), Coord(10, 0));
    Layout().m_out_oblique_joist.push_back(joist);
    Layout().TrimObliqueJoists();
    EXPECT_COORD_NEAR(c.c1, Layout().m_out_oblique_joist[0].joist.c1, 1e-9);
    EXPECT_COORD_NEAR(c.c2, Layout().m_out_oblique_joist[0].joist.c2, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, ObliqueTrimTest,
    ::testing::Values(
        // Only the first side line crosses at 0.02: the start moves.
        TrimCase{"FirstSideNearStart", {{0.2, 0.02}, {0.2, 1}, {-1, 1}, {-1, 0.02}}, {0.2, 0}, {10, 0}},
        // Only the second side line crosses: nothing is cut.
        TrimCase{"SecondSideOnly", {{0.2, -1}, {0.2, -0.02}, {-1, -0.02}, {-1, -1}}, {0, 0}, {10, 0}},
        // Both cross near the start: the deeper cut is kept.
        TrimCase{"BothNearStart", {{0.4, -0.114}, {0.1, 0.114}, {-1, 1}, {-1, -1}}, {0.3, 0}, {10, 0}},
        // Both cross near the end: the earlier crossing is kept.
        TrimCase{"BothNearEnd", {{9.9, -0.114}, {9.6, 0.114}, {-1, 1}, {-1, -1}}, {0, 0}, {9.7, 0}},
        // The joist lies wholly inside: no crossing.
        TrimCase{"Inside", {{-1, -1}, {11, -1}, {11, 1}, {-1, 1}}, {0, 0}, {10, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The trimming as the rule reads: every outline edge in turn against every
// oblique joist.
void TrimByEveryEdge(std::vector<Joist>& joists, const std::vector<Coord>& P, double half) {
    for (std::size_t i = 0; i < P.size(); ++i) {
        const Segment edge(P[(i + 1) % P.size()], P[i]);
        for (Joist& oblique : joists) {
            Segment& J = oblique.joist;
            const Coord d = J.c2 - J.c1;
            const Coord u = Coord(d).Normalize().GetPerpendicular() * half;
            const Segment side1 = J + u;
            const Segment side2 = J - u;
            double r = -1.0, t1 = 0.0, t2 = 0.0;
            if (GetCrossParams(t1, t2, side1, edge) && t2 > 0.0 && t2 < 1.0) {
                if ((t1 > 0.0 && t1 < 0.5) || (t1 > 0.5 && t1 < 1.0)) r = t1;
            }
            t1 = t2 = 0.0;
            if (GetCrossParams(t1, t2, side2, edge) && t2 > 0.0 && t2 < 1.0) {
                if (t1 > 0.0 && t1 < 0.5 && r > 0.0 && r < t1) r = t1;
                if (t1 > 0.5 && t1 < 1.0 && r > t1) r = t1;
            }
            if (r > 0.0 && r < 0.5) {
                J.c1 = J.c1 + d * r;
            } else if (r > 0.5 && r < 1.0) {
                J.c2 = J.c2 - d * (1.0 - r);
            }
        }
    }
}

// Joists across a long chorded arc, some crossing it twice and some lying
// along it, are trimmed exactly as by every edge in turn.
TEST_F(JoistLayoutTest, ObliqueJoistsAreTrimmedAsByEveryEdgeInTurn) {
    std::mt19937 random(4242);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double kPi = 3.14159265358979323846;
    for (int chords : {40, 700, 1500}) {
        SCOPED_TRACE(chords);
        // A rectangle whose top is a half circle, slightly jagged.
        std::vector<Coord> outline = {{0, 0}, {12, 0}, {12, 4}};
        for (int k = 0; k <= chords; ++k) {
            const double a = kPi * k / chords, r = 6.0 * (1.0 + 0.002 * (unit(random) - 0.5));
            outline.emplace_back(6 + r * std::cos(a), 4 + r * std::sin(a));
        }
        outline.emplace_back(0, 4);
        std::vector<Joist> joists;
        for (int k = 0; k < 60; ++k) {
            const Coord a(14 * unit(random) - 1, 11 * unit(random) - 1);
            const Coord b = k % 3 == 0 ? Coord(14 * unit(random) - 1, 11 * unit(random) - 1)
                                       : a + Coord(unit(random) - 0.5, unit(random) - 0.5) * 3.0;
            Joist joist;
            joist.joist = Segment(a, b);
            joists.push_back(joist);
        }
        std::vector<Joist> expected = joists;
        TrimByEveryEdge(expected, outline, JoistWidth() / 2.0);

        Layout().m_offset_points = outline;
        Layout().m_out_oblique_joist = joists;
        Layout().TrimObliqueJoists();
        int trimmed = 0;
        for (std::size_t k = 0; k < joists.size(); ++k) {
            const Segment& got = Layout().m_out_oblique_joist[k].joist;
            ASSERT_EQ(got.c1, expected[k].joist.c1) << "joist " << k;
            ASSERT_EQ(got.c2, expected[k].joist.c2) << "joist " << k;
            trimmed += !(got.c1 == joists[k].joist.c1 && got.c2 == joists[k].joist.c2);
        }
        // Many of them are cut.
        EXPECT_GT(trimmed, 10);
    }
}

struct PieceCutCase {
    const char* name;
    Segment piece;
    Segment oblique;
    Segment expected;
};

class PieceCutTest : public JoistLayoutTest, public ::testing::WithParamInterface<PieceCutCase> {};

TEST_P(PieceCutTest, KeepsTheLongestPartTheObliqueJoistLeavesFree) {
    const PieceCutCase& c = GetParam();
    JoistLine row;
    Joist piece;
    piece.joist = c.piece;
    piece.start_flags = EndFlagOutline;
    row.pieces.push_back(piece);
    Layout().m_out_joist_lines.push_back(row);
    Joist oblique;
    oblique.joist = c.oblique;
    Layout().m_out_oblique_joist.push_back(oblique);
    Layout().CutPiecesAtObliqueJoists();
    const Joist& cut = Layout().m_out_joist_lines[0].pieces[0];
    EXPECT_COORD_NEAR(c.expected.c1, cut.joist.c1, 1e-9);
    EXPECT_COORD_NEAR(c.expected.c2, cut.joist.c2, 1e-9);
    EXPECT_EQ(EndFlagOutline, cut.start_flags);  // flags are not recomputed
}

INSTANTIATE_TEST_SUITE_P(
    Crossings, PieceCutTest,
    ::testing::Values(
        // 1.0 m free before, 2.924 m after: the part after wins.
        PieceCutCase{"LongerPartAfter", {{0, 0}, {4, 0}}, {{1.038, -1}, {1.038, 1}}, {{1.076, 0}, {4, 0}}},
        PieceCutCase{"LongerPartBefore", {{0, 0}, {4, 0}}, {{3.038, -1}, {3.038, 1}}, {{0, 0}, {3, 0}}},
        // 0.05 m and 0.06 m free, both under a joist width: left whole.
        PieceCutCase{"BothPartsTooShort", {{0, 0}, {0.186, 0}}, {{0.088, -1}, {0.088, 1}},
                     {{0, 0}, {0.186, 0}}},
        // A joist at 45 degrees over the piece's end: the free part ends
        // where its side crosses the piece's side.
        PieceCutCase{"CoveredEnd", {{0, 0}, {2, 0}}, {{1, -1}, {3, 1}},
                     {{0, 0}, {2 - 0.038 - 0.038 * std::sqrt(2.0), 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    Segment piece;
    bool with_oblique;
    bool marked;
};

class PieceMarkTest : public JoistLayoutTest, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(PieceMarkTest, MarksPiecesUnderAnObliqueJoistAndShortOnes) {
    const MarkCase& c = GetParam();
    JoistLine row;
    Joist piece;
    piece.joist = c.piece;
    piece.end_flags = EndFlagOutline;
    row.pieces.push_back(piece);
    Layout().m_out_joist_lines.push_back(row);
    if (c.with_oblique) {
        Joist oblique;
        oblique.joist = Segment(Coord(5, -2), Coord(5, 2));  // strip from x = 4.962 to 5.038
        Layout().m_out_oblique_joist.push_back(oblique);
    }
    Layout().MarkUnbuiltPieces();
    const Joist& result = Layout().m_out_joist_lines[0].pieces[0];
    EXPECT_EQ(c.marked, (result.start_flags & EndFlagNotPlaced) != 0);
    EXPECT_EQ(EndFlagOutline, result.end_flags);
}

INSTANTIATE_TEST_SUITE_P(
    Pieces, PieceMarkTest,
    ::testing::Values(
        MarkCase{"ShortWithOblique", {{0, 0}, {0.25, 0}}, true, true},
        MarkCase{"ShortWithoutOblique", {{0, 0}, {0.25, 0}}, false, false},
        MarkCase{"LongAwayFromOblique", {{0, 0}, {3, 0}}, true, false},
        // Its midpoint lies inside the strip.
        MarkCase{"CrossingTheStrip", {{4, 0}, {6, 0}}, true, true},
        MarkCase{"EndInsideStrip", {{3, 0}, {4.99, 0}}, true, true},
        // Ending exactly on the strip's edge does not count.
        MarkCase{"EndOnStripEdge", {{3, 0}, {4.962, 0}}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

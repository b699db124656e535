// Decks with arcs laid out from their drawn outline: the outline offset,
// then the joists and pillars. Chord joists follow each arc inside the
// fascia boards; rows stop at them.
#include "JoistTestSupport.h"

#include <cmath>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
// Line 1, rows along x: the fascia board and its gap at a chord, and the
// arc clearance of the chord joists inside it.
constexpr double kChordOffset = 0.012 + 0.003;
constexpr double kArcClearance = 0.012 + 0.003 + 0.076;

// Every chord joist, moved back by half a joist width, has its ends on the
// chain radius: the offset arc's radius less the arc clearance.
void ExpectChordsOnChainRadius(const std::vector<Joist>& joists, const Coord& centre,
                               double radius, double half_width) {
    ASSERT_FALSE(joists.empty());
    const double r = radius - kChordOffset - kArcClearance;
    for (const Joist& j : joists) {
        const Coord back = j.joist.GetDirection().GetPerpendicular() * half_width;
        EXPECT_NEAR(r, (j.joist.c1 + back - centre).GetLength(), 0.002);
        EXPECT_NEAR(r, (j.joist.c2 + back - centre).GetLength(), 0.002);
        // No chord spans more than 0.9 m of arc.
        EXPECT_LE(j.joist.GetLength(), 0.9);
    }
    // Chained: moved back, each chord starts where the one before ends.
    const auto back = [&](const Segment& s) {
        return s.GetDirection().GetPerpendicular() * half_width;
    };
    for (size_t k = 1; k < joists.size(); ++k) {
        EXPECT_COORD_NEAR(joists[k - 1].joist.c2 + back(joists[k - 1].joist),
                          joists[k].joist.c1 + back(joists[k].joist), 1e-9);
    }
}

void ExpectUnmarkedPiecesClearOfObliqueJoists(const Hollvik& layout, double width) {
    for (const Joist& q : layout.m_out_oblique_joist) {
        const Coord t = q.joist.GetDirection().GetPerpendicular() * (width / 2.0);
        const std::vector<Coord> strip = {q.joist.c1 - t, q.joist.c2 - t, q.joist.c2 + t,
                                          q.joist.c1 + t};
        for (const JoistLine& row : layout.m_out_joist_lines) {
            for (const Joist& piece : row.pieces) {
                if (piece.start_flags & EndFlagNotPlaced) continue;
                for (int k = 0; k <= 20; ++k) {
                    const Coord p = piece.joist.c1 + piece.joist.GetVector() * (k / 20.0);
                    EXPECT_NE(PointInsideShape, CheckPointInShape(strip, p))
                        << "piece of the row at y = " << piece.joist.c1.y;
                }
            }
        }
    }
}

// A rectangle whose top side is a quarter arc about (0, 0) of radius 2.5,
// bulging out, with fascia boards all round. Drawn from its lower left
// corner, or from the arc's first point.
DeckArea MakeQuarterArcDeck(bool start_on_arc = false) {
    const double c = 2.5 * std::cos(kPi / 4);
    DeckArea deck;
    std::vector<Coord> points;
    if (!start_on_arc) points = {{-c, -1}, {c, -1}};
    AppendArc(points, deck, Coord(c, c), Coord(0, 0), kPi / 2);
    points.push_back(Coord(-c, c));
    if (start_on_arc) {
        points.push_back(Coord(-c, -1));
        points.push_back(Coord(c, -1));
    }
    deck.m_shape_points = points;
    std::vector<int> all;
    for (size_t i = 0; i < points.size(); ++i) all.push_back(static_cast<int>(i));
    AddFascia(deck, all);
    return deck;
}

// Drawn from the arc's first point, the arc's offset vertices stand at both
// ends of the offset list; the chain is the same.
TEST_F(JoistLayoutTest, QuarterArcGivesTheSameChainFromEitherStart) {
    std::vector<Segment> chains[2];
    for (int start = 0; start < 2; ++start) {
        Hollvik layout;
        DeckArea deck = MakeQuarterArcDeck(start == 1);
        ASSERT_EQ(0, layout.OffsetOutline(deck));
        ASSERT_EQ(0, layout.CollectSlantEdges(deck));
        if (start == 1) {
            ASSERT_GE(layout.m_offset_rindex.back(), 0) << "the arc no longer wraps";
            ASSERT_GE(layout.m_offset_rindex.front(), 0);
        }
        ASSERT_EQ(0, layout.GenerateJoist(deck));
        for (const Joist& j : layout.m_out_oblique_joist) chains[start].push_back(j.joist);
    }
    ASSERT_EQ(chains[0].size(), chains[1].size());
    for (size_t k = 0; k < chains[0].size(); ++k) {
        EXPECT_COORD_NEAR(chains[0][k].c1, chains[1][k].c1, 1e-9);
        EXPECT_COORD_NEAR(chains[0][k].c2, chains[1][k].c2, 1e-9);
    }
}

TEST_F(JoistLayoutTest, QuarterArcGetsAChordChainInsideTheFascia) {
    DeckArea deck = MakeQuarterArcDeck();
    LayOutJoistsAndPillars(deck);
    ExpectChordsOnChainRadius(Layout().m_out_oblique_joist, Coord(0, 0), 2.5, JoistWidth() / 2);
    // The chain sweeps the offset arc less one chord: a little under 90
    // degrees at about 2.394 m, 3.76 m of arc in five chords.
    EXPECT_EQ(5u, Layout().m_out_oblique_joist.size());
    ExpectJoistsWithinDeck(deck);
    ExpectUnmarkedPiecesClearOfObliqueJoists(Layout(), JoistWidth());
    ExpectPillarsOnTheirJoists();
    for (const Joist& chord : Layout().m_out_oblique_joist) EXPECT_EQ(2u, chord.pillars.size());
}

// A half disc on the building: the straight side x = 0 carries the building
// line, the arc the fascia boards. Drawn from the arc's end, with the
// building side first, or from the arc's start, with the building side
// closing the outline.
DeckArea MakeHalfDisc(bool start_on_arc = false) {
    DeckArea deck;
    std::vector<Coord> points;
    if (!start_on_arc) points.push_back(Coord(0, 2));
    AppendArc(points, deck, Coord(0, -2), Coord(0, 0), kPi);
    if (start_on_arc) points.push_back(Coord(0, 2));
    deck.m_shape_points = points;
    std::vector<int> chords;
    for (int i = deck.m_arc_begin[0]; i <= deck.m_arc_end[0]; ++i) chords.push_back(i);
    AddFascia(deck, chords);
    deck.m_build_lines.push_back(Segment(Coord(0, 2), Coord(0, -2)));
    return deck;
}

TEST_F(JoistLayoutTest, HalfDiscGetsOneChainAndRowsStopAtIt) {
    for (bool start_on_arc : {false, true}) {
        SCOPED_TRACE(start_on_arc ? "drawn from the arc's start" : "drawn from the arc's end");
        m_layout = std::make_unique<Hollvik>();
        DeckArea deck = MakeHalfDisc(start_on_arc);
        LayOutJoistsAndPillars(deck);
        // The building side is no slanted edge, and no joist runs along it.
        EXPECT_TRUE(deck.m_slant_lines.empty());
        ExpectChordsOnChainRadius(Layout().m_out_oblique_joist, Coord(0, 0), 2.0, JoistWidth() / 2);
        // About 5.9 m of arc at the chain radius: seven chords.
        EXPECT_EQ(7u, Layout().m_out_oblique_joist.size());
        ExpectJoistsWithinDeck(deck);
        ExpectUnmarkedPiecesClearOfObliqueJoists(Layout(), JoistWidth());
        ExpectPillarsOnTheirJoists();
        // Every row starts at the building side, which moves in by its
        // vertical clearance next to an arc, and knows the building is there.
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            ASSERT_FALSE(row.pieces.empty());
            EXPECT_NEAR(0.0155, row.pieces[0].joist.c1.x, 1e-9);
            EXPECT_TRUE(row.pieces[0].start_flags & EndFlagBuilding);
        }
    }
}

}  // namespace

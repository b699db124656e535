// Decks, settings and invariant checks shared by the joist and pillar tests.
#pragma once

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ProductTables.h"
#include "layout/EndFlags.h"
#include "support/ProductLineSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

// Settings as the deck settings dialog leaves them: the product rows of the
// line and joist type, the first pillar row of the table, its pitch.
inline DeckSet MakeDeckSettings(int line, int board_direction, int joist_type = JoistAluminium) {
    DeckSet set = hollvik_test::ProductLineSettings(line, board_direction);
    set.joist_type = static_cast<int16_t>(joist_type);
    set.joist_spec = &g_joist_specs[joist_type - 1];
    set.pillar_spec = FindPillarSpecs(line * 10 + joist_type);
    set.pillar_pitch = static_cast<int>(set.pillar_spec->std_pitch);
    return set;
}

inline DeckArea MakeDeck(const std::vector<Coord>& outline) {
    DeckArea deck;
    deck.m_shape_points = outline;
    return deck;
}

// A fascia line along each outline edge whose index is listed.
inline void AddFascia(DeckArea& deck, const std::vector<int>& edges) {
    const std::vector<Coord>& P = deck.m_shape_points;
    for (int i : edges) {
        deck.m_panel_lines.push_back(Segment(P[i], P[(i + 1) % P.size()]));
        deck.m_panel_rindex.push_back(deck.FindArcRange(i));
    }
}

// Appends an arc from start about centre through angle radians (positive
// counter-clockwise) as chord points about 1 cm apart, the way the sketch
// reader expands it: its last point is left to whatever follows.
inline void AppendArc(std::vector<Coord>& points, DeckArea& deck, const Coord& start,
                      const Coord& centre, double angle) {
    const double radius = (start - centre).GetLength();
    int n = std::abs(static_cast<int>(std::trunc(radius * angle / 0.01 + 0.5)));
    if (n < 1) n = 1;
    const double step = angle / n;
    const Coord e = (start - centre).Normalize();
    deck.m_arc_center.push_back(centre);
    deck.m_arc_begin.push_back(static_cast<int>(points.size()));
    for (int k = 0; k < n; ++k) {
        const double t = k * step;
        points.push_back(centre + Coord(e.x * std::cos(t) - e.y * std::sin(t),
                                        e.x * std::sin(t) + e.y * std::cos(t)) *
                                      radius);
    }
    deck.m_arc_end.push_back(static_cast<int>(points.size()) - 1);
}

inline double Sq(double v) { return v * v; }

// A number as a test name may hold it: 0.85 is "0_85".
inline std::string NumberInTestName(double value) {
    std::ostringstream s;
    s << value;
    std::string text = s.str();
    std::replace(text.begin(), text.end(), '.', '_');
    std::replace(text.begin(), text.end(), '-', 'm');
    return text;
}

class JoistLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_saved = g_deckset;
        UseSettings(1, BoardVertical);
    }
    void TearDown() override { g_deckset = m_saved; }

    void UseSettings(int line, int board_direction, int joist_type = JoistAluminium) {
        g_deckset = MakeDeckSettings(line, board_direction, joist_type);
    }

    double JoistWidth() const { return g_deckset.joist_spec->width / 1000.0; }

    // The stages before the joists that decide their input: the offset
    // outline and its slanted edges.
    void PrepareOutline(DeckArea& deck) {
        ASSERT_EQ(0, m_layout->OffsetOutline(deck));
        ASSERT_EQ(0, m_layout->CollectSlantEdges(deck));
    }

    void LayOutJoists(DeckArea& deck) {
        PrepareOutline(deck);
        ASSERT_EQ(0, m_layout->GenerateJoist(deck));
    }

    void LayOutJoistsAndPillars(DeckArea& deck) {
        LayOutJoists(deck);
        ASSERT_EQ(0, m_layout->GeneratePillar(deck));
    }

    // The pillar layout alone, on rows and joists set up by the test.
    void RunPillars() {
        DeckArea unused;
        ASSERT_EQ(0, m_layout->GeneratePillar(unused));
    }

    Hollvik& Layout() { return *m_layout; }

    std::vector<const Joist*> AllExtraJoists() const {
        std::vector<const Joist*> out;
        for (const Joist& j : m_layout->m_out_oblique_joist) out.push_back(&j);
        for (const Joist& j : m_layout->m_out_outline_joist) out.push_back(&j);
        for (const Joist& j : m_layout->m_out_open_joist) out.push_back(&j);
        return out;
    }

    // Samples along the centre line and, for row pieces, along both sides
    // of the joist: none may lie outside the offset outline or strictly
    // inside the opening.
    void ExpectJoistsWithinDeck(const DeckArea& deck) {
        const double half = JoistWidth() / 2.0 * 0.99;
        for (const JoistLine& row : m_layout->m_out_joist_lines) {
            for (const Joist& piece : row.pieces) ExpectSamplesWithin(deck, piece.joist, half);
        }
        for (const Joist* j : AllExtraJoists()) ExpectSamplesWithin(deck, j->joist, 0.0);
    }

    void ExpectSamplesWithin(const DeckArea& deck, const Segment& s, double half) {
        const Coord side = s.GetDirection().GetPerpendicular() * half;
        for (int k = 1; k < 100; ++k) {
            const Coord c = s.c1 + (s.c2 - s.c1) * (k / 100.0);
            for (const Coord& p : {c, c + side, c - side}) {
                EXPECT_NE(PointOutsideShape, CheckPointInShape(m_layout->m_offset_points, p))
                    << "(" << p.x << ", " << p.y << ") of the joist (" << s.c1.x << ", " << s.c1.y
                    << ")-(" << s.c2.x << ", " << s.c2.y << ") lies outside the offset outline";
                if (deck.m_open_points.size() >= 3) {
                    EXPECT_NE(PointInsideShape, CheckPointInShape(deck.m_open_points, p))
                        << "(" << p.x << ", " << p.y << ") lies in the opening";
                }
            }
        }
    }

    // Every pillar stands on the joist that carries it.
    void ExpectPillarsOnTheirJoists() {
        for (const JoistLine& row : m_layout->m_out_joist_lines) {
            for (const Joist& piece : row.pieces) ExpectPillarsOn(piece);
        }
        for (const Joist* j : AllExtraJoists()) ExpectPillarsOn(*j);
    }

    void ExpectPillarsOn(const Joist& j) {
        for (const Coord& p : j.pillars) {
            EXPECT_TRUE(IsPointOnSegment(p, j.joist.c1, j.joist.c2))
                << "pillar (" << p.x << ", " << p.y << ") off its joist (" << j.joist.c1.x << ", "
                << j.joist.c1.y << ")-(" << j.joist.c2.x << ", " << j.joist.c2.y << ")";
        }
    }

    std::unique_ptr<Hollvik> m_layout = std::make_unique<Hollvik>();

private:
    DeckSet m_saved;
};

#define EXPECT_COORD_NEAR(expected, actual, tol)          \
    do {                                                 \
        const Coord e_ = (expected);                     \
        const Coord a_ = (actual);                       \
        EXPECT_NEAR(e_.x, a_.x, tol) << "x of " #actual; \
        EXPECT_NEAR(e_.y, a_.y, tol) << "y of " #actual; \
    } while (0)

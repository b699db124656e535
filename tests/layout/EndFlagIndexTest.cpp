// The end-flag index answers what the plain scan answers: over seeded random
// decks with long chorded arcs, for member lines that end on edges, near
// them, on corners and far away, in every direction.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "layout/EndFlagIndex.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// A counter-clockwise outline: a rectangle whose top side bulges into an
// arc of the given number of chords, with an opening, fascia lines on some
// edges, building-body lines along the bottom and slanted lines.
DeckArea RandomDeck(std::mt19937& random, int chords) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double w = 5.0 + 20.0 * unit(random), d = 3.0 + 10.0 * unit(random), r = 0.2 * w;
    DeckArea deck;
    deck.m_shape_points = {{0, 0}, {w, 0}, {w, d}};
    for (int i = 0; i <= chords; ++i) {
        const double a = kPi * i / chords;
        deck.m_shape_points.emplace_back(w / 2 + r * std::cos(a), d + r * std::sin(a) * unit(random));
    }
    deck.m_shape_points.emplace_back(0, d);
    deck.m_open_points = {{0.3 * w, 0.3 * d}, {0.3 * w, 0.5 * d}, {0.4 * w, 0.5 * d}, {0.4 * w, 0.3 * d}};
    const std::vector<Coord>& p = deck.m_shape_points;
    for (size_t i = 0; i < p.size(); ++i)
        if (unit(random) < 0.6) deck.m_panel_lines.emplace_back(p[i], p[(i + 1) % p.size()]);
    deck.m_build_lines = {Segment(Coord(0, 0), Coord(w, 0))};
    deck.m_slant_lines = {Segment(Coord(w, 0), Coord(w - 1, 1)), Segment(Coord(1, d), Coord(0, d - 1))};
    return deck;
}

// A point on an edge, at a corner, near an edge or anywhere.
Coord RandomEnd(std::mt19937& random, const DeckArea& deck) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const std::vector<Coord>& p = deck.m_shape_points;
    const size_t i = size_t(unit(random) * double(p.size())) % p.size();
    const Coord a = p[i], b = p[(i + 1) % p.size()];
    switch (int(unit(random) * 4)) {
        case 0: return a + (b - a) * unit(random);
        case 1: return a;
        case 2: return a + (b - a) * unit(random) + Coord(0.0015 * (unit(random) - 0.5), 0.0015 * (unit(random) - 0.5));
        default: return Coord(30 * unit(random) - 2, 20 * unit(random) - 2);
    }
}

TEST(EndFlagIndexTest, AnswersWhatThePlainScanAnswers) {
    std::mt19937 random(3105);
    for (int chords : {3, 157, 1257}) {
        SCOPED_TRACE(chords);
        for (int n = 0; n < 4; ++n) {
            const DeckArea deck = RandomDeck(random, chords);
            std::vector<Segment> lines;
            for (int k = 0; k < 300; ++k) {
                const Coord a = RandomEnd(random, deck);
                const Coord b = k % 3 == 0 ? Coord(a.x, RandomEnd(random, deck).y)
                                           : k % 3 == 1 ? Coord(RandomEnd(random, deck).x, a.y)
                                                        : RandomEnd(random, deck);
                lines.emplace_back(a, b);
            }
            std::vector<std::array<int, 2>> plain;
            for (const Segment& line : lines) {
                int flags[2];
                Hollvik::GetEndFlags(line, flags, deck);
                plain.push_back({flags[0], flags[1]});
            }
            const EndFlagIndex index(deck);
            ASSERT_EQ(EndFlagIndex::For(deck), &index);
            int flagged = 0;
            for (size_t k = 0; k < lines.size(); ++k) {
                int flags[2];
                Hollvik::GetEndFlags(lines[k], flags, deck);
                ASSERT_EQ(flags[0], plain[k][0]) << "line " << k;
                ASSERT_EQ(flags[1], plain[k][1]) << "line " << k;
                if (flags[0] != 0 || flags[1] != 0) ++flagged;
            }
            // The cases reach the flags, not only their absence.
            EXPECT_GT(flagged, 100);
            // An index made inside it shares its grids and answers the same.
            const EndFlagIndex inner(deck);
            ASSERT_EQ(EndFlagIndex::For(deck), &inner);
            for (size_t k = 0; k < lines.size(); k += 7) {
                int flags[2];
                Hollvik::GetEndFlags(lines[k], flags, deck);
                ASSERT_EQ(flags[0], plain[k][0]) << "line " << k;
                ASSERT_EQ(flags[1], plain[k][1]) << "line " << k;
            }
        }
    }
}

TEST(EndFlagIndexTest, AnIndexServesOnlyItsOwnDeckAndOnlyWhileItLives) {
    std::mt19937 random(7);
    const DeckArea deck = RandomDeck(random, 20);
    const DeckArea other = deck;
    {
        const EndFlagIndex index(deck);
        EXPECT_EQ(EndFlagIndex::For(deck), &index);
        EXPECT_EQ(EndFlagIndex::For(other), nullptr);
        {
            const EndFlagIndex inner(deck);
            EXPECT_EQ(EndFlagIndex::For(deck), &inner);
        }
        EXPECT_EQ(EndFlagIndex::For(deck), &index);
    }
    EXPECT_EQ(EndFlagIndex::For(deck), nullptr);
}

}  // namespace

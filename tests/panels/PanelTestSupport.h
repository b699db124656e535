// Deck areas built the way sketch reading and panel matching leave them, the
// settings the fascia stage reads, and geometric checks on fascia boards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/LayoutRecords.h"
#include "geometry/Geometry.h"

namespace panels_test {

// Chord spacing of sketch arcs, as the sketch reader expands them.
constexpr double kChordSpacing = 0.01;

// Builds a counter-clockwise outline edge by edge; arcs become chord runs.
// Each edge can carry a fascia line running with the outline, as panel
// matching leaves it: straight lines as drawn, chords as the outline's own
// with the arc's number.
class DeckBuilder {
public:
    explicit DeckBuilder(const Coord& start) : m_start(start) { m_deck.m_shape_points.push_back(start); }

    DeckBuilder& LineTo(const Coord& p, bool fascia = true) {
        m_edges.push_back({fascia, -1});
        Append(p);
        return *this;
    }

    // A circular arc to p turning by the signed angle (counter-clockwise > 0).
    DeckBuilder& ArcTo(const Coord& p, double angle, bool fascia = true) {
        const Coord a = m_deck.m_shape_points.back();
        const Coord half = (p - a) * 0.5;
        const Coord centre = a + half + Coord(half).GetPerpendicular() * (1.0 / std::tan(angle / 2.0));
        const double radius = (a - centre).GetLength();
        int chords = static_cast<int>(std::fabs(std::trunc(radius * angle / kChordSpacing + 0.5)));
        if (chords < 1) chords = 1;
        const int arc = static_cast<int>(m_deck.m_arc_center.size());
        m_deck.m_arc_center.push_back(centre);
        m_deck.m_arc_begin.push_back(static_cast<int>(m_deck.m_shape_points.size()) - 1);
        const Coord e = a - centre;
        const double step = angle / chords;
        for (int k = 1; k <= chords; ++k) {
            m_edges.push_back({fascia, arc});
            if (k == chords) {
                Append(p);
            } else {
                const double t = step * k;
                Append(centre +
                       Coord(e.x * std::cos(t) - e.y * std::sin(t), e.x * std::sin(t) + e.y * std::cos(t)));
            }
        }
        m_deck.m_arc_end.push_back(static_cast<int>(m_edges.size()) - 1);
        return *this;
    }

    DeckBuilder& BuildingLine(const Segment& line) {
        m_deck.m_build_lines.push_back(line);
        return *this;
    }

    // A clockwise opening; with fascia, its lines run against it.
    DeckBuilder& Opening(const std::vector<Coord>& clockwise, bool fascia) {
        m_deck.m_open_points = clockwise;
        if (fascia) {
            const std::size_t n = clockwise.size();
            for (std::size_t i = 0; i < n; ++i) {
                m_opening_lines.push_back(Segment(clockwise[(i + 1) % n], clockwise[i]));
            }
        }
        return *this;
    }

    // The last edge must end at the start point, which is not repeated.
    DeckArea Build() const {
        DeckArea deck = m_deck;
        const std::size_t n = deck.m_shape_points.size();
        for (std::size_t i = 0; i < m_edges.size(); ++i) {
            if (!m_edges[i].fascia) continue;
            deck.m_panel_lines.push_back(Segment(deck.m_shape_points[i], deck.m_shape_points[(i + 1) % n]));
            deck.m_panel_rindex.push_back(m_edges[i].arc);
        }
        for (const Segment& line : m_opening_lines) {
            deck.m_panel_lines.push_back(line);
            deck.m_panel_rindex.push_back(-1);
        }
        return deck;
    }

private:
    struct Edge {
        bool fascia;
        int arc;
    };

    void Append(const Coord& p) {
        if (p == m_start) return;  // closing edge
        m_deck.m_shape_points.push_back(p);
    }

    Coord m_start;
    DeckArea m_deck;
    std::vector<Edge> m_edges;
    std::vector<Segment> m_opening_lines;
};

// Keeps g_deckset as it was around each test.
class DeckSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { m_saved = g_deckset; }
    void TearDown() override { g_deckset = m_saved; }

    static void UseSettings(int deck_line, int board_direction) {
        g_deckset.deck_line = static_cast<int16_t>(deck_line);
        g_deckset.board_direction = board_direction;
        g_deckset.line_spec = &g_line_specs[deck_line - 1];
        g_deckset.board_spec = &g_board_specs[deck_line - 1];
        g_deckset.panel_spec = &g_panel_specs[deck_line - 1];
        g_deckset.joist_spec = &g_joist_specs[0];
    }

private:
    DeckSet m_saved;
};

// The fascia-board stage alone on one deck, under the settings of the test.
class PanelStageTest : public DeckSettingsTest {
protected:
    static std::vector<Board> RunStage(DeckArea deck) {
        Hollvik hollvik;
        EXPECT_EQ(hollvik.GeneratePanel(deck), 0);
        return hollvik.m_out_panel;
    }
};

inline double Distance(const Coord& a, const Coord& b) { return (a - b).GetLength(); }

inline double DistanceToSegment(const Coord& p, const Coord& a, const Coord& b) {
    const Coord d = b - a;
    const double len2 = d.Dot(d);
    double t = len2 > 0.0 ? (p - a).Dot(d) / len2 : 0.0;
    if (t < 0.0) t = 0.0;
    if (t > 1.0) t = 1.0;
    return Distance(p, a + d * t);
}

// Inside the polygon (even-odd) and farther than margin from every edge.
inline bool IsDeepInside(const std::vector<Coord>& poly, const Coord& p, double margin) {
    const std::size_t n = poly.size();
    if (n < 3) return false;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Coord& a = poly[i];
        const Coord& b = poly[j];
        if (DistanceToSegment(p, a, b) <= margin) return false;
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Points inside a board: across its thickness between facing front and back
// points, close to the ends of long pieces where corners overlap if at all.
inline std::vector<Coord> SampleBoard(const std::vector<Coord>& outline) {
    static const double kAcross[] = {0.05, 0.25, 0.5, 0.75, 0.95};
    static const double kNearEnds[] = {0.0005, 0.002, 0.005, 0.008, 0.011, 0.014, 0.02, 0.05};
    std::vector<Coord> samples;
    const std::size_t n = outline.size();
    const std::size_t m = n / 2;
    for (std::size_t k = 0; k + 1 < m; ++k) {
        const Coord f0 = outline[k];
        const Coord f1 = outline[k + 1];
        const Coord b0 = outline[n - 1 - k];
        const Coord b1 = outline[n - 2 - k];
        const double length = Distance(f0, f1);
        std::vector<double> along = {0.1, 0.25, 0.5, 0.75, 0.9};
        if (length > 0.1) {
            for (double d : kNearEnds) {
                along.push_back(d / length);
                along.push_back(1.0 - d / length);
            }
        }
        for (double u : along) {
            const Coord front = f0 + (f1 - f0) * u;
            const Coord back = b0 + (b1 - b0) * u;
            for (double v : kAcross) {
                const Coord p = front + (back - front) * v;
                if (IsDeepInside(outline, p, 1e-7)) samples.push_back(p);
            }
        }
    }
    return samples;
}

// No sampled point of a board lies inside another board deeper than margin.
inline void ExpectNoOverlap(const std::vector<Board>& boards, double margin = 1e-7) {
    for (std::size_t i = 0; i < boards.size(); ++i) {
        const std::vector<Coord> samples = SampleBoard(boards[i].outline);
        EXPECT_FALSE(samples.empty()) << "board " << i << " has no inside";
        for (std::size_t j = 0; j < boards.size(); ++j) {
            if (j == i) continue;
            for (const Coord& p : samples) {
                if (IsDeepInside(boards[j].outline, p, margin)) {
                    ADD_FAILURE() << "board " << i << " overlaps board " << j << " at (" << p.x << ", " << p.y
                                  << ")";
                    break;
                }
            }
        }
    }
}

inline void ExpectNear(const Coord& actual, const Coord& expected, double tolerance,
                       const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
}

}  // namespace panels_test

// Chord joists of arcs tighter than the arc clearance: a convex arc's chain
// lies the clearance nearer its centre, so an arc of a smaller offset radius
// has no room for one.
#include <cmath>
#include <string>

#include "JoistTestSupport.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Line 1, rows along x: fascia, gap a and joist width.
constexpr double kArcClearanceLine1 = 0.012 + 0.003 + 0.076;

struct TightArcCase {
    const char* name;
    double radius;  // of the offset arc
    int chords;
};

class TightArcChainTest : public JoistLayoutTest, public ::testing::WithParamInterface<TightArcCase> {};

// A convex quarter arc about the origin from angle 0, as the outline offset
// leaves it: twelve arc vertices and the straight vertex that closes it.
TEST_P(TightArcChainTest, ChainStaysOnTheArcsSideOfItsCentre) {
    const TightArcCase& c = GetParam();
    DeckArea deck;
    deck.m_arc_center.push_back(Coord(0, 0));
    const int steps = 12;
    for (int k = 0; k <= steps; ++k) {
        const double a = kPi / 2 * k / steps;
        Layout().m_offset_points.push_back(Coord(std::cos(a), std::sin(a)) * c.radius);
        Layout().m_offset_rindex.push_back(k < steps ? 0 : -1);
    }
    Layout().m_offset_points.push_back(Coord(-1, -1));
    Layout().m_offset_rindex.push_back(-1);
    Layout().AddArcChordJoists(deck);

    const std::vector<Joist>& chords = Layout().m_out_oblique_joist;
    ASSERT_EQ(static_cast<size_t>(c.chords), chords.size());
    const Coord middle = Coord(1, 1).Normalize();
    for (const Joist& chord : chords) {
        // Moved back by half a joist width the ends lie on the chain radius,
        // on the arc's side of the centre.
        const Coord back = chord.joist.GetDirection().GetPerpendicular() * (JoistWidth() / 2);
        for (const Coord& end : {chord.joist.c1 + back, chord.joist.c2 + back}) {
            EXPECT_NEAR(c.radius - kArcClearanceLine1, end.GetLength(), 1e-9);
            EXPECT_GT(end.Dot(middle), 0.0);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Radii, TightArcChainTest,
                         ::testing::Values(TightArcCase{"Radius0_08", 0.08, 0},
                                           TightArcCase{"RadiusAtTheClearance", kArcClearanceLine1, 0},
                                           TightArcCase{"Radius0_1", 0.1, 1},
                                           TightArcCase{"Radius2", 2.0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The cheap proof of a crossing inside both segments never proves one that
// GetCrossParams places outside either: seeded pairs of random segments,
// pairs whose ends lie just beside the other line, boards across joists as
// a deck lays them, and the cases it must leave to the full crossing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "geometry/Intersection.h"

namespace {

// Counts the proofs, failing on any that GetCrossParams contradicts.
int CheckProof(const Segment& s1, const Segment& s2) {
    if (!CrossingSieve(s1).IsClearCrossing(s2)) return 0;
    double t1 = -1.0, t2 = -1.0;
    const bool crossed = GetCrossParams(t1, t2, s1, s2);
    EXPECT_TRUE(crossed && 0.0 < t1 && t1 < 1.0 && 0.0 < t2 && t2 < 1.0)
        << s1.c1.x << "," << s1.c1.y << " " << s1.c2.x << "," << s1.c2.y << " / " << s2.c1.x << "," << s2.c1.y << " "
        << s2.c2.x << "," << s2.c2.y << " t " << t1 << " " << t2;
    return 1;
}

bool Crossing(const Segment& s1, const Segment& s2) {
    double t1 = 0.0, t2 = 0.0;
    return GetCrossParams(t1, t2, s1, s2) && 0.0 < t1 && t1 < 1.0 && 0.0 < t2 && t2 < 1.0;
}

TEST(ClearCrossingTest, ProvesOnlyWhatGetCrossParamsPlacesInsideBoth) {
    std::mt19937 random(4093);
    std::uniform_real_distribution<double> place(-900.0, 900.0), reach(-3.0, 3.0), unit(0.0, 1.0), power(-16.0, -4.0);
    // On either side, from far below the rounding of the coordinates to
    // beyond the proof's margin.
    auto beside = [&](std::mt19937& r) { return (unit(r) < 0.5 ? -1.0 : 1.0) * std::pow(10.0, power(r)); };
    for (int k = 0; k < 300000; ++k) {
        const Coord a(place(random), place(random));
        const Coord b = a + Coord(reach(random), reach(random)) * (k % 7 == 0 ? 100.0 : k % 7 == 1 ? 0.001 : 1.0);
        const Coord along = b - a;
        const Coord normal = Coord(-along.y, along.x) * (1.0 / along.GetLength());
        // The second segment through the first one's line, its ends often
        // just beside that line or just beside the first one's ends.
        const Coord through = a + along * (unit(random) * 1.2 - 0.1);
        Coord c = through + Coord(reach(random), reach(random));
        Coord d = through - Coord(reach(random), reach(random)) * (k % 3 == 0 ? 1e-3 : 1.0);
        if (k % 4 == 1) c = through + normal * beside(random);
        if (k % 4 == 2) d = a + normal * beside(random) * (unit(random) < 0.5 ? 1.0 : 1e-3);
        if (k % 11 == 0) d = c + along * (1.0 + beside(random));  // nearly parallel
        const Segment s1(a, b), s2(c, d);
        CheckProof(s1, s2);
        CheckProof(s2, s1);
    }
    // Boards across joists: 0.145 m boards over joists every 0.45 m, the
    // board ends over a joist or just short of one.
    int proved = 0, crossings = 0;
    for (int row = 0; row < 70; ++row) {
        const double y = 0.07 + 0.145 * row;
        const Segment board(Coord(0.0005 * (row % 3), y), Coord(19.8 + 0.45 * (row % 2), y));
        for (int j = 0; j <= 45; ++j) {
            const Segment joist(Coord(0.45 * j, 0.0), Coord(0.45 * j + 1e-4 * (j % 2), 10.0));
            proved += CheckProof(board, joist);
            crossings += Crossing(board, joist) ? 1 : 0;
        }
    }
    // The proof is worth having: it answers nearly every crossing of a deck.
    EXPECT_GT(crossings, 2500);
    EXPECT_GT(proved, crossings * 95 / 100);
}

TEST(ClearCrossingTest, LeavesTheDoubtfulCasesToTheFullCrossing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Segment across({0, 0}, {1, 0});
    struct Case {
        const char* what;
        Segment s1, s2;
    };
    const Case cases[] = {
        {"ends just beside the other line", across, Segment({0.5, 5e-6}, {0.5, 1})},
        {"the crossing just beside an end", across, Segment({1 - 5e-6, -1}, {1 - 5e-6, 1})},
        {"nearly parallel", across, Segment({0, -1e-4}, {1, 1e-4})},
        {"too short", across, Segment({0.5, -4e-4}, {0.5, 4e-4})},
        {"far from the origin", Segment({5000, 0}, {5001, 0}), Segment({5000.5, -1}, {5000.5, 1})},
        {"no number", across, Segment({0.5, -1}, {nan, 1})},
        {"apart", across, Segment({2, -1}, {2, 1})},
    };
    for (const Case& c : cases) EXPECT_FALSE(CrossingSieve(c.s1).IsClearCrossing(c.s2)) << c.what;
    EXPECT_TRUE(CrossingSieve(across).IsClearCrossing(Segment({0.5, -1}, {0.5, 1})));
    EXPECT_TRUE(CrossingSieve(Segment({-900, -900}, {900, 900})).IsClearCrossing(Segment({-900, 900}, {900, -900})));
}

}  // namespace

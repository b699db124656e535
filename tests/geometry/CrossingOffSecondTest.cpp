// The cheap refusal of a crossing inside the second segment never refuses
// one that GetCrossParams places inside it: seeded pairs of random segments
// and of nearby chords of arcs, as fascia boards lie.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "geometry/Intersection.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Counts the refusals, failing on any that GetCrossParams contradicts.
int CheckRefusals(const Segment& s1, const Segment& s2) {
    if (!IsCrossingOffSecond(s1, s2)) return 0;
    double t1 = 0.0, t2 = 0.0;
    if (GetCrossParams(t1, t2, s1, s2)) {
        EXPECT_FALSE(0.0 < t2 && t2 < 1.0) << s1.c1.x << "," << s1.c1.y << " " << s1.c2.x << "," << s1.c2.y << " / "
                                           << s2.c1.x << "," << s2.c1.y << " " << s2.c2.x << "," << s2.c2.y;
    }
    return 1;
}

TEST(CrossingOffSecondTest, RefusesOnlyWhatGetCrossParamsRefuses) {
    std::mt19937 random(2047);
    std::uniform_real_distribution<double> place(-200.0, 200.0), reach(-3.0, 3.0), unit(0.0, 1.0);
    int refused = 0, tried = 0;
    for (int k = 0; k < 200000; ++k) {
        const Coord a(place(random), place(random));
        const Coord b = a + Coord(reach(random), reach(random)) * (k % 5 == 0 ? 30.0 : 1.0);
        // The second one often near the first one's line, or through it.
        const Coord on = a + (b - a) * (unit(random) * 1.4 - 0.2);
        const Coord c = k % 2 ? on + Coord(reach(random), reach(random)) * 0.01 : Coord(place(random), place(random));
        const Coord d = c + Coord(reach(random), reach(random)) * (k % 3 == 0 ? 0.01 : 1.0);
        refused += CheckRefusals(Segment(a, b), Segment(c, d));
        ++tried;
    }
    // Chords of arcs, each extended by 0.2 at both ends against its neighbours.
    for (const int chords : {157, 1257, 5000}) {
        const double radius = 5.0 + chords / 1000.0;
        std::vector<Coord> arc;
        for (int k = 0; k <= chords; ++k) {
            const double angle = kPi / 2.0 * k / chords;
            arc.emplace_back(15.0 + radius * std::cos(angle), 5.0 + radius * std::sin(angle));
        }
        for (int i = 0; i < chords; ++i) {
            const Coord dir = (arc[i + 1] - arc[i]).Normalize();
            const Segment extended(arc[i] - dir * 0.2, arc[i + 1] + dir * 0.2);
            for (int j = std::max(0, i - 80); j < std::min(chords, i + 80); ++j) {
                refused += CheckRefusals(extended, Segment(arc[j], arc[j + 1]));
                ++tried;
            }
        }
    }
    // The refusal is worth having: most of these pairs are refused.
    EXPECT_GT(refused, tried / 4);
    // Parallel, too short or too far from the origin: nothing is said.
    EXPECT_FALSE(IsCrossingOffSecond(Segment({0, 0}, {1, 0}), Segment({0, 1}, {1, 1})));
    EXPECT_FALSE(IsCrossingOffSecond(Segment({0, 0}, {1, 0}), Segment({0, 1}, {0, 1})));
    EXPECT_FALSE(IsCrossingOffSecond(Segment({0, 0}, {2000, 0}), Segment({0, 1}, {1, 2})));
    EXPECT_TRUE(IsCrossingOffSecond(Segment({0, 0}, {1, 0}), Segment({0, 1}, {1, 2})));
}

}  // namespace

// A crossing line worked out once answers every crossing exactly as the
// plain segments do: the same answer and the same parameters, bit for bit,
// for seeded pairs of every kind (axis-aligned as boards and joists lie,
// oblique, nearly parallel, without length, far from the origin, not
// finite).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "geometry/Intersection.h"

namespace {

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CrossingLineTest, AnswersAsThePlainSegmentsBitForBit) {
    std::mt19937 random(1229);
    std::uniform_real_distribution<double> place(-30.0, 30.0), reach(-4.0, 4.0), tiny(-1e-6, 1e-6);
    auto segment = [&](int kind) {
        const Coord a(place(random), place(random));
        switch (kind % 8) {
            case 0: return Segment(a, a + Coord(reach(random), 0.0));  // along x
            case 1: return Segment(a, a + Coord(0.0, reach(random)));  // along y
            case 2: return Segment(a, a + Coord(tiny(random), tiny(random)));  // hardly any length
            case 3: return Segment(a, a);
            case 4: {  // far out on one axis or both
                const Coord far = a + Coord(kind % 16 < 8 ? 20000.0 : 0.0, 15000.0);
                return Segment(far, far + Coord(reach(random), reach(random)));
            }
            case 5: return Segment(a, a + Coord(1.0, 1e-9 * reach(random)));  // nearly along x
            default: return Segment(a, a + Coord(reach(random), reach(random)));
        }
    };
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<Segment> odd = {Segment({std::nan(""), 0}, {1, 1}), Segment({0, 0}, {inf, 1}),
                                Segment({-inf, 2}, {inf, 2}), Segment({1e300, 1e300}, {-1e300, 3})};
    int crossings = 0, far = 0;
    for (int k = 0; k < 200000; ++k) {
        Segment s1 = segment(k), s2 = segment(k / 8 + int(random() % 8));
        if (k % 1000 == 0) s1 = odd[size_t(k / 1000) % odd.size()];
        if (k % 1000 == 500) s2 = odd[size_t(k / 1000) % odd.size()];
        if (k % 3 == 0) {  // through each other
            const Coord mid = (s1.c1 + s1.c2) * 0.5;
            s2 = Segment(mid - Coord(reach(random), reach(random)), mid + Coord(reach(random), reach(random)));
        }
        double t1 = -7.0, t2 = -7.0, u1 = -7.0, u2 = -7.0;
        const bool plain = GetCrossParams(t1, t2, s1, s2);
        const bool prepared = GetCrossParams(u1, u2, CrossingLine(s1), CrossingLine(s2));
        ASSERT_EQ(plain, prepared) << k;
        ASSERT_TRUE(SameBits(t1, u1) && SameBits(t2, u2)) << k << ": " << t1 << " " << u1 << ", " << t2 << " " << u2;
        crossings += plain ? 1 : 0;
        far += k % 8 == 4 ? 1 : 0;
    }
    // Most pairs cross somewhere on their lines; the far ones were tried.
    EXPECT_GT(crossings, 100000);
    EXPECT_GT(far, 10000);

    const CrossingLine line(Segment({0, 0}, {3, 0}));
    EXPECT_EQ(line.GetSegment().c2.x, 3.0);
    EXPECT_EQ(line.GetBox().max.x, 3.0);
}

}  // namespace

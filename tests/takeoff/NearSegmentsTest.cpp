// The segments near a box, found through the kept index, are those a walk
// over the whole list keeps with BoxesApart, in list order: seeded lists
// and boxes, the same list asked again and again, and the list changed in
// one segment or in its length between the questions.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "takeoff/NearSegments.h"

namespace {

std::vector<int> Walked(const std::vector<Segment>& segments, const Box& box, double reach) {
    std::vector<int> near;
    for (size_t i = 0; i < segments.size(); ++i)
        if (!BoxesApart(segments[i].GetBox(), box, reach)) near.push_back(int(i));
    return near;
}

TEST(NearSegmentsTest, FindsWhatTheWalkKeeps) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::mt19937 random(31);
    std::uniform_real_distribution<double> place(-50.0, 250.0), step(-0.3, 0.3), unit(0.0, 1.0);
    NearSegments index;
    std::vector<int> near;
    for (int list = 0; list < 12; ++list) {
        SCOPED_TRACE(list);
        // Joints of many runs side by side, far places, and a few that no
        // grid can place.
        std::vector<Segment> segments;
        const int count = 50 + 400 * list;
        const double scale = list % 4 == 3 ? 1e7 : 1.0;
        for (int i = 0; i < count; ++i) {
            const Coord a(place(random) * scale, place(random) * scale);
            segments.emplace_back(a, a + Coord(step(random), step(random)));
        }
        segments.emplace_back(Coord(3, 3), Coord(3, 3));
        segments.emplace_back(Coord(nan, 1), Coord(2, 2));
        segments.emplace_back(Coord(-inf, 5), Coord(5, 5));
        for (int q = 0; q < 300; ++q) {
            Box box;
            if (q % 50 != 7) {
                const Coord c(place(random) * scale, place(random) * scale);
                box.Add(c).Add(c + Coord(unit(random), unit(random)) * (q % 3 == 0 ? 40.0 : 4.0) * scale);
            }
            if (q % 50 == 11) box.Add(Coord(inf, 0));
            const double reaches[] = {0.0, 0.137, 2.5, 1e-300, 1e6, -0.5, nan, inf};
            const double reach = reaches[q % 8];
            index.Find(segments, 0, box, reach, &near);
            ASSERT_EQ(near, Walked(segments, box, reach)) << "query " << q << " reach " << reach;
            // The list changed between two questions: the same size, or
            // one more.
            if (q == 150) segments[size_t(count / 2)].c2.x += 100.0 * scale;
            if (q == 200) segments.emplace_back(Coord(box.min.x, box.min.y), Coord(box.min.x, box.min.y + 0.1));
        }
    }
    // Segments just inside and just outside the reach on every side.
    std::vector<Segment> edge;
    const Box box(Coord(10, 20), Coord(11, 21));
    const double reach = 0.137;
    for (int k = -30; k <= 30; ++k) {
        const double d = reach + k * 1e-7;
        edge.emplace_back(Coord(10 - d - 0.2, 20.5), Coord(10 - d, 20.5));
        edge.emplace_back(Coord(11 + d, 20.5), Coord(11 + d + 0.2, 20.5));
        edge.emplace_back(Coord(10.5, 20 - d - 0.2), Coord(10.5, 20 - d));
        edge.emplace_back(Coord(10.5, 21 + d), Coord(10.5, 21 + d + 0.2));
    }
    index.Find(edge, 0, box, reach, &near);
    EXPECT_EQ(near, Walked(edge, box, reach));
    EXPECT_GT(near.size(), 100u);
    EXPECT_LT(near.size(), edge.size());

    // An empty list and one emptied.
    index.Find({}, 0, Box(Coord(0, 0), Coord(1, 1)), 1.0, &near);
    EXPECT_TRUE(near.empty());
}

// A list named by a number is indexed once under it: asked again under the
// same number it is not compared again; another number, or none, compares.
TEST(NearSegmentsTest, ANumberedListIsIndexedOnceUnderItsNumber) {
    std::vector<Segment> first, second;
    for (int i = 0; i < 40; ++i) {
        first.emplace_back(Coord(i, 0), Coord(i, 1));
        second.emplace_back(Coord(i, 5), Coord(i, 6));
    }
    const Box box(Coord(10, 0), Coord(12, 1));
    NearSegments index;
    std::vector<int> near;
    index.Find(first, 7, box, 0.5, &near);
    EXPECT_EQ(near, (std::vector<int>{10, 11, 12}));
    // Under the same number the index stands for the first list.
    index.Find(second, 7, box, 0.5, &near);
    EXPECT_EQ(near, (std::vector<int>{10, 11, 12}));
    // Under another number, or none, the second list is indexed.
    index.Find(second, 8, box, 0.5, &near);
    EXPECT_TRUE(near.empty());
    index.Find(first, 0, box, 0.5, &near);
    EXPECT_EQ(near, (std::vector<int>{10, 11, 12}));
    index.Find(second, 0, box, 0.5, &near);
    EXPECT_TRUE(near.empty());
}

}  // namespace

// The segment grid narrows a search without changing its answer: over seeded
// random segments and boxes it returns exactly the segments a scan of the
// whole list finds by the same box test, in list order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "geometry/Predicates.h"
#include "geometry/SegmentGrid.h"
#include "geometry/SegmentSet.h"

namespace {

constexpr double kMargin = 1e-6;

bool BoxesMeet(const Segment& s, const Box& box) {
    const double lo_x = std::min(s.c1.x, s.c2.x) - kMargin, hi_x = std::max(s.c1.x, s.c2.x) + kMargin;
    const double lo_y = std::min(s.c1.y, s.c2.y) - kMargin, hi_y = std::max(s.c1.y, s.c2.y) + kMargin;
    return lo_x <= box.max.x && box.min.x <= hi_x && lo_y <= box.max.y && box.min.y <= hi_y;
}

// What the grid must answer: a segment without length, or not finite,
// always; the others when their grown boxes meet the box.
std::vector<int> Scanned(const std::vector<Segment>& segments, const Box& box) {
    std::vector<int> found;
    const bool usable = box.min.x <= box.max.x && box.min.y <= box.max.y;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const bool everywhere = s.c1 == s.c2 || !std::isfinite(s.c1.x + s.c1.y + s.c2.x + s.c2.y);
        if (everywhere || (usable && BoxesMeet(s, box))) found.push_back(int(i));
    }
    return found;
}

// The segments whose grown box holds one of many points along s (and the
// ones found everywhere): what a walk along s must find.
std::vector<int> TouchedAlong(const std::vector<Segment>& segments, const Segment& s) {
    std::vector<int> touched;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& t = segments[i];
        bool hit = t.c1 == t.c2 || !std::isfinite(t.c1.x + t.c1.y + t.c2.x + t.c2.y);
        for (int k = 0; k <= 1000 && !hit; ++k) {
            const Coord p = s.c1 + (s.c2 - s.c1) * (k / 1000.0);
            Box point;
            point.Add(p);
            hit = BoxesMeet(t, point);
        }
        if (hit) touched.push_back(int(i));
    }
    return touched;
}

struct Family {
    const char* name;
    int segments;
    double extent;      // coordinates within [0, extent)
    double longest;     // longest segment side
    bool axis_aligned;  // horizontal and vertical only, as boards and joints are
    bool one_line;      // every segment on the line y = 5
};

TEST(SegmentGridTest, AnswersWhatTheScanAnswers) {
    const Family families[] = {
        {"few segments, one cell", 7, 10.0, 3.0, false, false},
        {"short chords of an arc", 1500, 20.0, 0.02, false, false},
        {"long edges across the plan", 300, 50.0, 50.0, false, false},
        {"board lines and joints", 2000, 80.0, 6.0, true, false},
        {"all on one line", 200, 30.0, 2.0, false, true},
        {"a star of long edges, each across the whole plan", 3000, 40.0, 80.0, false, false},
    };
    std::mt19937 random(1600);
    // One grid rebuilt for every family, in the storage the one before left.
    SegmentGrid rebuilt;
    for (const Family& family : families) {
        SCOPED_TRACE(family.name);
        std::uniform_real_distribution<double> place(0.0, family.extent);
        std::uniform_real_distribution<double> reach(-family.longest, family.longest);
        std::vector<Segment> segments;
        for (int i = 0; i < family.segments; ++i) {
            const Coord a(place(random), family.one_line ? 5.0 : place(random));
            Coord b = a + Coord(reach(random), family.one_line ? 0.0 : reach(random));
            if (family.axis_aligned) b = i % 2 ? Coord(a.x, b.y) : Coord(b.x, a.y);
            segments.emplace_back(a, b);
        }
        // Also without degenerate ones, which every answer holds.
        const std::vector<Segment> regular = segments;
        const SegmentGrid regular_grid(regular, kMargin);
        segments.emplace_back(Coord(1, 1), Coord(1, 1));
        segments.emplace_back(Coord(2, 2), Coord(std::numeric_limits<double>::quiet_NaN(), 2));
        const SegmentGrid grid(segments, kMargin);
        EXPECT_LE(grid.Entries(), 16 * segments.size());
        rebuilt.Rebuild(segments, kMargin);

        std::vector<int> found;
        for (int q = 0; q < 400; ++q) {
            const Coord a(place(random) * 1.2 - 0.1 * family.extent, place(random) * 1.2 - 0.1 * family.extent);
            Box box;
            // Points too, whose box lies in one cell.
            box.Add(a).Add(q % 4 == 1 ? a : a + Coord(reach(random), reach(random)) * (q % 3 == 0 ? 4.0 : 1.0));
            grid.Query(box, &found);
            ASSERT_EQ(found, Scanned(segments, box)) << "query " << q;
            rebuilt.Query(box, &found);
            ASSERT_EQ(found, Scanned(segments, box)) << "rebuilt, query " << q;
            regular_grid.Query(box, &found);
            ASSERT_EQ(found, Scanned(regular, box)) << "query " << q;
            // Along a segment: every segment whose grown box holds a point
            // of it, within what the box query finds.
            if (q % 8 != 0) continue;
            const Segment along(box.min, q % 2 ? box.max : Coord(box.max.x, box.min.y - (box.max.y - box.min.y)));
            using Indexed = std::pair<const std::vector<Segment>*, const SegmentGrid*>;
            for (const auto& [list, index] : {Indexed{&segments, &grid}, Indexed{&regular, &regular_grid}}) {
                index->QueryAlong(along, &found);
                ASSERT_TRUE(std::is_sorted(found.begin(), found.end())) << "query " << q;
                // Unordered, the same segments.
                std::vector<int> unordered;
                index->QueryAlong(along, &unordered, false);
                std::sort(unordered.begin(), unordered.end());
                ASSERT_EQ(unordered, found) << "query " << q;
                ASSERT_EQ(std::adjacent_find(found.begin(), found.end()), found.end()) << "query " << q;
                const std::vector<int> in_box = Scanned(*list, along.GetBox());
                for (int i : TouchedAlong(*list, along)) {
                    ASSERT_TRUE(std::binary_search(found.begin(), found.end(), i)) << "query " << q << " misses " << i;
                }
                for (int i : found)
                    ASSERT_TRUE(std::binary_search(in_box.begin(), in_box.end(), i)) << "query " << q;
            }
        }
        // A box that reaches beyond the grid on every side finds every segment.
        const double far = std::numeric_limits<double>::infinity();
        grid.Query(Box(Coord(-far, -far), Coord(far, far)), &found);
        EXPECT_EQ(found.size(), segments.size());
        // An empty box meets only the segments that are found everywhere.
        grid.Query(Box(), &found);
        EXPECT_EQ(found, (std::vector<int>{family.segments, family.segments + 1}));
    }
}

TEST(SegmentGridTest, AnEmptyGridFindsNothing) {
    const SegmentGrid grid(std::vector<Segment>{}, kMargin);
    std::vector<int> found{3};
    grid.Query(Box(Coord(0, 0), Coord(1, 1)), &found);
    EXPECT_TRUE(found.empty());
    // Nor does one rebuilt empty from a grid of many cells.
    std::vector<Segment> many;
    for (int i = 0; i < 100; ++i) many.emplace_back(Coord(i, 0), Coord(i, 1));
    many.emplace_back(Coord(5, 5), Coord(5, 5));
    SegmentGrid rebuilt(many, kMargin);
    rebuilt.Rebuild({}, kMargin);
    found = {3};
    rebuilt.Query(Box(Coord(0, 0), Coord(200, 200)), &found);
    EXPECT_TRUE(found.empty());
    EXPECT_FALSE(rebuilt.AnyAt(Coord(5, 5), [](int) { return true; }));
    EXPECT_EQ(rebuilt.Size(), 0);
}

}  // namespace

namespace {

// The set's point questions against the plain scans, for points on, near and
// off random segments and for edges through, near and far from their centres.
TEST(SegmentSetTest, AnswersWhatThePlainScansAnswer) {
    std::mt19937 random(41);
    std::uniform_real_distribution<double> place(0.0, 30.0), reach(-2.0, 2.0), unit(0.0, 1.0);
    std::vector<Segment> segments;
    for (int i = 0; i < 800; ++i) {
        const Coord a(place(random), place(random));
        segments.emplace_back(a, a + Coord(reach(random), i % 3 ? 0.0 : reach(random)));
    }
    const SegmentSet set(segments);
    // A segment without length takes every point, through the grid as in the scan.
    std::vector<Segment> with_point = segments;
    with_point.emplace_back(Coord(5, 5), Coord(5, 5));
    const SegmentSet point_set(with_point);
    for (const Coord& far : {Coord(100, -7), Coord(5, 5), Coord(15, 15)}) {
        EXPECT_TRUE(IsPointOnLines(with_point, far));
        EXPECT_TRUE(point_set.IsPointOnAny(far));
    }
    int on = 0, centred = 0;
    for (int q = 0; q < 2000; ++q) {
        const Segment& s = segments[size_t(unit(random) * 799)];
        const Coord near = s.c1 + (s.c2 - s.c1) * unit(random) + Coord(0.002 * (unit(random) - 0.5), 0.0);
        const Coord p = q % 2 ? near : Coord(place(random), place(random));
        const bool plain_on = IsPointOnLines(segments, p);
        ASSERT_EQ(set.IsPointOnAny(p), plain_on) << q;
        on += plain_on;

        const Coord c = s.GetCenter();
        const Segment edge = q % 3 == 0 ? Segment(c - Coord(1, 0), c + Coord(1, 0.0005))
                                        : q % 3 == 1 ? Segment(p, p + Coord(reach(random), reach(random)))
                                                     : Segment(c, c);
        int plain_last = -1;
        for (size_t f = 0; f < segments.size(); ++f)
            if (IsPointOnSegment(segments[f].GetCenter(), edge.c1, edge.c2)) plain_last = int(f);
        const bool plain_centred = plain_last >= 0;
        ASSERT_EQ(set.LastWithCentreOn(edge), plain_last) << q;
        ASSERT_EQ(set.HasCentreOn(edge), plain_centred) << q;
        centred += plain_centred;
    }
    EXPECT_GT(on, 300);
    EXPECT_GT(centred, 300);
}

}  // namespace

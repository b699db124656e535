// Side of a point against a directed segment.
#include <gtest/gtest.h>

#include <vector>

#include "layout/SegmentSide.h"

namespace {

TEST(SegmentSideTest, ClassifiesByTheRawCrossProduct) {
    struct Case {
        const char* name;
        Coord start, end, point;
        int result;
        int side;
    };
    const std::vector<Case> cases = {
        {"left", Coord(0, 0), Coord(1, 0), Coord(0.5, 1), 0, -1},
        {"right", Coord(0, 0), Coord(1, 0), Coord(0.5, -1), 0, 1},
        {"on the line beyond the end", Coord(0, 0), Coord(1, 0), Coord(5, 0), 0, 0},
        // Not scaled by the length: 1e-9 beside a 1 m segment is on it, 2e-8
        // is not, 2e-9 beside a 10 m segment is not either.
        {"within the tolerance", Coord(0, 0), Coord(1, 0), Coord(0.5, 1e-9), 0, 0},
        {"just outside it", Coord(0, 0), Coord(1, 0), Coord(0.5, 2e-8), 0, -1},
        {"long segment", Coord(0, 0), Coord(10, 0), Coord(0.5, -2e-9), 0, 1},
        {"segment without length", Coord(1, 1), Coord(1, 1 + 5e-9), Coord(3, 4), 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SegmentSide s;
        s.side = 7;
        EXPECT_EQ(s.Classify(c.start, c.end, c.point), c.result);
        EXPECT_EQ(s.side, c.side);
    }
}

}  // namespace

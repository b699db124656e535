/*
 * Checks the geometry of strips, which are segments given a width, against results worked out by
 * hand. The helpers come first: a point in a turned frame, the four corners of a strip and a
 * bounding box. Then a table runs pairs of strips through GetStripRemainder and compares the parts
 * of the first strip that the second leaves free. Those parts are a flat list of begin and end
 * pairs, each a fraction of the first segment's length.
 */
#include "GeometryTestSupport.h"

namespace {

Segment Seg(double x1, double y1, double x2, double y2) { return Segment(Coord(x1, y1), Coord(x2, y2)); }

// The size check leaves this helper at once on a mismatch, so the loop can't index past a shorter
// list; the calling test goes on.
void ExpectRanges(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

}  // namespace

TEST(GetLocalCoord, CoordinatesInARotatedFrame) {
    const double r = std::sqrt(0.5);
    Coord out;
    // The axes have unit length, so (2,2) seen from (1,1) is (1,1), which gives 2r = sqrt(2) along
    // the first axis and 0 along the second.
    GetLocalCoord(out, Coord(1, 1), Coord(r, r), Coord(-r, r), Coord(2, 2));
    EXPECT_TRUE(Near(out, Coord(std::sqrt(2.0), 0), 1e-12));
    GetLocalCoord(out, Coord(1, 1), Coord(r, r), Coord(-r, r), Coord(0, 2));
    EXPECT_TRUE(Near(out, Coord(0, std::sqrt(2.0)), 1e-12));
    GetLocalCoord(out, Coord(0, 0), Coord(1, 0), Coord(0, 1), Coord(3, -4));
    EXPECT_TRUE(Near(out, Coord(3, -4)));
}

TEST(MakeStripRect, CornersCounterClockwise) {
    std::vector<Coord> rect = {Coord(9, 9)};
    MakeStripRect(rect, Coord(0, 0), Coord(4, 0), 0.2);
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_TRUE(Near(rect[0], Coord(0, -0.1)));
    EXPECT_TRUE(Near(rect[1], Coord(4, -0.1)));
    EXPECT_TRUE(Near(rect[2], Coord(4, 0.1)));
    EXPECT_TRUE(Near(rect[3], Coord(0, 0.1)));
    MakeStripRect(rect, Coord(0, 0), Coord(0, 2), 1.0);
    // Seen along the upward segment the right side is +x, so the corners start at (0.5, 0), half
    // the width to the right of the start.
    EXPECT_TRUE(SamePolygon(rect, {{0.5, 0}, {0.5, 2}, {-0.5, 2}, {-0.5, 0}}));
    EXPECT_TRUE(IsCounterClockwise(rect));
}

TEST(GetBoundBox2, ListFirst) {
    Coord min;
    Coord max;
    EXPECT_FALSE(GetBoundBox2({}, min, max));
    EXPECT_TRUE(GetBoundBox2({{3, 1}, {-1, 2}}, min, max));
    EXPECT_TRUE(min == Coord(-1, 1));
    EXPECT_TRUE(max == Coord(3, 2));
}

TEST(GetStripRemainder, FreeRangesOfTheFirstStrip) {
    struct Case {
        const char* name;
        Segment s1, s2;
        double w1, w2;
        bool answer;
        std::vector<double> ranges;
        double tol = 0.001;
    };
    // The first case covers x from 0.95 to 1.05 on a segment 4 long, hence 0.2375 and 0.2625. In
    // the oblique case the second strip's edge is shifted 0.2 * sqrt(2) along x and meets the
    // lower side y = -0.05 a further 0.05 earlier. In the last two cases a width of 2.5 about x =
    // 2 leaves 0.75 at each end, so tol is compared with a length, not a fraction.
    const Case cases[] = {
        {"crossing the middle", Seg(0, 0, 4, 0), Seg(1, -1, 1, 1), 0.1, 0.1, true, {0, 0.2375, 0.2625, 1}},
        {"apart", Seg(0, 0, 4, 0), Seg(-1, 0.5, 5, 0.5), 0.1, 0.1, true, {0, 1}},
        {"collinear, as wide", Seg(0, 0, 4, 0), Seg(2, 0, 6, 0), 0.1, 0.1, true, {0, 1}},
        // A strip that covers an end of the first one leaves no free part there.
        {"crossing over the end", Seg(0, 0, 4, 0), Seg(3.8, -1, 3.8, 1), 0.1, 0.5, true, {0, 0.8875}},
        {"oblique over the end", Seg(0, 0, 4, 0), Seg(3, -1, 5, 1), 0.1, 0.4, true,
         {0, (4 - 0.05 - 0.2 * std::sqrt(2.0)) / 4}},
        {"wider along the end", Seg(0, 0, 4, 0), Seg(3, 0, 6, 0), 0.1, 0.2, true, {0, 0.75}},
        {"wider along the start", Seg(0, 0, 4, 0), Seg(-2, 0, 1, 0), 0.1, 0.2, true, {0.25, 1}},
        {"wider along all", Seg(0, 0, 4, 0), Seg(-1, 0, 5, 0), 0.1, 0.2, false, {}},
        {"free end within tol", Seg(0, 0, 4, 0), Seg(3.9995, -1, 3.9995, 1), 0.1, 0.0, true, {0, 0.999875}},
        {"crossing the start", Seg(0, 0, 4, 0), Seg(0, -1, 0, 1), 0.1, 0.1, true, {0.0125, 1}},
        // The result is in fractions of s1 whatever its direction.
        {"reversed", Seg(4, 0, 0, 0), Seg(1, -1, 1, 1), 0.1, 0.1, true, {0, 0.7375, 0.7625, 1}},
        {"rotated", Seg(0, 0, 0, 4), Seg(-1, 1, 1, 1), 0.1, 0.1, true, {0, 0.2375, 0.2625, 1}},
        // Standing on the first strip's side: its corners lie on that side and
        // its edges meet it at their ends, so nothing is covered.
        {"standing on the side", Seg(0, 0, 4, 0), Seg(2, 0.05, 2, 1), 0.1, 0.1, true, {0, 1}},
        // Free ends exactly tol long are dropped.
        {"free ends of exactly tol", Seg(0, 0, 4, 0), Seg(2, -1, 2, 1), 0.1, 2.5, false, {}, 0.75},
        {"free ends just above tol", Seg(0, 0, 4, 0), Seg(2, -1, 2, 1), 0.1, 2.5, true,
         {0, 0.1875, 0.8125, 1}, 0.7499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> ranges = {42.0};  // replaced, not appended to
        EXPECT_EQ(GetStripRemainder(c.s1, c.s2, c.w1, c.w2, ranges, c.tol), c.answer);
        ExpectRanges(ranges, c.ranges);
    }
}

TEST(GetStripRemainder, ZeroLengthFirstStripIsFree) {
    std::vector<double> ranges;
    // The second strip runs right over this point, yet the answer is the whole range: a length of
    // zero gives nothing to take fractions of.
    EXPECT_TRUE(GetStripRemainder(Seg(1, 1, 1, 1), Seg(0, 0, 2, 2), 0.1, 0.1, ranges, 0.001));
    ExpectRanges(ranges, {0, 1});
}

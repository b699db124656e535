// The offset outline inside the fascia boards, its slanted edges, and the
// arc look-up of outline edges.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"

namespace {

const std::string kLine2ArcMessage =
    std::string("Hollvik|") +
    "ネイラウッドデッキはＲ形状を含む処理はできません。デッキ外形を図を修正してください";

// The same closed list started at point `start` (which must not lie inside
// an arc), the arc table following it, as if drawn from there.
DeckArea StartAt(const DeckArea& deck, int start) {
    DeckArea out = deck;
    const int n = static_cast<int>(deck.m_shape_points.size());
    for (int k = 0; k < n; ++k) out.m_shape_points[k] = deck.m_shape_points[(k + start) % n];
    for (size_t a = 0; a < deck.m_arc_begin.size(); ++a) {
        out.m_arc_begin[a] = (deck.m_arc_begin[a] - start + n) % n;
        out.m_arc_end[a] = (deck.m_arc_end[a] - start + n) % n;
    }
    return out;
}

// The corners a user can start drawing at: every point but the inner
// chord points of an arc.
std::vector<int> DrawnCorners(const DeckArea& deck) {
    std::vector<int> corners;
    for (int p = 0; p < static_cast<int>(deck.m_shape_points.size()); ++p) {
        bool inner = false;
        for (size_t a = 0; a < deck.m_arc_begin.size(); ++a)
            inner = inner || (deck.m_arc_begin[a] < p && p <= deck.m_arc_end[a]);
        if (!inner) corners.push_back(p);
    }
    return corners;
}

// The same closed list up to where it starts.
::testing::AssertionResult SameRing(const std::vector<Coord>& actual, const std::vector<int>& actual_rindex,
                                    const std::vector<Coord>& expected,
                                    const std::vector<int>& expected_rindex) {
    if (actual.size() != expected.size()) {
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    }
    if (expected.empty()) return ::testing::AssertionSuccess();
    size_t r = 0;
    for (size_t k = 1; k < actual.size(); ++k) {
        if ((actual[k] - expected[0]).GetLength() < (actual[r] - expected[0]).GetLength()) r = k;
    }
    for (size_t k = 0; k < expected.size(); ++k) {
        const size_t a = (k + r) % actual.size();
        if (!Near(actual[a], expected[k], 1e-9) || actual_rindex[a] != expected_rindex[k]) {
            return ::testing::AssertionFailure()
                   << "point " << k << " is " << actual[a] << " of arc " << actual_rindex[a] << ", expected "
                   << expected[k] << " of arc " << expected_rindex[k];
        }
    }
    return ::testing::AssertionSuccess();
}

// A half circle of radius 1 around (1, 0) over the straight south edge from
// (0, 0) to (2, 0): both ends meet the south edge at right angles.
DeckArea HalfCircleDeck() { return OutlineBuilder().Point(0, 0).Point(2, 0).Arc(1, 0, M_PI, 0, 0).Build(); }

class OutlineOffsetTest : public LayoutTest {};

TEST_F(OutlineOffsetTest, FasciaedRectangleMovesInByTheClassDistances) {
    struct Case {
        int deck_line;
        int board_direction;
        double horizontal;
        double vertical;
    };
    const std::vector<Case> cases = {
        {1, 0, 0.015, 0.0155},
        {1, 1, 0.0155, 0.015},
        {2, 0, 0.036, 0.036},
        {2, 1, 0.036, 0.036},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "line " << c.deck_line << ", direction " << c.board_direction);
        UseSettings(c.deck_line, c.board_direction);
        DeckArea deck = MakeDeck(Rect(0, 0, 3, 2));
        AddFasciaOnEveryEdge(deck);
        ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
        const double h = c.horizontal;
        const double v = c.vertical;
        // The first vertex belongs to P[1].
        EXPECT_TRUE(SamePoints(m_hollvik.m_offset_points,
                               {Coord(3 - v, h), Coord(3 - v, 2 - h), Coord(v, 2 - h), Coord(v, h)}));
        EXPECT_EQ(m_hollvik.m_offset_rindex, std::vector<int>(4, -1));
    }
}

TEST_F(OutlineOffsetTest, OutlineWithoutFasciaIsKeptAndCollinearPointsDrop) {
    DeckArea deck = MakeDeck({Coord(0, 0), Coord(1.5, 0), Coord(3, 0), Coord(3, 2), Coord(0, 2)});
    m_hollvik.m_offset_points = {Coord(9, 9)};
    ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
    EXPECT_TRUE(SamePoints(m_hollvik.m_offset_points, {Coord(3, 0), Coord(3, 2), Coord(0, 2), Coord(0, 0)}));
    EXPECT_EQ(m_hollvik.m_offset_rindex.size(), m_hollvik.m_offset_points.size());
}

TEST_F(OutlineOffsetTest, BuildingSideStaysAndParallelBuildingLinesFollowMovedEdges) {
    DeckArea deck = MakeDeck(Rect(0, 0, 3, 2));
    AddFasciaOnEveryEdge(deck);
    deck.m_panel_lines.pop_back();  // no fascia on the west edge, the building side
    deck.m_panel_rindex.pop_back();
    deck.m_build_lines = {
        Segment(Coord(0, 2), Coord(0, 0)),       // on the west edge: it does not move
        Segment(Coord(0.5, 0), Coord(2.5, 0)),   // along the south edge
        Segment(Coord(1, -0.5), Coord(1, 0.5)),  // across the south edge
        Segment(Coord(3, 2), Coord(3, 2.5)),     // touching the east edge at one end
    };
    ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
    EXPECT_TRUE(SamePoints(m_hollvik.m_offset_points,
                           {Coord(2.9845, 0.015), Coord(2.9845, 1.985), Coord(0, 1.985), Coord(0, 0.015)}));
    EXPECT_TRUE(Near(deck.m_build_lines[0], Segment(Coord(0, 2), Coord(0, 0))));
    EXPECT_TRUE(Near(deck.m_build_lines[1], Segment(Coord(0.5, 0.015), Coord(2.5, 0.015))));
    EXPECT_TRUE(Near(deck.m_build_lines[2], Segment(Coord(1, -0.5), Coord(1, 0.5))));
    EXPECT_TRUE(Near(deck.m_build_lines[3], Segment(Coord(2.9845, 2), Coord(2.9845, 2.5))));
}

TEST_F(OutlineOffsetTest, CornersIntoAnArcWalkOverTheChordsTheyCutOff) {
    // At (2, 0) the moved south edge crosses the moved first chord beyond
    // its end, so the walk goes on to the next chord; at (0, 0) the crossing
    // falls before the last chord, whose vertex is taken back. The south
    // edge moves either for its fascia line or because the building lies
    // along it.
    for (bool building_side : {false, true}) {
        SCOPED_TRACE(building_side ? "building side" : "fascia side");
        DeckArea deck = HalfCircleDeck();
        AddFasciaOnEveryEdge(deck);
        if (building_side) {
            deck.m_panel_lines.erase(deck.m_panel_lines.begin());
            deck.m_panel_rindex.erase(deck.m_panel_rindex.begin());
            deck.m_build_lines = {Segment(Coord(0, 0), Coord(2, 0))};
        }
        const std::vector<Coord>& outline = deck.m_shape_points;
        ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
        const std::vector<Coord>& offset = m_hollvik.m_offset_points;
        const std::vector<int>& rindex = m_hollvik.m_offset_rindex;
        ASSERT_EQ(rindex.size(), offset.size());
        // One chord is passed over at each end.
        ASSERT_EQ(offset.size(), outline.size() - 2);

        EXPECT_NEAR(offset.front().y, 0.015, 1e-9);
        EXPECT_GT(offset.front().x, 1.98);
        EXPECT_LT(offset.front().x, 1.99);
        EXPECT_EQ(rindex.front(), 0);
        EXPECT_NEAR(offset.back().y, 0.015, 1e-9);
        EXPECT_GT(offset.back().x, 0.01);
        EXPECT_LT(offset.back().x, 0.02);
        EXPECT_EQ(rindex.back(), -1);
        for (size_t v = 0; v < offset.size(); ++v) {
            EXPECT_GE(offset[v].y, 0.015 - 1e-9) << "vertex " << v << " " << offset[v];
            EXPECT_TRUE(IsInside(outline, offset[v])) << "vertex " << v << " " << offset[v];
            EXPECT_GT(DistanceToBoundary(outline, offset[v]), 0.0149) << "vertex " << v << " " << offset[v];
            if (v + 1 < offset.size()) {
                EXPECT_EQ(rindex[v], 0) << "vertex " << v;
            }
        }
    }
}

TEST_F(OutlineOffsetTest, LineTwoRefusesAnArc) {
    UseSettings(2, 0);
    DeckArea deck = HalfCircleDeck();
    AddFasciaOnEveryEdge(deck);
    m_hollvik.m_offset_points = {Coord(1, 1)};
    m_hollvik.m_offset_rindex = {-1};
    EXPECT_EQ(m_hollvik.OffsetOutline(deck), -1);
    EXPECT_TRUE(m_hollvik.m_offset_points.empty());
    EXPECT_TRUE(m_hollvik.m_offset_rindex.empty());
    EXPECT_EQ(ShownMessages(), std::vector<std::string>{kLine2ArcMessage});
}

TEST_F(OutlineOffsetTest, LineOneTakesTheSameArcWithoutAMessage) {
    DeckArea deck = HalfCircleDeck();
    AddFasciaOnEveryEdge(deck);
    EXPECT_EQ(m_hollvik.OffsetOutline(deck), 0);
    EXPECT_FALSE(m_hollvik.m_offset_points.empty());
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(OutlineOffsetTest, HalfCircleComesOutTheSameFromItsArcStart) {
    // Drawn from the arc's start, the corner at (2, 0) is the last junction
    // of the list and has to walk over the chords at its front.
    for (bool building_side : {false, true}) {
        SCOPED_TRACE(building_side ? "building side" : "fascia side");
        DeckArea deck = HalfCircleDeck();
        AddFasciaOnEveryEdge(deck);
        if (building_side) {
            deck.m_panel_lines.erase(deck.m_panel_lines.begin());
            deck.m_panel_rindex.erase(deck.m_panel_rindex.begin());
            deck.m_build_lines = {Segment(Coord(0, 0), Coord(2, 0))};
        }
        ASSERT_EQ(m_hollvik.OffsetOutline(deck), 0);
        const std::vector<Coord> offset = m_hollvik.m_offset_points;
        const std::vector<int> rindex = m_hollvik.m_offset_rindex;

        DeckArea from_arc = StartAt(deck, 1);
        ASSERT_EQ(from_arc.m_arc_begin, std::vector<int>{0});
        ASSERT_EQ(m_hollvik.OffsetOutline(from_arc), 0);
        EXPECT_TRUE(SameRing(m_hollvik.m_offset_points, m_hollvik.m_offset_rindex, offset, rindex));
        // The south side stays one straight offset edge.
        size_t south = 0;
        for (const Coord& p : m_hollvik.m_offset_points) south += std::fabs(p.y - 0.015) < 1e-9 ? 1 : 0;
        EXPECT_EQ(south, 2u);
        EXPECT_EQ(m_hollvik.CollectSlantEdges(from_arc), 0);
        EXPECT_TRUE(from_arc.m_slant_lines.empty());
        // In outline order: the corner at (2, 0), which stands for the first
        // chords it cut off, comes first; the corner at (0, 0), the last
        // point, comes last.
        EXPECT_NEAR(m_hollvik.m_offset_points.front().y, 0.015, 1e-9);
        EXPECT_GT(m_hollvik.m_offset_points.front().x, 1.98);
        EXPECT_EQ(m_hollvik.m_offset_rindex.front(), 0);
        EXPECT_NEAR(m_hollvik.m_offset_points.back().y, 0.015, 1e-9);
        EXPECT_LT(m_hollvik.m_offset_points.back().x, 0.02);
        EXPECT_EQ(m_hollvik.m_offset_rindex.back(), -1);
    }
}

TEST_F(OutlineOffsetTest, OneChordArcAtTheStartOfTheList) {
    // Vertical chord, in line with the west side: the junction before it
    // gives no vertex, and the walk back from the south side takes back
    // none of the corners before. Horizontal chord: the south side's corner
    // comes from the walk over the chord from the west side.
    struct Case {
        const char* name;
        std::vector<Coord> outline;
        std::vector<Coord> offset;
    };
    const std::vector<Case> cases = {
        {"back",
         {Coord(0, 0.01), Coord(0, 0), Coord(2, 0), Coord(2, 2), Coord(0, 2)},
         {Coord(0.015, 0.015), Coord(1.9845, 0.015), Coord(1.9845, 1.985), Coord(0.0155, 1.985)}},
        {"forward",
         {Coord(0, 0), Coord(0.01, 0), Coord(2, 0), Coord(2, 2), Coord(0, 2)},
         {Coord(0.0155, 0.015), Coord(1.9845, 0.015), Coord(1.9845, 1.985), Coord(0.0155, 1.985)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckArea deck = MakeDeck(c.outline);
        deck.m_arc_begin = {0};
        deck.m_arc_end = {0};
        deck.m_arc_center = {Coord(1, 1)};
        AddFasciaOnEveryEdge(deck);
        for (int start : DrawnCorners(deck)) {
            SCOPED_TRACE(testing::Message() << "drawn from point " << start);
            DeckArea drawn = StartAt(deck, start);
            ASSERT_EQ(m_hollvik.OffsetOutline(drawn), 0);
            EXPECT_TRUE(SameRing(m_hollvik.m_offset_points, m_hollvik.m_offset_rindex, c.offset,
                                 std::vector<int>(4, -1)));
        }
    }
}

// Repeatable on every platform: raw mt19937 output scaled by hand.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : m_gen(seed) {}
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (m_gen() / 4294967296.0); }
    bool Chance(double p) { return Uniform(0.0, 1.0) < p; }

private:
    std::mt19937 m_gen;
};

// A star-shaped deck of three to seven corners around the origin; some
// edges are arcs, bulging out or, less, in. Fascia lines on every chord and
// on most straight edges, the building on the others.
DeckArea MakeRandomArcDeck(RandomSource& rnd) {
    const int corners = 3 + static_cast<int>(rnd.Uniform(0, 5));
    std::vector<Coord> c;
    for (int k = 0; k < corners; ++k) {
        const double a = 2 * M_PI * k / corners;
        const double r = rnd.Uniform(0.8, 1.8);
        c.emplace_back(r * std::cos(a), r * std::sin(a));
    }
    OutlineBuilder builder;
    builder.Point(c[0].x, c[0].y);
    for (int k = 0; k < corners; ++k) {
        const Coord& a = c[k];
        const Coord& b = c[(k + 1) % corners];
        if (rnd.Chance(0.4)) {
            const double angle = rnd.Uniform(0.2, 1.0) * (rnd.Chance(0.3) ? -0.3 : 1.0);
            const Coord half = (b - a) * 0.5;
            const Coord centre = a + half + Coord(-half.y, half.x) * (1.0 / std::tan(angle / 2));
            builder.Arc(centre.x, centre.y, angle, b.x, b.y);
        } else if (k + 1 < corners) {
            builder.Point(b.x, b.y);
        }
    }
    DeckArea deck = builder.Build();
    const std::vector<Segment> edges = EdgesOf(deck.m_shape_points);
    for (size_t i = 0; i < edges.size(); ++i) {
        const int arc = deck.FindArcRange(static_cast<int>(i));
        if (arc >= 0 || rnd.Chance(0.7)) {
            deck.m_panel_lines.push_back(edges[i]);
            deck.m_panel_rindex.push_back(arc);
        } else {
            deck.m_build_lines.push_back(edges[i]);
        }
    }
    return deck;
}

TEST_F(OutlineOffsetTest, RandomArcDecksComeOutTheSameFromEveryDrawnCorner) {
    RandomSource rnd(20240611);
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(testing::Message() << "deck " << run);
        const DeckArea deck = MakeRandomArcDeck(rnd);
        const std::vector<int> corners = DrawnCorners(deck);
        std::vector<Coord> offset;
        std::vector<int> rindex;
        for (int start : corners) {
            SCOPED_TRACE(testing::Message() << "drawn from point " << start);
            DeckArea drawn = StartAt(deck, start);
            ASSERT_EQ(m_hollvik.OffsetOutline(drawn), 0);
            ASSERT_EQ(m_hollvik.m_offset_rindex.size(), m_hollvik.m_offset_points.size());
            if (start == corners.front()) {
                offset = m_hollvik.m_offset_points;
                rindex = m_hollvik.m_offset_rindex;
                ASSERT_FALSE(offset.empty());
                continue;
            }
            ASSERT_TRUE(SameRing(m_hollvik.m_offset_points, m_hollvik.m_offset_rindex, offset, rindex));
        }
    }
}

TEST_F(OutlineOffsetTest, DegenerateOutlinesGiveNoVertex) {
    for (const std::vector<Coord>& outline : {std::vector<Coord>{},
                                              {Coord(1, 1)},
                                              {Coord(0, 0), Coord(2, 0)},
                                              {Coord(0, 0), Coord(1, 0), Coord(2, 0)}}) {
        SCOPED_TRACE(outline.size());
        DeckArea deck = MakeDeck(outline);
        AddFasciaOnEveryEdge(deck);
        EXPECT_EQ(m_hollvik.OffsetOutline(deck), 0);
        EXPECT_TRUE(m_hollvik.m_offset_points.empty());
        EXPECT_EQ(m_hollvik.CollectSlantEdges(deck), 0);
        EXPECT_TRUE(deck.m_slant_lines.empty());
    }
}

TEST_F(OutlineOffsetTest, SlantedEdgesLongerThan190MillimetresAreCollected) {
    struct Case {
        const char* name;
        std::vector<Coord> offset;
        std::vector<Segment> expected;
    };
    const std::vector<Case> cases = {
        {"0.19 m is not enough",
         {Coord(0, 0), Coord(2, 0), Coord(2, 1), Coord(0.114, 0.152)},
         {Segment(Coord(2, 1), Coord(0.114, 0.152))}},
        {"0.1901 m is",
         {Coord(0, 0), Coord(2, 0), Coord(2, 1), Coord(0.11406, 0.15208)},
         {Segment(Coord(2, 1), Coord(0.11406, 0.15208)), Segment(Coord(0.11406, 0.15208), Coord(0, 0))}},
        {"nearly horizontal and vertical edges are not slanted",
         {Coord(0, 0), Coord(2, 0.0009), Coord(2.0009, 1)},
         {Segment(Coord(2.0009, 1), Coord(0, 0))}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DeckArea deck = MakeDeck(Rect(0, 0, 3, 3));
        m_hollvik.m_offset_points = c.offset;
        EXPECT_EQ(m_hollvik.CollectSlantEdges(deck), 0);
        ASSERT_EQ(deck.m_slant_lines.size(), c.expected.size());
        for (size_t k = 0; k < c.expected.size(); ++k)
            EXPECT_TRUE(Near(deck.m_slant_lines[k], c.expected[k]));
    }
}

TEST(ArcRangeTest, FindsTheFirstArcHoldingAnEdge) {
    DeckArea deck;
    deck.m_arc_begin = {3, 10, 5};
    deck.m_arc_end = {7, 12, 11};
    struct Case {
        int v;
        int arc;
    };
    for (const Case& c : {Case{2, -1}, Case{3, 0}, Case{7, 0}, Case{8, 2}, Case{10, 1}, Case{12, 1},
                          Case{13, -1}, Case{-1, -1}}) {
        EXPECT_EQ(deck.FindArcRange(c.v), c.arc) << "edge " << c.v;
    }
    EXPECT_EQ(DeckArea().FindArcRange(0), -1);
    // An arc without an end entry is not looked at.
    deck.m_arc_end = {7};
    EXPECT_EQ(deck.FindArcRange(11), -1);
    EXPECT_EQ(deck.FindArcRange(4), 0);
}

}  // namespace

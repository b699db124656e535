/*
 * Draws small plans in the in-process host, lets the add-on read them into its deck list and
 * checks the decks, the return code and the messages shown. The tests follow the order of the
 * reading: outlines first, then openings, building-body lines and fascia lines. A bad outline or
 * opening gives -1 and one message, a failed count gives the host's own error code without a
 * message, and a failed read in the later loops merely ends that loop. The last tests bypass the
 * host's checks with hand-built records, or inject faults, to reach these paths.
 */
#include <cmath>

#include "EstimationTestSupport.h"
#include "layout/SketchShapeRules.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Compared as whole strings, so a change of wording in the reader has to be repeated here.
const char* const kBadOutline = "デッキ外形図が不正です。";
const char* const kSmallRadius = "Ｒ部分が半径900mm未満になっています。\nデッキ外形図を修正してください";
const char* const kSteepEdge = "床板が45°以上で切断されています。デッキ外形図を修正してください";
const char* const kNoOutline = "外形領域が不正です。";
const char* const kBadOpening = "開口形状が不正です。";
const char* const kTooLarge =
    "デッキの作図が大きすぎます。デッキ外形・躯体ライン・幕板ラインは幅・奥行きとも100m以内で作図してください"
    "（図面の単位はメートルです。ミリメートルで作図していませんか）。";

// Counter-clockwise, 6 m wide and 4 m deep. The pen tells the reader what a polyline is: 4 an
// outline, 1 a building-body line, 2 a fascia line. A hatch with pens 8 8 14 is an opening.
const char* const kRectangle = "draw polyline pen 4 0 0 6 0 6 4 0 4 close";

class SketchReaderTest : public EstimationTest {
protected:
    int Read(int board_direction = 0) {
        // The reader takes the direction from the global deck settings, so it has to be set before
        // the call: 0 stands for 縦 and 1 for 横 in the cases below.
        g_deckset.board_direction = board_direction;
        return Addon().ReadDeckOutlines();
    }
    // A reference to the add-on's live list: the next read changes what it shows.
    const std::vector<DeckArea>& Decks() { return Addon().m_decks; }
};

// Every chord edge of every outline arc has both ends on the arc's circle;
// the edges just before and after the range do not.
void ExpectArcRangesAreChords(const DeckArea& deck, double radius) {
    const std::vector<Coord>& shape = deck.m_shape_points;
    const int n = static_cast<int>(shape.size());
    // The three lists are parallel, one entry for each arc, so their sizes are compared before
    // they are indexed together.
    ASSERT_EQ(deck.m_arc_begin.size(), deck.m_arc_center.size());
    ASSERT_EQ(deck.m_arc_end.size(), deck.m_arc_center.size());
    for (size_t a = 0; a < deck.m_arc_center.size(); ++a) {
        const Coord centre = deck.m_arc_center[a];
        auto on_circle = [&](int i) {
            // The index wraps around the outline. An arc that begins at edge 0 asks for point -1,
            // which becomes n - 1, the last corner.
            return std::fabs((shape[(i + n) % n] - centre).GetLength() - radius) < 1e-9;
        };
        // Edge i runs from point i to point i + 1, and both ends of the range are inclusive, so
        // edges 0 to 156 cover points 0 to 157.
        for (int i = deck.m_arc_begin[a]; i <= deck.m_arc_end[a]; ++i) {
            EXPECT_TRUE(on_circle(i) && on_circle(i + 1)) << "arc " << a << " edge " << i;
        }
        // The edges next to the range share one point with the arc, so only their far ends can be
        // off the circle: begin - 1 on one side, end + 2 on the other.
        EXPECT_FALSE(on_circle(deck.m_arc_begin[a] - 1)) << "arc " << a;
        EXPECT_FALSE(on_circle(deck.m_arc_end[a] + 2)) << "arc " << a;
    }
}

// An arc is written before its end point, and its radius is chord / (2 sin(sweep / 2)): a half
// circle over 1.798 m has 0.899 m, one over 1.8 m has 0.9 m. The arc in the 100 m case runs from
// (100, 0) to (100, 10), so its radius is 5 m and the outline reaches x = 105 although its corners
// stay within 100 m.
TEST_F(SketchReaderTest, EachMessageFromTheSmallestPlanThatShowsIt) {
    struct Case {
        const char* name;
        bool on_a_deck;  // drawn with the 6 x 4 rectangle outline
        const char* plan;
        int board_direction;
        const char* message;
    } cases[] = {
        {"only an opening", false, "draw hatch pens 8 8 14 1 1 2 1 2 2 1 2", 0, kNoOutline},
        // The outline check comes before any hatch is read.
        {"no outline and a bad opening", false, "draw hatch pens 8 8 14 1 1 2 1 arc 0.5 2 2 1 2", 0,
         kNoOutline},
        {"arc radius 0.899 m", false,
         "draw polyline pen 4 0 0 arc 3.141592653589793 1.798 0 1.798 2 0 2 close", 0, kSmallRadius},
        // 0.9 m passes the radius test; the half circle's steep chords then fail.
        {"arc radius 0.9 m", false, "draw polyline pen 4 0 0 arc 3.141592653589793 1.8 0 1.8 2 0 2 close", 0,
         kSteepEdge},
        {"60 degree edge, boards 縦", false,
         "draw polyline pen 4 0 0 3 0 4 1.7320508075688772 0 1.7320508075688772 close", 0, kSteepEdge},
        {"30 degree edge, boards 横", false, "draw polyline pen 4 0 0 3 0 4.7320508075688772 1 0 1 close", 1,
         kSteepEdge},
        {"opening with an arc", true, "draw hatch pens 8 8 14 1 1 3 1 arc 0.5 3 3 1 3", 0, kBadOpening},
        {"opening with an inner contour", true,
         "draw hatch pens 8 8 14 1 1 3 1 3 3 1 3 hole 1.5 1.5 2 1.5 2 2", 0, kBadOpening},
        // Up, left, down, then the closing edge back at 10 degrees.
        {"opening with a 10 degree closing edge", true, "draw hatch pens 8 8 14 2 1.5 2 2 1 2 1 1.3236730091",
         0, kBadOpening},
        {"opening with a 10 degree edge", true, "draw hatch pens 8 8 14 1 1 3 1.3526539554 3 3 1 3", 0,
         kBadOpening},
        // A deck typed in millimetres: 5.4 km wide.
        {"outline drawn in millimetres", false, "draw polyline pen 4 0 0 5400 0 5400 3600 0 3600 close", 0,
         kTooLarge},
        {"outline just beyond 100 m deep", false, "draw polyline pen 4 0 0 4 0 4 100.001 0 100.001 close", 0,
         kTooLarge},
        {"outline of 1e308", false, "draw polyline pen 4 0 0 1e308 0 1e308 3 0 3 close", 0, kTooLarge},
        // Corners within 100 m; the half circle on the 100 m edge bulges 50 m further.
        {"outline whose arc bulges beyond 100 m", false,
         "draw polyline pen 4 0 0 100 0 arc 3.141592653589793 100 10 0 10 close", 0, kTooLarge},
        {"building line in millimetres", true, "draw polyline pen 1 0 4000 6000 4000", 0, kTooLarge},
        {"fascia line in millimetres", true, "draw polyline pen 2 0 0 6000 0", 0, kTooLarge},
        // The bow tie: edge 1 (0,0)-(4,3) crosses edge 3 (4,0)-(0,3).
        {"bow tie", false, "draw polyline pen 4 0 0 4 3 4 0 0 3 close", 0, kBadOutline},
        {"sliver 0.1 mm wide crossing itself", false,
         "draw polyline pen 4 0 0 3 0 3 0.0001 1 -0.0001 1 0.0001 0 0.0001 close", 0, kBadOutline},
        {"outline touching itself at a corner", false, "draw polyline pen 4 0 0 4 0 4 2 2 0 0 2 close", 0,
         kBadOutline},
        {"outline folding back on an edge", false, "draw polyline pen 4 0 0 4 0 2 0 2 3 0 3 close", 0,
         kBadOutline},
        // Arcs that are no arcs between two corners.
        {"arc of 10^4 rad", false, "draw polyline pen 4 0 0 arc 10000 4 0 4 3 0 3 close", 0, kBadOutline},
        {"arc of a full turn", false, "draw polyline pen 4 0 0 arc 6.283185307179586 4 0 4 3 0 3 close", 0,
         kBadOutline},
    };
    // Each case has its own host, so no element or message of an earlier case is left when the
    // single message is checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        const std::string plan = c.on_a_deck ? std::string(kRectangle) + "\n" + c.plan : std::string(c.plan);
        ASSERT_TRUE(host.Run(plan)) << host.Error();
        g_deckset.board_direction = c.board_direction;
        EXPECT_EQ(Addon().ReadDeckOutlines(), -1);
        // Exactly one message: the reading stops at the first check that fails, so a plan with
        // several faults shows the earliest. The size is asserted because the next line indexes
        // the list.
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0], c.message);
    }
}

// The accepted side of the limits. Exactly 100 m still passes, and the limit applies to the
// extent, not the position: an outline at 5000 to 5004 is just 4 m wide. The quarter arc over a
// chord of 1.4142 m has a radius of 1 m, and its tangent reaches 45 degrees only at its ends, so
// no chord is too steep.
TEST_F(SketchReaderTest, OutlinesJustWithinTheLimitsAreRead) {
    struct Case {
        const char* name;
        const char* plan;
    } cases[] = {
        {"100 m by 100 m", "draw polyline pen 4 0 0 100 0 100 100 0 100 close"},
        {"away from the origin", "draw polyline pen 4 5000 5000 5004 5000 5004 5003 5000 5003 close"},
        {"a quarter arc",
         "draw polyline pen 4 0 0 arc 1.5707963267948966 1.4142135623730951 0 1.4142135623730951 1 0 1 "
         "close"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(c.plan)) << host.Error();
        EXPECT_EQ(Addon().ReadDeckOutlines(), 0);
        EXPECT_TRUE(host.Messages().empty());
    }
}

// An outline drawn without "close" keeps all its corners; one whose last
// corner lies on the first (within 1 mm) loses that repeat.
TEST_F(SketchReaderTest, OnlyARepeatedFirstPointIsDropped) {
    struct Case {
        const char* name;
        const char* plan;
        std::vector<Coord> shape;
    } cases[] = {
        {"four corners, not closed", "draw polyline pen 4 0 0 6 0 6 4 0 4", {{0, 0}, {6, 0}, {6, 4}, {0, 4}}},
        {"last corner 1 mm from the first",
         "draw polyline pen 4 0 0 6 0 6 4 0 4 0.001 0",
         {{0, 0}, {6, 0}, {6, 4}, {0, 4}}},
        {"last corner 2 mm from the first",
         "draw polyline pen 4 0 0 6 0 6 4 0 4 0 0.002",
         {{0, 0}, {6, 0}, {6, 4}, {0, 4}, {0, 0.002}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(c.plan)) << host.Error();
        ASSERT_EQ(Addon().ReadDeckOutlines(), 0) << (host.Messages().empty() ? "" : host.Messages()[0]);
        ASSERT_EQ(Decks().size(), 1u);
        // It is the last corner that goes, not the first: the shape still starts at 0, 0 after the
        // end point 0.001, 0 was dropped.
        EXPECT_EQ(Decks()[0].m_shape_points, c.shape);
    }
}

TEST_F(SketchReaderTest, WarningsAreHollvikWarningBoxes) {
    // Nothing is drawn, so the missing outline is reported. The transcript is searched here
    // because it also holds the box's title and kind, which the message texts of the other tests
    // lack.
    EXPECT_EQ(Read(), -1);
    EXPECT_TRUE(m_host.TranscriptHas("[message] Hollvik (warning): 外形領域が不正です。"))
        << m_host.Transcript();
}

// The 30 and 60 degree outlines are the ones refused above, with the board direction swapped: 30
// degrees passes for 縦 and fails for 横, 60 degrees the other way round. Exactly 45 degrees passes
// for both.
TEST_F(SketchReaderTest, AllowedEdgeDirectionsPass) {
    struct Case {
        const char* name;
        const char* plan;
        int board_direction;
    } cases[] = {
        {"30 degrees, boards 縦", "draw polyline pen 4 0 0 3 0 4.7320508075688772 1 0 1 close", 0},
        {"60 degrees, boards 横",
         "draw polyline pen 4 0 0 3 0 4 1.7320508075688772 0 1.7320508075688772 close", 1},
        {"45 and 135 degrees, boards 縦", "draw polyline pen 4 0 0 4 0 6 2 -2 2 close", 0},
        {"45 and 135 degrees, boards 横", "draw polyline pen 4 0 0 4 0 6 2 -2 2 close", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(c.plan)) << host.Error();
        g_deckset.board_direction = c.board_direction;
        EXPECT_EQ(Addon().ReadDeckOutlines(), 0);
        EXPECT_TRUE(host.Messages().empty());
        ASSERT_EQ(Decks().size(), 1u);
    }
}

TEST_F(SketchReaderTest, OutlinePointsLeaveOutTheClosingPoint) {
    Draw(kRectangle);
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(Decks().size(), 1u);
    const DeckArea& deck = Decks()[0];
    // The host's list for a closed polyline ends with a repeat of the first corner. Four points
    // instead of five show that it was dropped.
    EXPECT_EQ(deck.m_shape_points, (std::vector<Coord>{{0, 0}, {6, 0}, {6, 4}, {0, 4}}));
    EXPECT_TRUE(deck.m_open_points.empty());
    EXPECT_TRUE(deck.m_arc_begin.empty());
    EXPECT_TRUE(deck.m_slant_lines.empty());
}

// The arc is pi / 2 = 1.5708 m long, so 157 chords are about 10 mm each. The two drawing
// directions differ by one chord, hence a count for each case.
TEST_F(SketchReaderTest, QuarterArcsOfOneMetreGiveTheirChordCounts) {
    struct Case {
        const char* name;
        const char* plan;
        int chords;
    } cases[] = {
        // The bottom edge bulges down as a quarter circle of radius 1 m.
        {"counter-clockwise",
         "draw polyline pen 4 0 0 arc 1.5707963267948966 1.4142135623730951 0 1.4142135623730951 1 0 1 close",
         157},
        {"clockwise",
         "draw polyline pen 4 0 0 0 1 1.4142135623730951 1 1.4142135623730951 0 arc -1.5707963267948966 "
         "close",
         156},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(c.plan)) << host.Error();
        ASSERT_EQ(Read(), 0) << host.Transcript();
        ASSERT_EQ(Decks().size(), 1u);
        const DeckArea& deck = Decks()[0];
        ASSERT_EQ(deck.m_arc_begin.size(), 1u);
        EXPECT_EQ(deck.m_arc_end[0] - deck.m_arc_begin[0] + 1, c.chords);
        // Four corners plus the points inside the arc, one fewer than its chords: 4 + 156 = 160 =
        // 3 + 157.
        EXPECT_EQ(deck.m_shape_points.size(), 3u + c.chords);
        // A positive area means counter-clockwise, which has to hold for the outline drawn
        // clockwise as well.
        EXPECT_GT(GetSignedArea(deck.m_shape_points), 0.0);
        ExpectArcRangesAreChords(deck, 1.0);
    }
}

TEST_F(SketchReaderTest, ClockwiseOutlineIsReadCounterClockwiseWithItsArcsRemapped) {
    // Clockwise from the origin; the top edge and the closing bottom edge
    // bulge outward as quarter circles.
    Draw("draw polyline pen 4 0 0 0 3 arc -1.5707963267948966 4 3 4 0 arc -1.5707963267948966 close");
    ASSERT_EQ(Read(), 0) << m_host.Transcript();
    ASSERT_EQ(Decks().size(), 1u);
    const DeckArea& deck = Decks()[0];
    EXPECT_EQ(deck.m_shape_points.front(), Coord(0, 0));
    EXPECT_GT(GetSignedArea(deck.m_shape_points), 0.0);
    // Counter-clockwise from the origin the bottom arc comes first.
    EXPECT_GT(deck.m_shape_points[1].x, 0.0);
    // Point 1 is the first inner point of the bottom arc. Right of and below the origin, it proves
    // both the new direction and the outward bulge.
    EXPECT_LT(deck.m_shape_points[1].y, 0.0);

    // The entries keep the order of the host's points: the top arc first.
    ASSERT_EQ(deck.m_arc_center.size(), 2u);
    // A quarter circle over a 4 m chord has its centre 2 m from the chord on the inner side: 3 - 2
    // = 1 for the top arc, 0 + 2 = 2 for the bottom one.
    EXPECT_NEAR(deck.m_arc_center[0].x, 2.0, 1e-12);
    EXPECT_NEAR(deck.m_arc_center[0].y, 1.0, 1e-12);
    EXPECT_NEAR(deck.m_arc_center[1].x, 2.0, 1e-12);
    EXPECT_NEAR(deck.m_arc_center[1].y, 2.0, 1e-12);
    // Entry 1, the bottom arc, starts at edge 0 because the reversal keeps the origin as first
    // point. The ranges therefore need not ascend with the entry number, and code that walks them
    // must not rely on it.
    EXPECT_EQ(deck.m_arc_begin[1], 0);
    EXPECT_GT(deck.m_arc_begin[0], deck.m_arc_end[1]);
    // The radius is 4 / (2 sin 45°) = 2.828, the square root of 8.
    ExpectArcRangesAreChords(deck, std::sqrt(8.0));
}

TEST_F(SketchReaderTest, DecksFollowTheOutlinesIndexOrderAndOldDecksGo) {
    // Leftovers of an earlier read. Three are put in and two are expected afterwards, so a reader
    // that merely appended would be caught.
    Addon().m_decks.resize(3);
    Draw(
        "draw polyline pen 4 10 0 12 0 12 2 10 2 close\n"
        "draw polyline pen 1 0 0 1 1\n"
        "draw polyline pen 4 0 0 2 0 2 2 0 2 close");
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(Decks().size(), 2u);
    // The outline at x = 10 comes first because it has the lower index. The pen 1 polyline between
    // the two yields no deck.
    EXPECT_EQ(Decks()[0].m_shape_points[0], Coord(10, 0));
    EXPECT_EQ(Decks()[1].m_shape_points[0], Coord(0, 0));
}

TEST_F(SketchReaderTest, AFailureKeepsTheDecksReadBefore) {
    Draw(
        "draw polyline pen 4 0 0 2 0 2 2 0 2 close\n"
        "draw polyline pen 4 10 0 13 0 14 1.7320508075688772 10 1.7320508075688772 close\n"
        "draw polyline pen 1 0 0 2 0");
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(LastMessage(), kSteepEdge);
    // The first deck stays in the list despite the -1, so a caller has to go by the return value
    // and not by whether there are decks.
    ASSERT_EQ(Decks().size(), 1u);
    // The reading stopped: the building-body line was not read.
    EXPECT_TRUE(Decks()[0].m_build_lines.empty());
}

TEST_F(SketchReaderTest, OpeningsGoToTheFirstDeckWhoseBoxHoldsThem) {
    Draw(
        "draw polyline pen 4 0 0 4 0 4 4 0 4 close\n"
        "draw polyline pen 4 10 0 14 0 14 4 10 4 close\n"
        // counter-clockwise inside the second deck
        "draw hatch pens 8 8 14 11 1 12 1 12 2 11 2\n"
        // outside every box, touching the first box, and not an opening
        "draw hatch pens 8 8 14 20 1 21 1 21 2 20 2\n"
        "draw hatch pens 8 8 14 0 1 1 1 1 2 0 2\n"
        "draw hatch pens 8 8 13 1 1 2 1 2 2 1 2");
    // Hatches that are no opening or lie in no deck's box are skipped without an error. Touching
    // counts as outside: the third one shares x = 0 with the first box.
    ASSERT_EQ(Read(), 0);
    EXPECT_TRUE(Messages().empty());
    ASSERT_EQ(Decks().size(), 2u);
    EXPECT_TRUE(Decks()[0].m_open_points.empty());
    // Clockwise now, first point kept.
    EXPECT_EQ(Decks()[1].m_open_points, (std::vector<Coord>{{11, 1}, {11, 2}, {12, 2}, {12, 1}}));
}

TEST_F(SketchReaderTest, OfTwoOpeningsInOneDeckTheLaterRemains) {
    Draw(std::string(kRectangle) +
         "\n"
         "draw hatch pens 8 8 14 1 1 1 2 2 2 2 1\n"
         "draw hatch pens 8 8 14 3 1 3 3 5 3 5 1");
    ASSERT_EQ(Read(), 0);
    // The later opening replaces the points of the earlier one, it does not add to them. Both are
    // drawn clockwise already, so their order is unchanged.
    EXPECT_EQ(Decks()[0].m_open_points, (std::vector<Coord>{{3, 1}, {3, 3}, {5, 3}, {5, 1}}));
}

TEST_F(SketchReaderTest, BuildingLinesJoinTheDeckWhoseEdgeLineHoldsThem) {
    Draw(std::string(kRectangle) +
         "\n"
         "draw polyline pen 4 10 0 14 0 14 4 10 4 close\n"
         "draw hatch pens 8 8 14 2 1 3 1 3 2 2 2\n"
         // along the top edge, drawn right to left
         "draw polyline pen 1 5 4 1 4\n"
         // beyond the first outline, on the prolongation of its bottom edge
         "draw polyline pen 1 7 0 9 0\n"
         // the second deck's left edge, then a segment off every edge line
         "draw polyline pen 1 10 1 10 3 11 3.5\n"
         // on an opening edge only
         "draw polyline pen 1 2 1.2 2 1.8");
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(Decks().size(), 2u);
    // Both lines also lie on edge lines of the second deck, whose top and bottom are at y = 4 and
    // y = 0 too. They go to the first deck because it comes first in the list.
    EXPECT_EQ(Decks()[0].m_build_lines.size(), 2u);
    EXPECT_EQ(Decks()[0].m_build_lines[0].c1, Coord(5, 4));
    // The ends keep the order in which they were drawn, here right to left.
    EXPECT_EQ(Decks()[0].m_build_lines[0].c2, Coord(1, 4));
    EXPECT_EQ(Decks()[0].m_build_lines[1].c1, Coord(7, 0));
    // The segments of one polyline are judged one by one: 10 1 to 10 3 is kept, 10 3 to 11 3.5 is
    // left out. The line at x = 2 joins no deck, as opening edges do not count here.
    ASSERT_EQ(Decks()[1].m_build_lines.size(), 1u);
    EXPECT_EQ(Decks()[1].m_build_lines[0].c2, Coord(10, 3));
}

TEST_F(SketchReaderTest, FasciaLinesLieOnAnOutlineOrOpeningEdge) {
    Draw(std::string(kRectangle) +
         "\n"
         "draw hatch pens 8 8 14 2 1 3 1 3 2 2 2\n"
         // on the right edge, on the opening's top edge, 2 mm beside the
         // bottom edge, and on the bottom edge's line beyond the outline
         "draw polyline pen 2 6 3 6 1\n"
         "draw polyline pen 2 2.2 2 2.8 2\n"
         "draw polyline pen 2 1 0.002 5 0.002\n"
         "draw polyline pen 2 7 0 9 0");
    ASSERT_EQ(Read(), 0);
    const DeckArea& deck = Decks()[0];
    // Fascia lines are held to the edge itself: the piece from 7 0 to 9 0 is left out, whereas a
    // building-body line in the same place is taken.
    ASSERT_EQ(deck.m_panel_lines.size(), 2u);
    EXPECT_EQ(deck.m_panel_lines[0].c1, Coord(6, 3));
    EXPECT_EQ(deck.m_panel_lines[0].c2, Coord(6, 1));
    EXPECT_EQ(deck.m_panel_lines[1].c1, Coord(2.2, 2));
    // -1 marks a line that belongs to no arc.
    EXPECT_EQ(deck.m_panel_rindex, (std::vector<int>{-1, -1}));
}

TEST_F(SketchReaderTest, FasciaArcOrdinalsFollowTheFasciaPolyline) {
    // Bottom and top edges bulge outward; the outline lists the bottom arc first.
    Draw(
        "draw polyline pen 4 0 0 arc 1.5707963267948966 4 0 4 3 arc 1.5707963267948966 0 3 close\n"
        // The fascia retraces the top arc first.
        "draw polyline pen 2 4 3 arc 1.5707963267948966 0 3 0 0 arc 1.5707963267948966 4 0");
    ASSERT_EQ(Read(), 0) << m_host.Transcript();
    const DeckArea& deck = Decks()[0];
    ASSERT_EQ(deck.m_arc_center.size(), 2u);
    EXPECT_EQ(deck.m_arc_begin[0], 0);  // the bottom arc is first in the outline's table

    const size_t chords = static_cast<size_t>(deck.m_arc_end[0] - deck.m_arc_begin[0] + 1);
    // The top arc's chords, the straight left edge and the bottom arc's chords. Both arcs have the
    // same sweep and chord length, so one count serves for both.
    ASSERT_EQ(deck.m_panel_lines.size(), 2 * chords + 1);
    ASSERT_EQ(deck.m_panel_rindex.size(), deck.m_panel_lines.size());
    for (size_t k = 0; k < chords; ++k) {
        // The ordinal counts arcs along the fascia polyline and is no index into m_arc_center: the
        // top arc has 0 here but entry 1 in the outline's table.
        EXPECT_EQ(deck.m_panel_rindex[k], 0) << k;
        EXPECT_EQ(deck.m_panel_rindex[chords + 1 + k], 1) << k;
    }
    EXPECT_EQ(deck.m_panel_rindex[chords], -1);
    EXPECT_EQ(deck.m_panel_lines[chords].c1, Coord(0, 3));
}

// --- what a faulty host may hand over

ApiElement PolylineRecord(int16_t pen, int32_t points, int32_t arcs) {
    // The counts are only what the record announces. They are set apart from the memo, so a test
    // can make the two disagree.
    ApiElement record{};
    record.head.type = API_ELEM_POLYLINE;
    record.attr[0] = pen;
    record.poly.point_count = points;
    record.poly.arc_count = arcs;
    return record;
}

planhost::ElementMemoData ClosedSquareMemo() {
    planhost::ElementMemoData memo;
    // Points count from 1 and slot 0 is a filler, so six coordinates make five points, the last
    // repeating the first. This is why the matching record announces 5.
    memo.coords = {{0, 0}, {0, 0}, {4, 0}, {4, 4}, {0, 4}, {0, 0}};
    return memo;
}

TEST_F(SketchReaderTest, ArcIndicesOutsideThePointListAreStraightEdges) {
    planhost::ElementMemoData memo = ClosedSquareMemo();
    // Valid point indices are 1 to 5, and each entry has at least one outside them. Index 0 would
    // hit the filler slot, and 2147483647 would overflow if the reader added 1 before checking it.
    memo.arcs = {{2, 99, 1.0}, {-5, 2, 1.0}, {0, 3, 1.0}, {3, 2147483647, -1.0}, {7, 8, 1.0}};
    AddRawElement(PolylineRecord(4, 5, 5), memo);
    ASSERT_EQ(Read(), 0);
    ASSERT_EQ(Decks().size(), 1u);
    EXPECT_EQ(Decks()[0].m_shape_points, (std::vector<Coord>{{0, 0}, {4, 0}, {4, 4}, {0, 4}}));
    EXPECT_TRUE(Decks()[0].m_arc_begin.empty());
}

TEST_F(SketchReaderTest, MemosShorterThanTheirRecordAreNotReadPast) {
    struct Case {
        const char* name;
        int32_t points;
        int32_t arcs;
    } cases[] = {{"more points announced", 40, 0}, {"more arcs announced", 5, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        // Built by hand because AddRawElement adds to the fixture's m_host, not to this case's
        // host.
        planhost::PlanElement outline;
        outline.record = PolylineRecord(4, c.points, c.arcs);
        outline.memo = ClosedSquareMemo();
        host.Host().Plan().Add(outline);
        // Forty points announced with five in the memo, or three arcs with none: the outline is
        // refused as a whole instead of being cut to what is there.
        EXPECT_EQ(Addon().ReadDeckOutlines(), -1);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0], kBadOutline);
    }
}

TEST_F(SketchReaderTest, AShortFasciaMemoEndsTheFasciaLoopQuietly) {
    Draw(kRectangle);
    planhost::PlanElement fascia;
    fascia.record = PolylineRecord(2, 30, 0);
    fascia.memo->coords = {{0, 0}, {1, 0}, {5, 0}};
    m_host.Host().Plan().Add(fascia);
    // A valid fascia line on the right edge. It would be picked up if the loop went on after the
    // short memo, so the empty list below proves that it ended.
    Draw("draw polyline pen 2 6 1 6 3");
    EXPECT_EQ(Read(), 0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Decks()[0].m_panel_lines.empty());
}

TEST_F(SketchReaderTest, OutlineOfTwoPointsIsNoOutline) {
    planhost::ElementMemoData memo;
    // After the filler slot come three points, the last repeating the first. Two corners remain
    // once the repeat is dropped, too few for an area.
    memo.coords = {{0, 0}, {0, 0}, {4, 0}, {0, 0}};
    AddRawElement(PolylineRecord(4, 3, 0), memo);
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(LastMessage(), kBadOutline);
    EXPECT_TRUE(Decks().empty());
}

TEST_F(SketchReaderTest, HatchOfTwoPointsIsNoOpening) {
    Draw(kRectangle);
    ApiElement record{};
    record.head.type = API_ELEM_HATCH;
    // The pens have to match those of an opening, otherwise the hatch would be skipped and its
    // shape not examined.
    record.attr[0] = 8;
    record.attr[1] = 8;
    record.attr[2] = 14;
    record.poly.point_count = 3;
    record.poly.contour_count = 1;
    planhost::ElementMemoData memo;
    memo.coords = {{0, 0}, {1, 1}, {2, 1}, {1, 1}};
    memo.contours = {0, 3};
    AddRawElement(record, memo);
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(LastMessage(), kBadOpening);
}

TEST_F(SketchReaderTest, FailedReads) {
    // An unreadable polyline may be an outline: it is reported.
    Draw(std::string(kRectangle) + "\ndraw polyline pen 7 0 0 1 1");
    // Polyline 2 has pen 7 and would be passed over, but the failed read hides its pen from the
    // reader.
    InjectFaults().read[{API_ELEM_POLYLINE, 2}] = API_ERR_GENERAL;
    EXPECT_EQ(Read(), -1);
    EXPECT_EQ(LastMessage(), kBadOutline);

    // Injecting again clears the read fault at index 2, so this run fails on the outline's memo
    // alone.
    InjectFaults().memo[{API_ELEM_POLYLINE, 1}] = API_ERR_NOMEMO;
    EXPECT_EQ(Read(), -1);
    // The host keeps its messages across reads: one from each of the two runs.
    EXPECT_EQ(Messages().size(), 2u);
}

TEST_F(SketchReaderTest, AFailedReadEndsTheOpeningAndLineLoopsQuietly) {
    Draw(std::string(kRectangle) +
         "\n"
         "draw hatch pens 8 8 14 1 1 2 1 2 2 1 2\n"
         "draw hatch pens 8 8 14 3 1 4 1 4 2 3 2\n"
         "draw polyline pen 1 0 4 6 4\n"
         "draw polyline pen 2 6 0 6 4\n"
         "draw polyline pen 2 0 0 6 0");
    // One reference takes both faults, since a second InjectFaults call would wipe the first.
    HostFaults& faults = InjectFaults();
    faults.read[{API_ELEM_HATCH, 1}] = API_ERR_GENERAL;
    // A memo fault and not a read fault: the record with its pen still arrives, so the outline and
    // building-body passes can skip this polyline, and only the fascia pass asks for its memo.
    faults.memo[{API_ELEM_POLYLINE, 3}] = API_ERR_NOMEMO;
    EXPECT_EQ(Read(), 0);
    EXPECT_TRUE(Messages().empty());
    const DeckArea& deck = Decks()[0];
    // The second hatch is not reached; the building-body loop runs all the same.
    EXPECT_TRUE(deck.m_open_points.empty());
    EXPECT_EQ(deck.m_build_lines.size(), 1u);
    // The fascia loop stops at its first polyline (index 3).
    EXPECT_TRUE(deck.m_panel_lines.empty());
}

TEST_F(SketchReaderTest, FailedCountsReturnTheHostsError) {
    Draw(kRectangle);
    InjectFaults().count[API_ELEM_POLYLINE] = API_ERR_REFUSED;
    // The host's code comes back unchanged instead of the -1 used for faults in the drawing.
    EXPECT_EQ(Read(), API_ERR_REFUSED);
    // With the polyline count working again, the outlines are read before the hatch count fails,
    // which is why one deck is left below.
    InjectFaults().count[API_ELEM_HATCH] = API_ERR_BADID;
    EXPECT_EQ(Read(), API_ERR_BADID);
    EXPECT_EQ(Decks().size(), 1u);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace

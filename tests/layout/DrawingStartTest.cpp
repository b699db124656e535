// A deck does not depend on the vertex the user started drawing it at: the
// same deck drawn from each of its corners, the arc's start and end among
// them, gets the same offset outline (up to where the list starts), the same
// slanted edges and the same floor boards.
#include <sstream>
#include <string>
#include <vector>

#include "LayoutTestSupport.h"
#include "support/TestHost.h"

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;

// One corner of a drawn outline and the arc angle of the edge leaving it
// (0 for a straight edge).
struct DrawnCorner {
    double x;
    double y;
    double arc;
};

struct StartCase {
    const char* name;
    int board_direction;
    std::vector<DrawnCorner> corners;  // counter-clockwise
    const char* fascia;                // the fascia polyline's points
    const char* building;              // the building-body line's points
    bool no_slants;                    // every edge is axis-parallel or an offset chord
};

// The outline polyline drawn from corner `start`.
std::string OutlineFrom(const std::vector<DrawnCorner>& corners, size_t start) {
    std::ostringstream os;
    os.precision(17);
    os << "draw polyline pen 4";
    for (size_t k = 0; k < corners.size(); ++k) {
        const DrawnCorner& c = corners[(start + k) % corners.size()];
        os << "  " << c.x << " " << c.y;
        if (c.arc != 0.0) os << " arc " << c.arc;
    }
    os << " close\n";
    return os.str();
}

// What the stages after the panel adjustment make of one drawing.
struct StartResult {
    std::vector<Coord> offset;
    std::vector<int> rindex;
    std::vector<Segment> slants;
    std::vector<Board> boards;
};

// The rotation of `actual` that brings its vertex nearest to expected[0]
// to the front.
size_t FindRotation(const std::vector<Coord>& actual, const Coord& first) {
    size_t best = 0;
    for (size_t k = 1; k < actual.size(); ++k) {
        if ((actual[k] - first).GetLength() < (actual[best] - first).GetLength()) best = k;
    }
    return best;
}

::testing::AssertionResult SameRing(const std::vector<Coord>& actual, const std::vector<Coord>& expected,
                                    size_t* rotation = nullptr) {
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure() << actual.size() << " points, expected " << expected.size();
    if (expected.empty()) return ::testing::AssertionSuccess();
    const size_t r = FindRotation(actual, expected[0]);
    if (rotation != nullptr) *rotation = r;
    for (size_t k = 0; k < expected.size(); ++k) {
        const Coord& a = actual[(k + r) % actual.size()];
        if (!Near(a, expected[k], 1e-9))
            return ::testing::AssertionFailure()
                   << "point " << k << " is " << a << ", expected " << expected[k];
    }
    return ::testing::AssertionSuccess();
}

class DrawingStartTest : public LayoutTest {
protected:
    StartResult LayOut(const StartCase& c, size_t start) {
        StartResult result;
        hollvik_test::TestHost host;
        EXPECT_EQ(host.SetupErrors(), "");
        host.Connect();
        const std::string script = OutlineFrom(c.corners, start) + "draw polyline pen 2 " + c.fascia +
                                   "\ndraw polyline pen 1 " + c.building + "\n";
        EXPECT_TRUE(host.Run(script)) << host.Error();
        Hollvik hollvik;
        EXPECT_EQ(hollvik.ReadDeckOutlines(), 0);
        if (hollvik.m_decks.size() != 1u) {
            ADD_FAILURE() << hollvik.m_decks.size() << " decks read";
            return result;
        }
        DeckArea& deck = hollvik.m_decks[0];
        EXPECT_EQ(hollvik.AdjustPanels(deck), 0);
        EXPECT_EQ(hollvik.OffsetOutline(deck), 0);
        EXPECT_EQ(hollvik.CollectSlantEdges(deck), 0);
        EXPECT_EQ(hollvik.LayoutBoards(deck), 0);
        result.offset = hollvik.m_offset_points;
        result.rindex = hollvik.m_offset_rindex;
        result.slants = deck.m_slant_lines;
        result.boards = hollvik.m_out_board;
        return result;
    }
};

const std::vector<StartCase>& Cases() {
    static const std::vector<StartCase> cases = {
        // A 4 x 2 deck whose north side bulges out in a 90 degree arc, on a
        // building along its south side.
        {"bulging north side",
         0,
         {{0, 0, 0}, {4, 0, 0}, {4, 2, kQuarterTurn}, {0, 2, 0}},
         "4 0  4 2 arc 1.5707963267948966 0 2  0 0",
         "0 0  4 0",
         true},
        // The same turned a quarter, for boards laid the other way.
        {"bulging west side",
         1,
         {{0, 0, 0}, {0, 4, 0}, {-2, 4, kQuarterTurn}, {-2, 0, 0}},
         "0 4  -2 4 arc 1.5707963267948966 -2 0  0 0",
         "0 0  0 4",
         true},
        // The building along the side where the arc ends: only that end of
        // the building side moves in, so it comes out slanted. What counts
        // here is that every start gives the same.
        {"bulging north side, building west",
         0,
         {{0, 0, 0}, {4, 0, 0}, {4, 2, kQuarterTurn}, {0, 2, 0}},
         "0 0  4 0  4 2 arc 1.5707963267948966 0 2",
         "0 2  0 0",
         false},
        // A segment of a disc on a 4 m building side, the arc leaving and
        // entering it; the building side is drawn with a corner halfway.
        {"disc segment on the building",
         1,
         {{0, -2, kQuarterTurn}, {0, 2, 0}, {0, 0, 0}},
         "0 -2 arc 1.5707963267948966 0 2",
         "0 2  0 -2",
         true},
        {"disc segment on the building, boards across",
         0,
         {{-2, 0, 0}, {0, 0, 0}, {2, 0, kQuarterTurn}},
         "2 0 arc 1.5707963267948966 -2 0",
         "-2 0  2 0",
         true},
    };
    return cases;
}

TEST_F(DrawingStartTest, EveryStartGivesTheSameOffsetSlantsAndBoards) {
    for (const StartCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        UseSettings(1, c.board_direction);
        const StartResult first = LayOut(c, 0);
        ASSERT_FALSE(first.offset.empty());
        ASSERT_EQ(first.rindex.size(), first.offset.size());
        // The arc's offset chords are far shorter than a slanted edge that
        // gets a joist.
        if (c.no_slants) {
            EXPECT_TRUE(first.slants.empty()) << first.slants.size() << " slanted edges, the first "
                                              << (first.slants.empty() ? Segment() : first.slants[0]);
        }
        for (size_t start = 1; start < c.corners.size(); ++start) {
            SCOPED_TRACE(testing::Message() << "drawn from corner " << start);
            const StartResult other = LayOut(c, start);
            size_t r = 0;
            ASSERT_TRUE(SameRing(other.offset, first.offset, &r));
            ASSERT_EQ(other.rindex.size(), other.offset.size());
            for (size_t k = 0; k < first.rindex.size(); ++k)
                EXPECT_EQ(other.rindex[(k + r) % other.rindex.size()], first.rindex[k]) << "vertex " << k;
            size_t rs = 0;
            ASSERT_EQ(other.slants.size(), first.slants.size());
            for (size_t k = 0; k < first.slants.size(); ++k) {
                if (Near(other.slants[k].c1, first.slants[0].c1, 1e-9)) rs = k;
            }
            for (size_t k = 0; k < first.slants.size(); ++k)
                EXPECT_TRUE(Near(other.slants[(k + rs) % other.slants.size()], first.slants[k], 1e-9))
                    << "slanted edge " << k << " " << first.slants[k];
            ASSERT_EQ(other.boards.size(), first.boards.size());
            for (size_t b = 0; b < first.boards.size(); ++b) {
                SCOPED_TRACE(testing::Message() << "board " << b);
                EXPECT_TRUE(Near(other.boards[b].line, first.boards[b].line, 1e-9));
                EXPECT_EQ(other.boards[b].start_flags, first.boards[b].start_flags);
                EXPECT_EQ(other.boards[b].end_flags, first.boards[b].end_flags);
                EXPECT_TRUE(SameRing(other.boards[b].outline, first.boards[b].outline));
            }
        }
    }
}

}  // namespace

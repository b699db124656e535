/*
 * Puts the global deck settings and the host's message box table in place before a layout test and
 * takes them back after it. It also builds deck areas by hand and measures the results with
 * geometry of its own, so that an error in the stages cannot hide in the check. g_deckset and the
 * message list are shared by the whole process, which is why SetUp saves the one and clears the
 * other. UseSettings has to run before the stages that depend on its values.
 */
#include "LayoutTestSupport.h"
#include "support/ProductLineSettings.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Chord length the sketch reader expands arcs into.
constexpr double kChordLength = 0.01;

// Returns at once, so a stage that shows a box runs on without a user. Both strings must be
// non-null.
int32_t RecordMessageBox(const char* text, const char* caption, uint32_t) {
    ShownMessages().push_back(std::string(caption) + "|" + text);
    return 1;
}

ApiSystemFuncs MakeSystemTable() {
    // Every entry starts at zero; message_box is the one function a stage can call through this
    // table.
    ApiSystemFuncs table{};
    table.size = sizeof(ApiSystemFuncs);
    table.message_box = RecordMessageBox;
    return table;
}

double DistanceToSegment(const Coord& p, const Coord& a, const Coord& b) {
    const Coord d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    // The foot of the perpendicular as a fraction of a to b; a zero-length segment counts as the
    // point a.
    double t = len2 > 0.0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
    // Beyond an end the distance is taken to that end: for p = (3, 1) and a segment from (0, 0) to
    // (2, 0), t = 1.5 becomes 1 and the distance is that to (2, 0).
    t = std::max(0.0, std::min(1.0, t));
    const Coord q(a.x + d.x * t, a.y + d.y * t);
    return std::hypot(p.x - q.x, p.y - q.y);
}

}  // namespace

std::vector<std::string>& ShownMessages() {
    static std::vector<std::string> messages;
    return messages;
}

void LayoutTest::SetUp() {
    // Saved before UseSettings overwrites it, for TearDown to put back.
    m_saved = g_deckset;
    ShownMessages().clear();
    // Static, so the pointer given to the host stays valid after SetUp returns.
    static const ApiSystemFuncs table = MakeSystemTable();
    HostSetTables(nullptr, &table);
    UseSettings(1, 0);
}

void LayoutTest::TearDown() {
    HostSetTables(nullptr, nullptr);
    g_deckset = m_saved;
}

void LayoutTest::UseSettings(int deck_line, int board_direction, int board_gap) {
    DeckSet set = hollvik_test::ProductLineSettings(deck_line, board_direction);
    set.board_gap = board_gap;
    const PillarSpec* pillars = FindPillarSpecs(deck_line * 10 + set.joist_type);
    // Points to the first row of the table found, or is null if there is no table or its first row
    // has no name.
    set.pillar_spec = pillars != nullptr && pillars[0].name != nullptr ? &pillars[0] : nullptr;
    g_deckset = set;
}

OutlineBuilder& OutlineBuilder::Point(double x, double y) {
    m_points.emplace_back(x, y);
    return *this;
}

// Needs a point before it, and one that differs from the centre, since the radius comes from it
// and is divided by.
OutlineBuilder& OutlineBuilder::Arc(double cx, double cy, double angle, double x, double y) {
    const Coord centre(cx, cy);
    const Coord start = m_points.back();
    const double r = (start - centre).GetLength();
    // Rounded to the nearest count and at least one: radius 1 over half a turn gives 314 chords.
    const int n = std::max(1, std::abs(static_cast<int>(r * angle / kChordLength + 0.5)));
    const double step = angle / n;
    const Coord e = (start - centre) * (1.0 / r);
    m_arc_center.push_back(centre);
    // Edge i starts at point i, so the last point's index is also that of the first chord.
    m_arc_begin.push_back(static_cast<int>(m_points.size()) - 1);
    // Only inner points are made here; the start is already in the list and the end is added
    // exactly as given.
    for (int k = 1; k < n; ++k) {
        const double t = k * step;
        m_points.emplace_back(cx + r * (e.x * std::cos(t) - e.y * std::sin(t)),
                              cy + r * (e.x * std::sin(t) + e.y * std::cos(t)));
    }
    // Taken before the end point is added, so it names the last chord. A half circle begun at
    // point 1 with 314 chords gets the range 1 to 314, which stays valid when Build drops a
    // repeated closing point.
    m_arc_end.push_back(static_cast<int>(m_points.size()) - 1);
    m_points.emplace_back(x, y);
    return *this;
}

DeckArea OutlineBuilder::Build() const {
    DeckArea deck;
    deck.m_shape_points = m_points;
    // A closing arc ends on the first point, which the list does not repeat.
    if (m_points.size() > 1 && Near(m_points.front(), m_points.back(), 1e-12)) deck.m_shape_points.pop_back();
    deck.m_arc_begin = m_arc_begin;
    deck.m_arc_end = m_arc_end;
    deck.m_arc_center = m_arc_center;
    return deck;
}

DeckArea MakeDeck(const std::vector<Coord>& outline) {
    DeckArea deck;
    deck.m_shape_points = outline;
    return deck;
}

std::vector<Segment> EdgesOf(const std::vector<Coord>& pts) {
    std::vector<Segment> edges;
    // The last edge wraps round to the first point, so edge i always starts at point i.
    for (size_t i = 0; i < pts.size(); ++i) edges.emplace_back(pts[i], pts[(i + 1) % pts.size()]);
    return edges;
}

void AddFasciaOnEveryEdge(DeckArea& deck) {
    const std::vector<Segment> edges = EdgesOf(deck.m_shape_points);
    for (size_t i = 0; i < edges.size(); ++i) {
        deck.m_panel_lines.push_back(edges[i]);
        // One entry per line, to keep both lists in step; a straight edge gets -1.
        deck.m_panel_rindex.push_back(deck.FindArcRange(static_cast<int>(i)));
    }
}

double DistanceToBoundary(const std::vector<Coord>& poly, const Coord& p) {
    double best = std::numeric_limits<double>::max();
    for (size_t i = 0; i < poly.size(); ++i) {
        best = std::min(best, DistanceToSegment(p, poly[i], poly[(i + 1) % poly.size()]));
    }
    return best;
}

bool IsInside(const std::vector<Coord>& poly, const Coord& p) {
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge.
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Coord& a = poly[i];
        const Coord& b = poly[j];
        // An edge counts if just one of its ends is above p, so a corner level with p is not
        // counted twice and a horizontal edge never reaches the division.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double Area(const std::vector<Coord>& poly) {
    double s = 0.0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Coord& a = poly[i];
        const Coord& b = poly[(i + 1) % poly.size()];
        // Twice the signed area; a clockwise opening of 0.4 by 0.4 comes out as -0.16.
        s += a.x * b.y - b.x * a.y;
    }
    return 0.5 * s;
}

void GetBox(const std::vector<Coord>& pts, Coord& min, Coord& max) {
    // Needs at least one point.
    min = max = pts.front();
    for (const Coord& p : pts) {
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
}

void ExpectBoardsCoverDeck(const std::vector<Board>& boards, const std::vector<Coord>& offset,
                           const std::vector<Coord>& opening, bool along_y, double width, double gap) {
    const double pitch = width + gap;
    const double half = width / 2;
    Coord min;
    Coord max;
    GetBox(offset, min, max);
    ASSERT_FALSE(boards.empty());

    for (const Board& b : boards) {
        // Measured from the side the strips are counted from, left or top.
        const double at = along_y ? b.line.c1.x - min.x : max.y - b.line.c1.y;
        // The nearest strip number: 0.4975 gives (0.4975 - 0.0975) / 0.2 = 2.
        const double k = std::round((at - half) / pitch);
        EXPECT_NEAR(at, k * pitch + half, 1e-9) << "strip line " << b.line;
        for (const Coord& p : b.outline) {
            const double across = along_y ? p.x - b.line.c1.x : p.y - b.line.c1.y;
            EXPECT_LE(std::fabs(across), half + 1e-9) << "board point " << p << " of strip " << b.line;
        }
        EXPECT_GT(std::fabs(Area(b.outline)), 0.0);
    }

    const double step = 0.0371;
    // Sampling starts and ends about 0.1 m outside the box, so boards that stick out are found
    // too.
    for (double x = min.x - 0.1 + 0.0113; x < max.x + 0.1; x += step) {
        for (double y = min.y - 0.1 + 0.0127; y < max.y + 0.1; y += step) {
            const Coord p(x, y);
            // On a boundary, rounding would decide between inside and outside, so such samples are
            // left out; the same goes for the opening and the strip edges below.
            if (DistanceToBoundary(offset, p) < 1e-4) continue;
            if (!opening.empty() && DistanceToBoundary(opening, p) < 1e-4) continue;
            const double u = along_y ? p.x - min.x : max.y - p.y;
            // Position within one pitch: below width is board, the rest is gap. floor keeps it
            // non-negative left of the box as well, as with u = -0.05, which gives 0.15 at a pitch
            // of 0.2.
            const double r = u - std::floor(u / pitch) * pitch;
            if (r < 1e-4 || std::fabs(r - width) < 1e-4) continue;
            const bool expected =
                IsInside(offset, p) && !(opening.size() >= 3 && IsInside(opening, p)) && r < width;
            int count = 0;
            // Counting, rather than stopping at the first hit, also shows boards that overlap.
            for (const Board& b : boards) count += IsInside(b.outline, p) ? 1 : 0;
            EXPECT_EQ(count, expected ? 1 : 0) << "sample " << p;
        }
    }
}

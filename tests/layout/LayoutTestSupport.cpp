#include "LayoutTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Chord length the sketch reader expands arcs into.
constexpr double kChordLength = 0.01;

int32_t RecordMessageBox(const char* text, const char* caption, uint32_t) {
    ShownMessages().push_back(std::string(caption) + "|" + text);
    return 1;
}

ApiSystemFuncs MakeSystemTable() {
    ApiSystemFuncs table{};
    table.size = sizeof(ApiSystemFuncs);
    table.message_box = RecordMessageBox;
    return table;
}

double DistanceToSegment(const Coord& p, const Coord& a, const Coord& b) {
    const Coord d = b - a;
    const double len2 = d.x * d.x + d.y * d.y;
    double t = len2 > 0.0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.0;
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
    m_saved = g_deckset;
    ShownMessages().clear();
    static const ApiSystemFuncs table = MakeSystemTable();
    HostSetTables(nullptr, &table);
    UseSettings(1, 0);
}

void LayoutTest::TearDown() {
    HostSetTables(nullptr, nullptr);
    g_deckset = m_saved;
}

void LayoutTest::UseSettings(int deck_line, int board_direction, int board_gap) {
    DeckSet set;
    set.deck_line = static_cast<int16_t>(deck_line);
    set.board_direction = board_direction;
    set.board_gap = board_gap;
    set.line_spec = &g_line_specs[deck_line - 1];
    set.board_spec = &g_board_specs[deck_line - 1];
    set.panel_spec = &g_panel_specs[deck_line - 1];
    set.joist_spec = &g_joist_specs[set.joist_type - 1];
    const PillarSpec* pillars = FindPillarSpecs(deck_line * 10 + set.joist_type);
    set.pillar_spec = pillars != nullptr && pillars[0].name != nullptr ? &pillars[0] : nullptr;
    g_deckset = set;
}

OutlineBuilder& OutlineBuilder::Point(double x, double y) {
    m_points.emplace_back(x, y);
    return *this;
}

OutlineBuilder& OutlineBuilder::Arc(double cx, double cy, double angle, double x, double y) {
    const Coord centre(cx, cy);
    const Coord start = m_points.back();
    const double r = (start - centre).GetLength();
    const int n = std::max(1, std::abs(static_cast<int>(r * angle / kChordLength + 0.5)));
    const double step = angle / n;
    const Coord e = (start - centre) * (1.0 / r);
    m_arc_center.push_back(centre);
    m_arc_begin.push_back(static_cast<int>(m_points.size()) - 1);
    for (int k = 1; k < n; ++k) {
        const double t = k * step;
        m_points.emplace_back(cx + r * (e.x * std::cos(t) - e.y * std::sin(t)),
                              cy + r * (e.x * std::sin(t) + e.y * std::cos(t)));
    }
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
    for (size_t i = 0; i < pts.size(); ++i) edges.emplace_back(pts[i], pts[(i + 1) % pts.size()]);
    return edges;
}

void AddFasciaOnEveryEdge(DeckArea& deck) {
    const std::vector<Segment> edges = EdgesOf(deck.m_shape_points);
    for (size_t i = 0; i < edges.size(); ++i) {
        deck.m_panel_lines.push_back(edges[i]);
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
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Coord& a = poly[i];
        const Coord& b = poly[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

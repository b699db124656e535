// First stage of a deck's layout: ties the fascia lines to the outline and
// opening edges they run along, and fits the outline to the floor-board grid
// so that no board is left with a fractional width at an edge.
#include <cmath>
#include <utility>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "geometry/SegmentSet.h"
#include "layout/SegmentSide.h"
#include "platform/SystemServices.h"

namespace {

// A fascia line whose midpoint lies this close to an edge's midpoint belongs
// to the edge even when it is not on it.
constexpr double kNearMatchDistance = 0.009;
// Ends closer than this meet.
constexpr double kEndTolerance = 0.001;
// Margin inside the window of a cut board.
constexpr double kWindowMargin = 0.001;
// Edges not longer than this (arc chords, about 0.01 m) are never adjusted.
constexpr double kMinAdjustedEdge = 0.02;
// Fascia clearances of product line 1 at vertical and horizontal sides.
constexpr double kLine1VerticalClearance = 0.0035;
constexpr double kLine1HorizontalClearance = 0.003;
// How far past a grid line an edge of product line 2 may stand untouched
// before it counts as cutting a board (not the board width).
constexpr double kLine2Reach = 0.09;
// Sample tolerance when a moved arc's centre is recomputed.
constexpr double kCircleEps = 0.001;

const char* const kAdjustedMessage = "端数の床板幅が生じるため、デッキ外形サイズを自動調整します";

// The board and fascia sizes the adjustment works with, in metres.
struct GridSizes {
    double bw = 0.0;     // floor board width
    double gap = 0.0;    // gap between boards
    double pitch = 0.0;  // bw + gap
    double cv = 0.0;     // clearance at a vertical side
    double ch = 0.0;     // clearance at a horizontal side
    double cb = 0.0;     // fascia thickness plus gap_b
    double ca = 0.0;     // fascia thickness plus gap_a
    double reach = 0.0;  // window of a cut board beyond its clearance
};

GridSizes GetGridSizes(const DeckSet& set) {
    const bool line1 = set.deck_line == DeckLine1;
    const double t = set.panel_spec->width / kMillimetre;
    GridSizes g;
    g.bw = set.board_spec->width / kMillimetre;
    g.gap = set.board_gap / kMillimetre;
    g.pitch = g.bw + g.gap;
    g.cv = line1 ? t + kLine1VerticalClearance : t;
    g.ch = line1 ? t + kLine1HorizontalClearance : t;
    g.cb = t + set.line_spec->gap_b / kMillimetre;
    g.ca = t + set.line_spec->gap_a / kMillimetre;
    g.reach = line1 ? g.bw : kLine2Reach;
    return g;
}

Segment GetEdge(const std::vector<Coord>& pts, size_t i) {
    return Segment(pts[i], pts[(i + 1) % pts.size()]);
}

int GetRindex(const DeckArea& deck, size_t line) {
    return line < deck.m_panel_rindex.size() ? deck.m_panel_rindex[line] : -1;
}

bool HasMidpointOn(const std::vector<Segment>& lines, const Segment& edge) {
    for (const Segment& f : lines) {
        if (edge.IsPointOn(f.GetCenter())) return true;
    }
    return false;
}

// Turns every building-body line that lies on an outline edge's line but runs
// against it.
void OrientBuildingLines(DeckArea& deck) {
    const std::vector<Coord>& pts = deck.m_shape_points;
    for (Segment& b : deck.m_build_lines) {
        const Coord p = b.GetCenter();
        const Coord db = b.GetDirection();
        for (size_t j = 0; j < pts.size(); ++j) {
            const Segment edge = GetEdge(pts, j);
            SegmentSide side;
            if (side.Classify(edge.c1, edge.c2, p) != 0 || side.side != 0) continue;
            if (db.Dot(edge.GetDirection()) < 0.0) {
                std::swap(b.c1, b.c2);
                break;
            }
        }
    }
}

// The fascia line whose midpoint is nearest to the edge's midpoint, when that
// is near enough; otherwise -1.
int FindNearestFascia(const std::vector<Segment>& lines, const Segment& edge) {
    const Coord mid = edge.GetCenter();
    int found = -1;
    double best = 0.0;
    for (size_t f = 0; f < lines.size(); ++f) {
        const double dist = (lines[f].GetCenter() - mid).GetLength();
        if (found < 0 || dist < best) {
            found = static_cast<int>(f);
            best = dist;
        }
    }
    return found >= 0 && best < kNearMatchDistance ? found : -1;
}

// Enters the fascia of one edge in the new lists. An arc chord enters as the
// edge itself, so that the outline moves below find it by its points.
void AppendMatch(DeckArea& deck, const Segment& edge, int taken, std::vector<Segment>& lines,
                 std::vector<int>& rindex) {
    const int r = GetRindex(deck, static_cast<size_t>(taken));
    if (r >= 0) {
        lines.push_back(edge);
        rindex.push_back(r);
        return;
    }
    Segment& f = deck.m_panel_lines[static_cast<size_t>(taken)];
    if (f.GetDirection().Dot(edge.GetDirection()) < 0.0) std::swap(f.c1, f.c2);
    lines.push_back(f);
    rindex.push_back(r);
}

// Rebuilds the fascia lists: one line per outline or opening edge that
// carries a fascia board, outline lines with the outline, opening lines
// against the opening.
void MatchFasciaLines(DeckArea& deck) {
    std::vector<Segment> lines;
    std::vector<int> rindex;
    // The last fascia line whose midpoint lies on the edge, asked of every
    // edge of a long curved outline. (Matching turns lines round, which
    // leaves their midpoints where they were.)
    const SegmentSet fascia(deck.m_panel_lines);
    const std::vector<Coord>& outline = deck.m_shape_points;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Segment edge = GetEdge(outline, i);
        int taken = fascia.LastWithCentreOn(edge);
        if (taken < 0) taken = FindNearestFascia(deck.m_panel_lines, edge);
        if (taken >= 0) AppendMatch(deck, edge, taken, lines, rindex);
    }
    const std::vector<Coord>& opening = deck.m_open_points;
    for (size_t i = 0; i < opening.size(); ++i) {
        const Segment edge = GetEdge(opening, i);
        const int taken = FindNearestFascia(deck.m_panel_lines, edge);
        if (taken >= 0) AppendMatch(deck, edge, taken, lines, rindex);
    }
    deck.m_panel_lines = std::move(lines);
    deck.m_panel_rindex = std::move(rindex);

    for (Segment& f : deck.m_panel_lines) {
        for (size_t i = 0; i < opening.size(); ++i) {
            const Segment edge = GetEdge(opening, i);
            if (edge.IsPointOn(f.GetCenter()) && f.GetDirection().Dot(edge.GetDirection()) > 0.0) {
                std::swap(f.c1, f.c2);
            }
        }
    }
}

// The board grid and the outline moves along one axis: x for boards laid
// across x (direction 0), y for boards laid across y from the top.
class OutlineAdjuster {
public:
    OutlineAdjuster(DeckArea& deck, const GridSizes& sizes, bool across_x)
        : m_deck(deck), m_sizes(sizes), m_across_x(across_x) {}

    void TakeBox();
    void LayGrid();
    bool AdjustOutlineEdges();
    void SnapOpeningEdges();

private:
    // An arc next to a moved edge: its point indices and their shares of the move.
    struct ArcShare {
        int arc = -1;
        std::vector<size_t> index;
        std::vector<double> move;
    };

    double& Axis(Coord& c) const { return m_across_x ? c.x : c.y; }
    double AxisOf(const Coord& c) const { return m_across_x ? c.x : c.y; }
    bool RunsAlongBoards(const Segment& edge) const {
        return m_across_x ? edge.IsVertical() : edge.IsHorizontal();
    }
    double DistancePastGrid(double coord, double s) const { return m_across_x ? coord - s : s - coord; }

    bool BuildingLineMeetsArcFascia(const Segment& side) const;
    int FindCutBoard(double coord, double clear) const;
    double GetMove(const Segment& edge, size_t k, double extra) const;
    ArcShare ShareArc(int arc, double m, bool before) const;
    void MoveEdge(size_t i, size_t k, double extra);
    void MoveFasciaAlongArcBefore(const ArcShare& share, double m, const std::vector<Segment>& drawn);
    void MoveFasciaAlongArcAfter(const ArcShare& share, const std::vector<Segment>& drawn);
    void MoveArcPoints(const ArcShare& share);
    void MoveBuildingLines(const Segment& edge, double m);
    void SnapFasciaLines(const Segment& edge, double value);

    DeckArea& m_deck;
    GridSizes m_sizes;
    bool m_across_x;
    Coord m_min, m_max;           // the outline's box, corrected at the building side
    Coord m_omin, m_omax;         // the opening's box as read
    std::vector<double> m_scale;  // far edge of each board along the axis
};

bool OutlineAdjuster::BuildingLineMeetsArcFascia(const Segment& side) const {
    for (const Segment& b : m_deck.m_build_lines) {
        if (!side.IsPointOn(b.GetCenter())) continue;
        for (size_t f = 0; f < m_deck.m_panel_lines.size(); ++f) {
            if (GetRindex(m_deck, f) < 0) continue;
            const Segment& fl = m_deck.m_panel_lines[f];
            if ((b.c2 - fl.c1).GetLength() < kEndTolerance || (b.c1 - fl.c2).GetLength() < kEndTolerance) {
                return true;
            }
        }
    }
    return false;
}

// Where an arc fascia board meets the building, the boards start clear of it.
void OutlineAdjuster::TakeBox() {
    GetBoundBox(m_min, m_max, m_deck.m_shape_points);
    if (m_across_x) {
        const Segment left(Coord(m_min.x, m_min.y), Coord(m_min.x, m_max.y));
        if (BuildingLineMeetsArcFascia(left)) m_min.x += m_sizes.cb;
    } else {
        const Segment top(Coord(m_min.x, m_max.y), Coord(m_max.x, m_max.y));
        if (BuildingLineMeetsArcFascia(top)) m_max.y -= m_sizes.ca;
    }
    GetBoundBox(m_omin, m_omax, m_deck.m_open_points);
}

// Entry k is the far edge of board k; the grid ends one pitch past the last
// board that starts inside the deck. A deck narrower than one board gets no
// grid, and nothing is adjusted.
void OutlineAdjuster::LayGrid() {
    m_scale.clear();
    if (!(m_sizes.pitch > 0.0)) return;
    double extent = 0.0;
    double start = m_sizes.bw;
    if (m_across_x) {
        extent = m_max.x - m_min.x;
        const Segment left(Coord(m_min.x, m_max.y), Coord(m_min.x, m_min.y));
        if (HasMidpointOn(m_deck.m_panel_lines, left)) start += m_sizes.cv;
    } else {
        extent = m_max.y - m_min.y;
        const Segment top(Coord(m_min.x, m_max.y), Coord(m_max.x, m_max.y));
        if (HasMidpointOn(m_deck.m_panel_lines, top)) start += m_sizes.ch;
    }
    for (int k = 0; start + k * m_sizes.pitch < extent; ++k) {
        const double offset = start + k * m_sizes.pitch;
        m_scale.push_back(m_across_x ? m_min.x + offset : m_max.y - offset);
    }
    if (m_scale.empty()) return;
    m_scale.push_back(m_scale.back() + (m_across_x ? m_sizes.pitch : -m_sizes.pitch));
}

// The first board that an edge at coord would cut, or -1. The last grid
// entry has no board after it and cannot be taken.
int OutlineAdjuster::FindCutBoard(double coord, double clear) const {
    for (size_t k = 0; k + 1 < m_scale.size(); ++k) {
        const double d = DistancePastGrid(coord, m_scale[k]);
        if (clear + kWindowMargin < d && d < m_sizes.reach + clear - kWindowMargin)
            return static_cast<int>(k);
    }
    return -1;
}

// An edge towards the grid's end takes the cut board in; an edge towards its
// start drops it and stops where the next board begins.
double OutlineAdjuster::GetMove(const Segment& edge, size_t k, double extra) const {
    const double s = m_scale[k + 1];
    const double coord = AxisOf(edge.c1);
    if (m_across_x) {
        const bool upward = edge.c2.y - edge.c1.y >= 0.0;
        return upward ? s + extra - coord : s + m_sizes.gap - extra - coord;
    }
    const bool rightward = edge.c2.x - edge.c1.x >= 0.0;
    return rightward ? s - extra - coord : s - m_sizes.gap + extra - coord;
}

// The points of an arc beside a moved edge and their shares of the move:
// growing to the full move at the edge's end of the arc, falling to 0 at its
// other end.
OutlineAdjuster::ArcShare OutlineAdjuster::ShareArc(int arc, double m, bool before) const {
    ArcShare share;
    share.arc = arc;
    if (arc < 0) return share;
    const size_t n = m_deck.m_shape_points.size();
    for (size_t j = 0; j < n; ++j) {
        if (m_deck.FindArcRange(static_cast<int>(j)) == arc) share.index.push_back(j);
    }
    const size_t c = share.index.size();
    for (size_t t = 0; t < c; ++t) {
        if (c == 1) {
            share.move.push_back(before ? 0.0 : m);
        } else {
            const double steps = static_cast<double>(c - 1);
            share.move.push_back(before ? m * t / steps : m * (c - 1 - t) / steps);
        }
    }
    return share;
}

// The fascia lines are found where they stood before this edge moved
// (`drawn`), so that an arc on both sides of the edge moves each of its
// lines by both shares, as its points, and not again after the first.
void OutlineAdjuster::MoveFasciaAlongArcBefore(const ArcShare& share, double m,
                                               const std::vector<Segment>& drawn) {
    std::vector<Coord>& pts = m_deck.m_shape_points;
    const size_t n = pts.size();
    for (size_t t = 0; t < share.index.size(); ++t) {
        const size_t j = share.index[t];
        const Coord a = pts[j];
        const Coord b = pts[(j + 1) % n];
        const double next_move = t + 1 < share.move.size() ? share.move[t + 1] : m;
        for (size_t f = 0; f < drawn.size(); ++f) {
            if (drawn[f].c1 == a && drawn[f].c2 == b) {
                Axis(m_deck.m_panel_lines[f].c1) += share.move[t];
                Axis(m_deck.m_panel_lines[f].c2) += next_move;
            }
        }
    }
}

void OutlineAdjuster::MoveFasciaAlongArcAfter(const ArcShare& share, const std::vector<Segment>& drawn) {
    std::vector<Coord>& pts = m_deck.m_shape_points;
    const size_t n = pts.size();
    for (size_t t = 0; t < share.index.size(); ++t) {
        const size_t j = share.index[t];
        const Coord mid = Segment(pts[j], pts[(j + 1) % n]).GetCenter();
        for (size_t f = 0; f < drawn.size(); ++f) {
            if ((drawn[f].GetCenter() - mid).GetLength() >= kNearMatchDistance) continue;
            Axis(m_deck.m_panel_lines[f].c1) += share.move[t];
            if (t + 1 < share.move.size()) Axis(m_deck.m_panel_lines[f].c2) += share.move[t + 1];
        }
    }
}

// Moves the arc's points by their shares and recomputes its centre; an arc
// whose samples give no centre keeps the one it had.
void OutlineAdjuster::MoveArcPoints(const ArcShare& share) {
    if (share.arc < 0 || share.index.empty()) return;
    std::vector<Coord>& pts = m_deck.m_shape_points;
    for (size_t t = 0; t < share.index.size(); ++t) Axis(pts[share.index[t]]) += share.move[t];

    const size_t c = share.index.size();
    const Coord& a = pts[share.index[0]];
    const Coord& b = pts[share.index[c / 2]];
    const Coord& e = pts[share.index[c - 1]];
    if (a == b || b == e || a == e) return;
    Coord centre;
    if (!GetCircleCenter(a, b, e, centre, kCircleEps)) return;
    if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
    const size_t arc = static_cast<size_t>(share.arc);
    if (arc < m_deck.m_arc_center.size()) m_deck.m_arc_center[arc] = centre;
}

void OutlineAdjuster::MoveBuildingLines(const Segment& edge, double m) {
    const Coord mid = edge.GetCenter();
    for (Segment& b : m_deck.m_build_lines) {
        if (IsPointOnSegment(mid, b.c1, b.c2) || IsPointOnSegment(b.GetCenter(), edge.c1, edge.c2)) {
            Axis(b.c1) += m;
            Axis(b.c2) += m;
        } else if ((b.c1 - edge.c2).GetLength() < kEndTolerance) {
            Axis(b.c1) += m;
        } else if ((b.c2 - edge.c1).GetLength() < kEndTolerance) {
            Axis(b.c2) += m;
        }
    }
}

// Moves edge i (from point i to the next) onto the grid, with the fascia
// lines, arcs and building-body lines attached to it. Fascia lines are found
// by the outline points before these move, and where they stood before any
// of them moved.
void OutlineAdjuster::MoveEdge(size_t i, size_t k, double extra) {
    std::vector<Coord>& pts = m_deck.m_shape_points;
    const size_t n = pts.size();
    const size_t next = (i + 1) % n;
    const size_t prev = (i + n - 1) % n;
    const Segment edge(pts[i], pts[next]);
    const double m = GetMove(edge, k, extra);
    const std::vector<Segment> drawn = m_deck.m_panel_lines;
    std::vector<Segment>& lines = m_deck.m_panel_lines;

    const ArcShare before = ShareArc(m_deck.FindArcRange(static_cast<int>(prev)), m, true);
    if (before.arc < 0) {
        for (size_t f = 0; f < drawn.size(); ++f) {
            if (drawn[f].c2 == pts[i]) Axis(lines[f].c2) += m;
        }
    }
    const ArcShare after = ShareArc(m_deck.FindArcRange(static_cast<int>(next)), m, false);
    if (after.arc < 0) {
        for (size_t f = 0; f < drawn.size(); ++f) {
            if (drawn[f].c1 == pts[next]) Axis(lines[f].c1) += m;
        }
    }
    MoveFasciaAlongArcBefore(before, m, drawn);
    MoveFasciaAlongArcAfter(after, drawn);
    for (size_t f = 0; f < drawn.size(); ++f) {
        if (IsPointOnSegment(drawn[f].GetCenter(), edge.c1, edge.c2)) {
            Axis(lines[f].c1) += m;
            Axis(lines[f].c2) += m;
        }
    }

    MoveArcPoints(before);
    MoveArcPoints(after);
    Axis(pts[i]) += m;
    if (after.arc < 0) Axis(pts[next]) += m;

    MoveBuildingLines(edge, m);
}

// Moves every outline edge across the boards that would leave a fractional
// board; true when one moved.
bool OutlineAdjuster::AdjustOutlineEdges() {
    std::vector<Coord>& pts = m_deck.m_shape_points;
    bool adjusted = false;
    for (size_t i = 0; i < pts.size(); ++i) {
        const Segment edge = GetEdge(pts, i);
        if (!RunsAlongBoards(edge) || !(edge.GetLength() > kMinAdjustedEdge)) continue;
        const double clear = HasMidpointOn(m_deck.m_panel_lines, edge) ? m_sizes.cb : 0.0;
        const int k = FindCutBoard(AxisOf(edge.c1), clear);
        if (k < 0) continue;
        adjusted = true;
        const double clearance = m_across_x ? m_sizes.cv : m_sizes.ch;
        const double extra = IsPointOnLines(m_deck.m_panel_lines, edge.GetCenter()) ? clearance : 0.0;
        MoveEdge(i, static_cast<size_t>(k), extra);
    }
    return adjusted;
}

void OutlineAdjuster::SnapFasciaLines(const Segment& edge, double value) {
    std::vector<Segment>& lines = m_deck.m_panel_lines;
    for (size_t f = 0; f < lines.size(); ++f) {
        if (!edge.IsPointOn(lines[f].GetCenter())) continue;
        const Segment former = lines[f];
        Axis(lines[f].c1) = value;
        Axis(lines[f].c2) = value;
        for (Segment& g : lines) {
            if (g.c1 == former.c1 || g.c1 == former.c2) Axis(g.c1) = value;
            if (g.c2 == former.c1 || g.c2 == former.c2) Axis(g.c2) = value;
        }
    }
}

// Puts each opening edge that cuts a board back onto the grid line before
// it; the opening's far side lands where the next board begins.
void OutlineAdjuster::SnapOpeningEdges() {
    std::vector<Coord>& pts = m_deck.m_open_points;
    for (size_t i = 0; i < pts.size(); ++i) {
        const size_t i2 = (i + 1) % pts.size();
        const Segment edge(pts[i], pts[i2]);
        if (!RunsAlongBoards(edge)) continue;
        for (const double s : m_scale) {
            const double coord = Axis(pts[i]);
            const double d = DistancePastGrid(coord, s);
            if (!(0.0 < d && d < m_sizes.bw)) continue;
            double value = s;
            if (m_across_x && coord == m_omax.x) value += m_sizes.gap;
            if (!m_across_x && coord == m_omin.y) value -= m_sizes.gap;
            Axis(pts[i]) = value;
            Axis(pts[i2]) = value;
            SnapFasciaLines(edge, value);
            break;
        }
    }
}

}  // namespace

int Hollvik::AdjustPanels(DeckArea& deck) {
    if (deck.m_shape_points.empty()) return -1;

    OrientBuildingLines(deck);
    MatchFasciaLines(deck);

    OutlineAdjuster adjuster(deck, GetGridSizes(g_deckset), g_deckset.board_direction == BoardVertical);
    adjuster.TakeBox();
    adjuster.LayGrid();
    const bool adjusted = adjuster.AdjustOutlineEdges();
    adjuster.SnapOpeningEdges();

    if (adjusted) ShowWarning(kAdjustedMessage);
    return 0;
}

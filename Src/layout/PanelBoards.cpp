// Fascia boards along the deck's fascia lines: a straight board per straight
// line, one curved board per run of chords of an arc, then the corners where
// two straight boards meet, then the junctions with the curved boards.
#include <cmath>
#include <cstddef>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "geometry/Geometry.h"
#include "layout/EndFlagIndex.h"
#include "layout/EndFlags.h"
#include "layout/PanelArcJunctions.h"

namespace {

// |y| of a fascia line's unit direction below this makes it horizontal.
constexpr double kHorizontalTolerance = 0.001;
// Directions whose cross product is below this are parallel; whose dot
// product is below it, square.
constexpr double kParallelTolerance = 0.001;
// On product line 1 a board that stops at a straight corner stays this far
// clear of the through board's inner face.
constexpr double kLine1CornerClearance = 0.003;
// A run goes on with the next chord while its front holds at most this many
// points, so a curved board has at most 400 front points.
constexpr std::size_t kRunFrontLimit = 398;
// A line whose |dx| + |dy| is at most this has no direction (the crossing
// routines refuse it as well): it makes no board.
constexpr double kNoLength = 1e-5;
// Chord ends closer than this are one point: the next chord goes on the run.
constexpr double kChordJoinTolerance = 0.001;

struct PanelDistances {
    double thickness;  // outer face to inner face
    double reach;      // how far a board moves at a straight corner
};

PanelDistances GetPanelDistances(const DeckSet& set) {
    const double thickness = set.panel_spec->width / kMillimetre;
    const double reach = set.deck_line == DeckLine1 ? thickness + kLine1CornerClearance : thickness;
    return {thickness, reach};
}

Coord Unit(Coord v) { return v.Normalize(); }

bool HasNoLength(const Segment& line) {
    return std::fabs(line.c2.x - line.c1.x) + std::fabs(line.c2.y - line.c1.y) <= kNoLength;
}

// The arc a panel line is a chord of, or -1. An arc number with no centre
// recorded for it cannot be followed: its chords are laid as straight boards.
int GetPanelArc(const DeckArea& deck, std::size_t line_index) {
    if (line_index >= deck.m_panel_rindex.size()) return -1;
    const int arc = deck.m_panel_rindex[line_index];
    if (arc < 0 || static_cast<std::size_t>(arc) >= deck.m_arc_center.size()) return -1;
    return arc;
}

// A board with the panel line's end-flag words; its outline comes later.
Board MakePanelBoard(const Segment& line, const DeckArea& deck) {
    Board board;
    board.line = line;
    int flags[2] = {0, 0};
    Hollvik::GetEndFlags(line, flags, deck);
    if (std::fabs(line.GetDirection().y) < kHorizontalTolerance) {
        if (IsFreeConvexCorner(deck.m_panel_lines, deck.m_shape_points, deck.m_build_lines, line.c1)) {
            flags[0] |= EndFlagFreeCorner;
        }
        if (IsFreeConvexCorner(deck.m_panel_lines, deck.m_shape_points, deck.m_build_lines, line.c2)) {
            flags[1] |= EndFlagFreeCorner;
        }
    }
    board.start_flags = flags[0];
    board.end_flags = flags[1];
    return board;
}

// The open run of chords of one arc, turned into one curved board when it
// is flushed: front points on the chords, back points the board's thickness
// toward the centre (or away from it when the centre lies to the right).
class ArcRunCollector {
public:
    ArcRunCollector(double thickness, std::vector<Board>& out) : m_thickness(thickness), m_out(out) {}

    void AddChord(const Board& chord, int arc, const Coord& centre) {
        const Coord b = chord.line.c1;
        const Coord d = chord.line.GetDirection();
        // The flush of the previous run takes this chord's centre and side.
        m_centre = centre;
        m_side = d.Cross(Unit(centre - b)) > 0.0 ? 1.0 : -1.0;
        if (!GoesOn(chord, arc)) {
            Flush();
            m_first = chord;
            m_arc = arc;
        }
        m_front.push_back(b);
        m_back.push_back(InnerPoint(b));
        m_latest = chord;
    }

    void Flush() {
        if (m_front.empty()) return;
        const Coord end = m_latest.line.c2;
        m_front.push_back(end);
        m_back.push_back(InnerPoint(end));
        Board board;
        board.line = Segment(m_first.line.c1, end);
        board.start_flags = m_first.start_flags;
        board.end_flags = m_latest.end_flags;
        board.outline = m_front;
        board.outline.insert(board.outline.end(), m_back.rbegin(), m_back.rend());
        m_out.push_back(board);
        m_front.clear();
        m_back.clear();
    }

private:
    // Chords of one arc that are not consecutive (a stretch of the arc
    // without fascia between them) make two boards, not one across the gap.
    bool GoesOn(const Board& chord, int arc) const {
        return !m_front.empty() && m_arc == arc && m_front.size() <= kRunFrontLimit &&
               (chord.line.c1 - m_latest.line.c2).GetLength() < kChordJoinTolerance;
    }

    Coord InnerPoint(const Coord& p) const { return p + Unit(m_centre - p) * (m_thickness * m_side); }

    double m_thickness;
    std::vector<Board>& m_out;
    int m_arc = -1;
    std::vector<Coord> m_front;
    std::vector<Coord> m_back;
    Board m_first;
    Board m_latest;
    Coord m_centre;
    double m_side = 1.0;
};

// Outer start, outer end, inner end, inner start; the inner face lies to the
// left of the line, toward the deck of a counter-clockwise outline.
std::vector<Coord> MakeStraightOutline(const Segment& line, double thickness) {
    const Coord inward = line.GetDirection().GetPerpendicular() * thickness;
    return {line.c1, line.c2, line.c2 + inward, line.c1 + inward};
}

void LayPanelBoards(const DeckArea& deck, double thickness, std::vector<Board>& out) {
    const std::vector<Segment> lines = deck.m_panel_lines;
    ArcRunCollector run(thickness, out);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (HasNoLength(lines[i])) continue;
        Board board = MakePanelBoard(lines[i], deck);
        const int arc = GetPanelArc(deck, i);
        if (arc >= 0) {
            run.AddChord(board, arc, deck.m_arc_center[static_cast<std::size_t>(arc)]);
            continue;
        }
        run.Flush();
        board.outline = MakeStraightOutline(board.line, thickness);
        out.push_back(board);
    }
    run.Flush();
}

// Settles the corners where one four-point board ends exactly where another
// starts: which board runs through, which stops at (or is lengthened to) the
// other's inner face, or a mitre of the inner faces.
class CornerSettler {
public:
    CornerSettler(int board_direction, double reach)
        : m_horizon(board_direction == 0 ? Coord(1.0, 0.0) : Coord(0.0, 1.0)),
          m_vertical(board_direction == 0 ? Coord(0.0, 1.0) : Coord(1.0, 0.0)),
          m_reach(reach) {}

    void Settle(std::vector<Board>& panels, std::size_t first) const {
        for (std::size_t i = first; i < panels.size(); ++i) {
            if (!TakesPart(panels[i])) continue;
            for (std::size_t j = first; j < panels.size(); ++j) {
                if (j == i || !TakesPart(panels[j])) continue;
                Board& bi = panels[i];
                Board& bj = panels[j];
                if (!(bi.line.c2 == bj.line.c1)) continue;
                if (bi.end_closed == 1 && bj.start_closed == 1) continue;
                SettleCorner(bi.outline, bj.outline);
                bi.end_closed = 1;
                bj.start_closed = 1;
            }
        }
    }

private:
    // Straight boards and curved boards of a single chord.
    static bool TakesPart(const Board& board) { return board.outline.size() == 4; }

    static bool IsParallel(const Coord& u, const Coord& r) {
        return std::fabs(u.Cross(r)) < kParallelTolerance;
    }

    // Board P ends at the corner, board Q starts there.
    void SettleCorner(std::vector<Coord>& P, std::vector<Coord>& Q) const {
        const Coord di = Unit(P[1] - P[0]);
        const Coord fi = di.GetPerpendicular();
        const Coord dj = Unit(Q[1] - Q[0]);
        const Coord fj = dj.GetPerpendicular();
        const bool i_along_horizon = IsParallel(di, m_horizon);
        if (di.Cross(dj) > 0.0) {
            // Convex corner: the board along the reference direction runs
            // through, the other stops at its inner face.
            if (std::fabs(di.Dot(dj)) < kParallelTolerance &&
                (i_along_horizon || IsParallel(dj, m_horizon))) {
                if (i_along_horizon) {
                    MoveStart(Q, fi * m_reach);
                } else {
                    MoveEnd(P, fj * m_reach);
                }
            } else if (IsParallel(fi, m_vertical) && IsParallel(dj, m_vertical)) {
                MoveStart(Q, fi * m_reach);
            } else {
                MitreInnerFaces(P, Q);
            }
            return;
        }
        // Concave corner (or none): a turn of 90 degrees or more lengthens
        // one board through the corner to the other's inner face.
        if (di.Dot(dj) < kParallelTolerance) {
            if (i_along_horizon) {
                MoveEnd(P, fj * m_reach);
            } else {
                MoveStart(Q, fi * m_reach);
            }
        } else {
            MitreInnerFaces(P, Q);
        }
    }

    static void MoveStart(std::vector<Coord>& Q, const Coord& v) {
        Q[0] += v;
        Q[3] += v;
    }

    static void MoveEnd(std::vector<Coord>& P, const Coord& v) {
        P[1] += v;
        P[2] += v;
    }

    // Parallel inner faces have no crossing: the boards stay as they are.
    static void MitreInnerFaces(std::vector<Coord>& P, std::vector<Coord>& Q) {
        const Segment si(P[3], P[2]);
        const Segment sj(Q[3], Q[2]);
        double t1 = 0.0;
        double t2 = 0.0;
        if (!GetCrossParams(t1, t2, si, sj)) return;
        P[2] = si.c1 + (si.c2 - si.c1) * t1;
        Q[3] = sj.c1 + (sj.c2 - sj.c1) * t2;
    }

    Coord m_horizon;
    Coord m_vertical;
    double m_reach;
};

}  // namespace

int Hollvik::GeneratePanel(DeckArea& deck) {
    const PanelDistances distances = GetPanelDistances(g_deckset);
    const std::size_t first = m_out_panel.size();
    {
        const EndFlagIndex end_flags(deck);
        LayPanelBoards(deck, distances.thickness, m_out_panel);
    }
    CornerSettler(g_deckset.board_direction, distances.reach).Settle(m_out_panel, first);
    JoinPanelArcJunctions(m_out_panel, first, g_deckset.board_direction);
    return 0;
}

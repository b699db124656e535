// The offset outline: where the floor boards and joists stop inside the
// fascia boards. Every outline edge that carries a fascia board moves inward
// by the board's thickness and its clearance; each junction of two moved
// edges gives one vertex.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "geometry/Box.h"
#include "geometry/SegmentSet.h"
#include "platform/SystemServices.h"

namespace {

// Fascia clearances of product line 1 across and along the boards.
constexpr double kLine1ClearanceA = 0.003;
constexpr double kLine1ClearanceB = 0.0035;
// A building-body line parallel to an edge within this cross product moves
// with it.
constexpr double kParallelTolerance = 0.001;
// Slanted offset edges up to this length carry no joist of their own.
constexpr double kMinSlantEdge = 0.19;

const char* const kLine2ArcMessage =
    "ネイラウッドデッキはＲ形状を含む処理はできません。デッキ外形を図を修正してください";
const char* const kBadOutlineMessage = "デッキ外形図が不正です。";

// Edges only move inward, so a buildable offset outline lies within the
// drawn outline's box. A part of the outline thinner than its fascia boards,
// or a corner sharper than a hair, sends the meeting of its moved edges far
// out (a thousand metres for a corner of a few hundredths of a degree), and
// boards would be laid out there.
bool LiesWithinTheOutline(const std::vector<Coord>& offset, const std::vector<Coord>& outline) {
    constexpr double kTolerance = 0.001;
    Box box;
    for (const Coord& p : outline) box.Add(p);
    return std::none_of(offset.begin(), offset.end(),
                        [&](const Coord& p) { return BoxesApart(Box(p, p), box, kTolerance); });
}

// How far an edge moves inward, by its class.
struct OffsetDistances {
    double horizontal = 0.0;
    double vertical = 0.0;
    double slanted = 0.0;  // also arc chords
};

OffsetDistances GetOffsetDistances(const DeckSet& set) {
    const double t = set.panel_spec->width / kMillimetre;
    OffsetDistances d;
    if (set.deck_line != DeckLine1) {
        d.horizontal = d.vertical = d.slanted = t;
    } else if (set.board_direction == BoardVertical) {
        d.horizontal = t + kLine1ClearanceA;
        d.vertical = t + kLine1ClearanceB;
        d.slanted = t + kLine1ClearanceA;
    } else {
        d.horizontal = t + kLine1ClearanceB;
        d.vertical = t + kLine1ClearanceA;
        d.slanted = t + kLine1ClearanceB;
    }
    return d;
}

// The inward move of an edge by d: along its left normal, which points into
// a counter-clockwise outline.
Coord GetInwardMove(const Segment& edge, double d) { return edge.GetDirection().GetPerpendicular() * d; }

class OutlineOffsetter {
public:
    OutlineOffsetter(DeckArea& deck, const OffsetDistances& dist, bool line1)
        : m_deck(deck),
          m_pts(deck.m_shape_points),
          m_n(static_cast<int>(deck.m_shape_points.size())),
          m_dist(dist),
          m_line1(line1),
          m_fascia(deck.m_panel_lines) {}

    // 0, or -1 after the arc message of product line 2.
    int Run();

    std::vector<Coord> m_points;
    std::vector<int> m_rindex;

private:
    // The walk counts junctions from its start edge on, past the end of the
    // point list; edge w is outline edge w mod n.
    int EdgeOf(int w) const { return w % m_n; }
    Segment GetEdge(int w) const { return Segment(m_pts[EdgeOf(w)], m_pts[EdgeOf(w + 1)]); }
    bool IsChord(int w) const { return m_deck.FindArcRange(EdgeOf(w)) >= 0; }
    int GetArc(int w) const { return m_deck.FindArcRange(EdgeOf(w)); }
    int FindWalkStart() const;
    void PutFirstVertexFirst();
    double GetClassDistance(const Segment& edge) const;
    double GetAcrossDistance(const Segment& edge) const;
    bool HasFasciaMidpointOn(const Segment& edge) const;
    bool IsMidpointOnFascia(const Segment& edge) const;
    bool IsMidpointOnBuilding(const Segment& edge) const;
    void MoveBuildingLines(const Segment& edge, const Coord& move);
    void Cross(const Segment& s1, const Segment& s2, int arc, int junction);

    void OffsetStraightJunction(int i);
    bool OffsetChordJunction(int& i);
    void OffsetTwoChordJunction(int i);
    void StepForward(int& i, const Segment& s1);
    void StepBack(int i, const Segment& s2, int arc);

    DeckArea& m_deck;
    const std::vector<Coord>& m_pts;
    int m_n;
    // The junctions the walk visits: m_start to m_end - 1.
    int m_start = 0;
    int m_end = 0;
    // Per vertex, the junction whose corner it is.
    std::vector<int> m_junction;
    OffsetDistances m_dist;
    bool m_line1;
    // Parameters of the last crossing that could be computed at this junction.
    bool m_crossed = false;
    double m_t1 = 0.0;
    double m_t2 = 0.0;
    // The fascia lines, which the offset does not move, asked of every edge
    // of a long curved outline.
    SegmentSet m_fascia;
};

double OutlineOffsetter::GetClassDistance(const Segment& edge) const {
    if (edge.IsHorizontal()) return m_dist.horizontal;
    if (edge.IsVertical()) return m_dist.vertical;
    return m_dist.slanted;
}

// Along the building, a straight edge into an arc takes the vertical or, for
// any other direction, the horizontal distance.
double OutlineOffsetter::GetAcrossDistance(const Segment& edge) const {
    return edge.IsVertical() ? m_dist.vertical : m_dist.horizontal;
}

bool OutlineOffsetter::HasFasciaMidpointOn(const Segment& edge) const { return m_fascia.HasCentreOn(edge); }

bool OutlineOffsetter::IsMidpointOnFascia(const Segment& edge) const {
    return m_fascia.IsPointOnAny(edge.GetCenter());
}

bool OutlineOffsetter::IsMidpointOnBuilding(const Segment& edge) const {
    return IsPointOnLines(m_deck.m_build_lines, edge.GetCenter());
}

// Building-body lines that touch the edge and run parallel to it follow it,
// so that the later stages see them on the moved edge.
void OutlineOffsetter::MoveBuildingLines(const Segment& edge, const Coord& move) {
    const Coord dir = edge.GetDirection();
    for (Segment& b : m_deck.m_build_lines) {
        const bool touches = IsPointOnSegment(b.GetCenter(), edge.c1, edge.c2) ||
                             IsPointOnSegment(b.c1, edge.c1, edge.c2) ||
                             IsPointOnSegment(b.c2, edge.c1, edge.c2);
        if (touches && std::fabs(dir.Cross(b.c2 - b.c1)) < kParallelTolerance) b += move;
    }
}

// A crossing counts when it lies past the start of s1 and before the end of
// s2. A failed computation keeps the parameters of the one before.
void OutlineOffsetter::Cross(const Segment& s1, const Segment& s2, int arc, int junction) {
    double t1 = 0.0;
    double t2 = 0.0;
    if (!GetCrossParams(t1, t2, s1, s2)) return;
    m_crossed = true;
    m_t1 = t1;
    m_t2 = t2;
    if (t1 > 0.0 && t2 < 1.0) {
        m_points.push_back(s1.c1 + (s1.c2 - s1.c1) * t1);
        m_rindex.push_back(arc);
        m_junction.push_back(junction);
    }
}

void OutlineOffsetter::OffsetStraightJunction(int i) {
    const int j = i + 1;
    Segment s1 = GetEdge(i);
    Segment s2 = GetEdge(j);
    if (HasFasciaMidpointOn(s1)) {
        const Segment edge = s1;
        const Coord move = GetInwardMove(s1, GetClassDistance(s1));
        s1 += move;
        MoveBuildingLines(edge, move);
    }
    if (HasFasciaMidpointOn(s2)) s2 += GetInwardMove(s2, GetClassDistance(s2));
    Cross(s1, s2, GetArc(j), i);
}

// A straight edge meeting an arc. When the moved straight edge cuts past the
// chords next to it, the walk goes on over them and drops their vertices.
bool OutlineOffsetter::OffsetChordJunction(int& i) {
    if (!m_line1) {
        ShowWarning(kLine2ArcMessage);
        return false;
    }
    const int j = i + 1;
    Segment s1 = GetEdge(i);
    Segment s2 = GetEdge(j);
    const int arc = GetArc(j);
    const bool chord_i = IsChord(i);
    const bool chord_j = IsChord(j);

    if (IsMidpointOnBuilding(s1) && chord_j) {
        const Segment e1 = s1;
        s1 += GetInwardMove(e1, GetAcrossDistance(e1));
        s2 += GetInwardMove(s2, m_dist.slanted);
        Cross(s1, s2, arc, i);
        StepForward(i, s1);
    } else if (IsMidpointOnBuilding(s2) && chord_i) {
        const Segment e2 = s2;
        s2 += GetInwardMove(e2, GetAcrossDistance(e2));
        s1 += GetInwardMove(s1, m_dist.slanted);
        Cross(s1, s2, arc, i);
        StepBack(i, s2, arc);
    } else if (IsMidpointOnFascia(s2) && chord_i) {
        if (IsMidpointOnFascia(s1)) s1 += GetInwardMove(s1, GetClassDistance(s1));
        s2 += GetInwardMove(s2, GetClassDistance(s2));
        Cross(s1, s2, arc, i);
        StepBack(i, s2, arc);
    } else if (IsMidpointOnFascia(s1) && chord_j) {
        const bool fascia_on_s2 = IsMidpointOnFascia(s2);
        s1 += GetInwardMove(s1, GetClassDistance(s1));
        if (fascia_on_s2) s2 += GetInwardMove(s2, GetClassDistance(s2));
        Cross(s1, s2, arc, i);
        StepForward(i, s1);
    }
    return true;
}

// Crosses s1 with the following chords while the crossing lies beyond the
// chord; the junctions passed over are not visited again. Never past the
// walk's last junction.
void OutlineOffsetter::StepForward(int& i, const Segment& s1) {
    while (m_crossed && m_t2 > 1.0 && i + 1 < m_end) {
        ++i;
        const int j = i + 1;
        Segment s2 = GetEdge(j);
        s2 += GetInwardMove(s2, m_dist.slanted);
        Cross(s1, s2, GetArc(j), i);
    }
}

// Crosses s2 with the chords before edge i while the crossing lies before the
// chord, taking back the corner of each chord it cuts off. A chord whose
// corner gave no vertex leaves the others alone; the walk never reaches back
// before its own start edge.
void OutlineOffsetter::StepBack(int i, const Segment& s2, int arc) {
    int c = i;
    while (m_crossed && m_t1 < 0.0 && c > m_start) {
        const int p = c - 1;
        if (!m_junction.empty() && m_junction.back() == p) {
            m_points.pop_back();
            m_rindex.pop_back();
            m_junction.pop_back();
        }
        Segment s1 = GetEdge(p);
        s1 += GetInwardMove(s1, m_dist.slanted);
        Cross(s1, s2, arc, i);
        c = p;
    }
}

void OutlineOffsetter::OffsetTwoChordJunction(int i) {
    const int j = i + 1;
    Segment s1 = GetEdge(i);
    Segment s2 = GetEdge(j);
    const bool fascia_on_s1 = IsMidpointOnFascia(s1);
    const bool fascia_on_s2 = IsMidpointOnFascia(s2);
    if (fascia_on_s1) s1 += GetInwardMove(s1, m_dist.slanted);
    if (fascia_on_s2) s2 += GetInwardMove(s2, m_dist.slanted);
    Cross(s1, s2, GetArc(j), i);
}

// A walk that began on a chord would meet the corner where the arc starts
// only at its end, after the chords that corner cuts off had given their
// vertices, and could not step on over them. Beginning on a straight edge
// keeps every arc, with the corners at both of its ends, inside the walk,
// wherever the user started drawing.
int OutlineOffsetter::FindWalkStart() const {
    for (int w = 0; w < m_n; ++w) {
        if (!IsChord(w)) return w;
    }
    return 0;
}

// The vertices in outline order: the corner of P[1] first, that of P[0]
// last.
void OutlineOffsetter::PutFirstVertexFirst() {
    const auto wrapped =
        std::find_if(m_junction.begin(), m_junction.end(), [this](int w) { return w >= m_n; });
    const auto shift = wrapped - m_junction.begin();
    std::rotate(m_points.begin(), m_points.begin() + shift, m_points.end());
    std::rotate(m_rindex.begin(), m_rindex.begin() + shift, m_rindex.end());
    std::rotate(m_junction.begin(), wrapped, m_junction.end());
}

int OutlineOffsetter::Run() {
    m_start = FindWalkStart();
    m_end = m_start + m_n;
    for (int i = m_start; i < m_end; ++i) {
        const int j = i + 1;
        m_crossed = false;
        const bool chord_i = IsChord(i);
        const bool chord_j = IsChord(j);
        if (!chord_i && !chord_j) {
            OffsetStraightJunction(i);
        } else if (chord_i && chord_j) {
            OffsetTwoChordJunction(i);
        } else if (!OffsetChordJunction(i)) {
            return kWarned;
        }
    }
    PutFirstVertexFirst();
    return 0;
}

}  // namespace

int Hollvik::OffsetOutline(DeckArea& deck) {
    m_offset_points.clear();
    m_offset_rindex.clear();
    OutlineOffsetter offsetter(deck, GetOffsetDistances(g_deckset), g_deckset.deck_line == DeckLine1);
    if (offsetter.Run() != 0) return kWarned;
    if (!LiesWithinTheOutline(offsetter.m_points, deck.m_shape_points)) {
        ShowWarning(kBadOutlineMessage);
        return kWarned;
    }
    m_offset_points = std::move(offsetter.m_points);
    m_offset_rindex = std::move(offsetter.m_rindex);
    return 0;
}

int Hollvik::CollectSlantEdges(DeckArea& deck) {
    const size_t m = m_offset_points.size();
    for (size_t v = 0; v < m; ++v) {
        const Segment edge(m_offset_points[v], m_offset_points[(v + 1) % m]);
        if (!edge.IsHorizontal() && !edge.IsVertical() && edge.GetLength() > kMinSlantEdge) {
            deck.m_slant_lines.push_back(edge);
        }
    }
    return 0;
}

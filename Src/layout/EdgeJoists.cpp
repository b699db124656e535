// Joist layout after the rows: extra joists along outline and opening edges
// that no row comes near, oblique joists cut back where they leave the
// offset outline, row pieces cut back where they run into an oblique joist,
// and the mark on pieces that are not to be built.
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "layout/EndFlags.h"
#include "layout/JoistSizes.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// An edge runs along the rows when its ends differ by less than this across
// them.
constexpr double kAlongRowsTolerance = 0.001;
// A row this far from an outline edge still carries it: the usual first-row
// distance of 0.15 m counts as near.
constexpr double kOutlineNearRow = 0.1501;
// The same for opening edges: the largest double below 0.1501, so that an
// opening edge at exactly 0.1501 gets a joist of its own.
constexpr double kOpeningNearRow = 0.15009999999999998;
// Free ends of a row piece shorter than this do not count as uncovered.
constexpr double kRemainderTolerance = 0.001;
// A row piece shorter than this is not built where oblique joists exist.
constexpr double kMinBuiltPiece = 0.3;

Coord RowDirection(const JoistSizes& sizes) {
    return sizes.rows_along_x ? Coord(1.0, 0.0) : Coord(0.0, 1.0);
}

bool RunsAlongRows(const Coord& edge, const Coord& row_direction) {
    return std::fabs(row_direction.Cross(edge)) < kAlongRowsTolerance;
}

// Distance from m to the nearest row piece onto which it projects strictly
// between the ends; false when no piece covers it.
bool FindNearestCoveringPiece(const std::vector<JoistLine>& rows, const Coord& m, double& nearest) {
    bool found = false;
    nearest = DBL_MAX;
    for (const JoistLine& row : rows) {
        for (const Joist& piece : row.pieces) {
            const Coord& b = piece.joist.c1;
            const Coord& e = piece.joist.c2;
            const Coord be = (e - b).Normalize();
            if (!(be.Dot(m - b) > 0.0 && be.Dot(m - e) < 0.0)) continue;
            const double dist = std::fabs(be.Cross(m - b));
            if (dist < nearest) {
                nearest = dist;
                found = true;
            }
        }
    }
    return found;
}

// The strip of an oblique joist, one joist wide.
std::vector<Coord> MakeJoistStrip(const Segment& joist, double width) {
    const Coord t = joist.GetDirection().GetPerpendicular() * (width / 2.0);
    return {joist.c1 - t, joist.c2 - t, joist.c2 + t, joist.c1 + t};
}

bool IsPieceUnderStrip(const Segment& piece, const std::vector<Coord>& strip, double width) {
    const Coord t = piece.GetDirection().GetPerpendicular() * (width / 2.0);
    const Coord axis[3] = {piece.c1, piece.GetCenter(), piece.c2};
    const Coord sides[3] = {Coord(0.0, 0.0), t, t * -1.0};
    for (const Coord& side : sides) {
        for (const Coord& p : axis) {
            if (CheckPointInShape(strip, p + side) == PointInsideShape) return true;
        }
    }
    return false;
}

}  // namespace

void Hollvik::AddOutlineJoists(const DeckArea& deck) {
    const JoistSizes sizes = GetJoistSizes();
    const Coord g = RowDirection(sizes);
    // A fascia board's gap at a row end, chosen as for the row ends.
    const double fascia_gap = sizes.end_gap;
    const std::vector<Coord>& P = m_offset_points;
    const std::size_t n = P.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (i < m_offset_rindex.size() && m_offset_rindex[i] >= 0) continue;  // an arc chord
        if (!RunsAlongRows(P[j] - P[i], g)) continue;

        const Coord m = (P[j] + P[i]) * 0.5;
        double nearest;
        if (!FindNearestCoveringPiece(m_out_joist_lines, m, nearest)) continue;
        if (!(nearest > kOutlineNearRow)) continue;

        const Coord f = (P[j] - P[i]).Normalize().GetPerpendicular();
        Joist joist = MakeJoist(Segment(P[i] + f * sizes.offset2, P[j] + f * sizes.offset2), deck);
        AddExtendedEndFlags(joist, sizes.end_clearance, deck);
        // Along a fascia board the joist keeps the board's gap as well.
        if (IsPointOnLines(deck.m_panel_lines, m)) joist.joist += f * fascia_gap;
        m_out_outline_joist.push_back(joist);
    }
}

void Hollvik::AddOpeningJoists(const DeckArea& deck) {
    const JoistSizes sizes = GetJoistSizes();
    const Coord g = RowDirection(sizes);
    const std::vector<Coord>& O = deck.m_open_points;
    const std::size_t n = O.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (!RunsAlongRows(O[j] - O[i], g)) continue;

        const Coord m = (O[j] + O[i]) * 0.5;
        double nearest;
        if (!FindNearestCoveringPiece(m_out_joist_lines, m, nearest)) continue;
        if (!(nearest > kOpeningNearRow)) continue;

        // The opening runs clockwise: its left normal points into the deck.
        const Coord f = (O[j] - O[i]).Normalize().GetPerpendicular();
        m_out_open_joist.push_back(
            MakeJoist(Segment(O[i] + f * sizes.offset3, O[j] + f * sizes.offset3), deck));
    }
}

// Cuts each oblique joist back where one of its side lines leaves the offset
// outline: near its start the deeper cut is kept, near its end likewise.
void Hollvik::TrimObliqueJoists() {
    const double half = GetJoistSizes().width / 2.0;
    const std::vector<Coord>& P = m_offset_points;
    const std::size_t n = P.size();
    // Each joist meets the edges in their order and is trimmed by them alone,
    // so it may as well meet them joist by joist. It only gets shorter: the
    // edges whose boxes lie near its first sides are all it can cross.
    const ShapeEdges edges(P, true);
    std::vector<int> near;
    for (Joist& oblique : m_out_oblique_joist) {
        const Segment& first = oblique.joist;
        const Coord side = Coord(first.c2 - first.c1).Normalize().GetPerpendicular() * half;
        // A joist that is no number asks of every edge, as an endless box does.
        Box reach(Coord(-INFINITY, -INFINITY), Coord(INFINITY, INFINITY));
        if (std::isfinite(first.c1.x + first.c1.y + first.c2.x + first.c2.y + side.x + side.y)) {
            reach = Box();
            for (const Coord& c : {first.c1 + side, first.c2 + side, first.c1 - side, first.c2 - side}) reach.Add(c);
        }
        edges.Near(reach, near);
        for (int k : near) {
            const std::size_t i = std::size_t(k);
            const Segment edge(P[(i + 1) % n], P[i]);
            Segment& J = oblique.joist;
            const Coord d = J.c2 - J.c1;
            const Coord u = Coord(d).Normalize().GetPerpendicular() * half;
            const Segment side1 = J + u;
            const Segment side2 = J - u;

            // A crossing inside both lies in both boxes: most edges of a
            // long outline are passed over before the intersection.
            double r = -1.0;
            double t1 = 0.0;
            double t2 = 0.0;
            if (!SegmentBoxesApart(side1, edge, kCrossBoxMargin) && GetCrossParams(t1, t2, side1, edge) &&
                t2 > 0.0 && t2 < 1.0) {
                if ((t1 > 0.0 && t1 < 0.5) || (t1 > 0.5 && t1 < 1.0)) r = t1;
            }
            t1 = 0.0;
            t2 = 0.0;
            if (!SegmentBoxesApart(side2, edge, kCrossBoxMargin) && GetCrossParams(t1, t2, side2, edge) &&
                t2 > 0.0 && t2 < 1.0) {
                if (t1 > 0.0 && t1 < 0.5 && r > 0.0 && r < t1) r = t1;
                if (t1 > 0.5 && t1 < 1.0 && r > t1) r = t1;
            }

            if (r > 0.0 && r < 0.5) {
                J.c1 = J.c1 + d * r;
            } else if (r > 0.5 && r < 1.0) {
                J.c2 = J.c2 - d * (1.0 - r);
            }
        }
    }
}

// A row piece that runs into an oblique joist keeps its longest part that
// the joist leaves free, when that part is longer than one joist width.
void Hollvik::CutPiecesAtObliqueJoists() {
    const double width = GetJoistSizes().width;
    std::vector<double> free_ranges;
    for (JoistLine& row : m_out_joist_lines) {
        for (Joist& piece : row.pieces) {
            for (const Joist& oblique : m_out_oblique_joist) {
                if (!GetStripRemainder(piece.joist, oblique.joist, width, width, free_ranges,
                                       kRemainderTolerance)) {
                    continue;
                }
                const Coord c1 = piece.joist.c1;
                const Coord w = piece.joist.GetDirection();
                const double length = piece.joist.GetLength();
                double best = width;
                for (std::size_t k = 0; k + 1 < free_ranges.size(); k += 2) {
                    const double from = free_ranges[k];
                    const double to = free_ranges[k + 1];
                    const double part = std::fabs(to - from) * length;
                    if (part > best) {
                        best = part;
                        piece.joist.c1 = c1 + w * (length * from);
                        piece.joist.c2 = c1 + w * (length * to);
                    }
                }
            }
        }
    }
}

// Pieces under an oblique joist, and short pieces where oblique joists
// exist, are marked so that the drawing places neither joist nor pillars.
void Hollvik::MarkUnbuiltPieces() {
    const double width = GetJoistSizes().width;
    for (const Joist& oblique : m_out_oblique_joist) {
        const std::vector<Coord> strip = MakeJoistStrip(oblique.joist, width);
        for (JoistLine& row : m_out_joist_lines) {
            for (Joist& piece : row.pieces) {
                if (IsPieceUnderStrip(piece.joist, strip, width) ||
                    piece.joist.GetLength() < kMinBuiltPiece) {
                    piece.start_flags |= EndFlagNotPlaced;
                }
            }
        }
    }
}

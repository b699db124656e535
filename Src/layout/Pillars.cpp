// Pillar layout: pillar positions along every joist row by one rule for the
// whole row line, so that pillars of neighbouring pieces and rows line up;
// short pieces and the gaps at piece ends get pillars of their own; the
// oblique, outline and opening joists each get their own spacing; and the
// pillar lines across the deck for the drawing.
#include "layout/PillarRule.h"

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"

#include <cfloat>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Pieces up to this length get two pillars near their ends only.
constexpr double kShortPiece = 0.5;
constexpr double kMediumPiece = 1.0;
constexpr double kShortPieceInset = 0.05;
constexpr double kMediumPieceInset = 0.1;

// Row lines and extra joists shorter than this get no spaced pillars.
constexpr double kMinPillarRun = 0.19;
// Oblique joists shorter than this get no pillars at all.
constexpr double kMinObliquePillarRun = 0.15;
// Fixed pitch: the first pillar stands this far in from the start.
constexpr double kFixedPitchFirst = 0.15;

// Equal division, in millimetres: about 150 mm kept from both ends, the
// spacing a whole multiple of 10 mm.
constexpr double kPillarDivisionMargin = 300.0;
constexpr double kPillarSpacingStep = 10.0;
// A quotient this close above a whole step is that step: lengths computed
// from picked or slanted points carry such noise (3 m drawn on a slant
// measures 3.0000000000000004 m and must not be spaced 1360 mm).
constexpr double kSpacingNoise = 1e-6;
// A row longer than its two margins by less than this leaves nothing to
// divide: its one span would be that remainder (often rounding alone, down
// to zero), and the positions a span apart along the row would never end.
constexpr double kMinDivisionSpan = 1.0;

// Row positions within this much of a piece's ends do not stand on it.
constexpr double kPieceEndMargin = 0.075;
// A piece without row positions on it: pillars this far in from its ends.
constexpr double kLonePieceInset = 0.15;
// A gap at a piece end longer than this gets a pillar 0.15 m in; one above
// the lower limit gets a pillar half way; a shorter one none.
constexpr double kWideEndGap = 0.3;
constexpr double kNarrowEndGap = 0.151;
constexpr double kWideEndGapInset = 0.15;

// The standard pitch of the chosen pillar row. Without one (no row fitted
// the pillar length) every row of the deck's pillar table has the same
// standard pitch; without a table the line's largest spacing stands in.
double GetStandardPillarPitch(const DeckSet& set) {
    if (set.pillar_spec != nullptr) return set.pillar_spec->std_pitch;
    const PillarSpec* table = FindPillarSpecs(set.deck_line * 10 + set.joist_type);
    if (table != nullptr && table->name != nullptr) return table->std_pitch;
    return set.line_spec->max_pitch;
}

double RaiseToSpacingStep(double spacing) {
    double tenths = std::trunc(spacing / kPillarSpacingStep);
    if (kPillarSpacingStep * tenths + kSpacingNoise < spacing) tenths += 1.0;
    return kPillarSpacingStep * tenths;
}

// Where the first pillar stands and how far apart the rest stand.
struct PillarSpacing {
    double first = 0.0;
    double pitch = 0.0;
};

// The fixed-pitch rule: the first pillar a fixed distance in, then every pitch.
PillarSpacing FixedSpacing(const PillarRule& rule) {
    PillarSpacing spacing;
    spacing.first = kFixedPitchFirst;
    spacing.pitch = rule.pitch_mm / kMillimetre;
    return spacing;
}

// The run between its division margins, in millimetres.
double DivisionSpan(double length) { return length * kMillimetre - kPillarDivisionMargin; }

// count spans of pitch_mm centred on the run.
PillarSpacing CentredSpacing(double length, double count, double pitch_mm) {
    PillarSpacing spacing;
    spacing.first = (length * kMillimetre - count * pitch_mm) / 2.0 / kMillimetre;
    spacing.pitch = pitch_mm / kMillimetre;
    return spacing;
}

// Spacing along a whole row line; false when the row gets no positions.
bool CalcRowSpacing(double length, const PillarRule& rule, PillarSpacing& spacing) {
    if (length < kMinPillarRun) return false;
    if (rule.fixed_pitch) {
        spacing = FixedSpacing(rule);
        return true;
    }
    const double span = DivisionSpan(length);
    if (span < kMinDivisionSpan) return false;
    double count = std::trunc(span / rule.std_pitch_mm);
    if (count * rule.max_pitch_mm < span) count += 1.0;
    const double quotient = span / count;
    spacing = CentredSpacing(length, count, rule.round_rows ? RaiseToSpacingStep(quotient) : quotient);
    return true;
}

// Spacing along an extra joist; false when the two-pillar rule applies. A
// joist shorter than one standard pitch takes no count of its own, unlike a
// row line.
bool CalcJoistSpacing(double length, const PillarRule& rule, PillarSpacing& spacing) {
    if (rule.fixed_pitch) {
        spacing = FixedSpacing(rule);
        return length - spacing.first >= spacing.pitch;
    }
    const double span = DivisionSpan(length);
    double count = std::trunc(span / rule.std_pitch_mm);
    if (count <= 0.0) return false;
    if (count * rule.max_pitch_mm < span) count += 1.0;
    spacing = CentredSpacing(length, count, RaiseToSpacingStep(span / count));
    return true;
}

// Positions from b along the unit direction u: first, first + pitch, ...
// up to the length.
void AppendSpacedPositions(std::vector<Coord>& out, const Coord& b, const Coord& u, double length,
                           const PillarSpacing& spacing) {
    const Coord start = b + u * spacing.first;
    const double reach = length - spacing.first;
    for (int k = 0; k * spacing.pitch <= reach; ++k) out.push_back(start + u * (k * spacing.pitch));
}

// Two pillars near the ends of a joist too short for spaced pillars.
void AppendEndPillars(std::vector<Coord>& out, const Segment& joist, double length) {
    const Coord u = joist.GetDirection();
    const double inset = length <= kShortPiece ? kShortPieceInset : kMediumPieceInset;
    out.push_back(joist.c1 + u * inset);
    out.push_back(joist.c2 - u * inset);
}

// Index of the pillar nearest to p; the first of equal distances.
std::size_t FindNearestPillar(const std::vector<Coord>& pillars, const Coord& p) {
    std::size_t best = 0;
    double best_dist = DBL_MAX;
    for (std::size_t i = 0; i < pillars.size(); ++i) {
        const double dist = (pillars[i] - p).GetLength();
        if (dist < best_dist) {
            best_dist = dist;
            best = i;
        }
    }
    return best;
}

// A pillar for the gap between the end point and the pillar nearest to it.
void FillEndGap(std::vector<Coord>& pillars, const Coord& end) {
    const Coord nearest = pillars[FindNearestPillar(pillars, end)];
    const double gap = (nearest - end).GetLength();
    const Coord inward = (nearest - end).Normalize();
    if (gap > kWideEndGap) {
        pillars.push_back(end + inward * kWideEndGapInset);
    } else if (gap > kNarrowEndGap) {
        pillars.push_back(end + inward * (gap * 0.5));
    }
}

// Pillars of a piece longer than 1 m: the row positions standing on it, and
// pillars for the gaps they leave at its ends.
void PlaceLongPiecePillars(Joist& piece, const std::vector<Coord>& positions) {
    const Segment& p = piece.joist;
    const Coord u = p.GetDirection();
    const Coord s1 = p.c1 + u * kPieceEndMargin;
    const Coord s2 = p.c2 - u * kPieceEndMargin;
    const std::size_t before = piece.pillars.size();
    for (const Coord& q : positions) {
        if (IsPointOnSegment(q, s1, s2)) piece.pillars.push_back(q);
    }
    if (piece.pillars.size() == before) {
        piece.pillars.push_back(p.c1 + u * kLonePieceInset);
        piece.pillars.push_back(p.c2 - u * kLonePieceInset);
        return;
    }
    FillEndGap(piece.pillars, p.c1);
    FillEndGap(piece.pillars, p.c2);
}

// Pillars of an oblique, outline or opening joist.
void PlaceJoistPillars(Joist& joist, const PillarRule& rule, bool oblique) {
    if (oblique && joist.joist.GetLength() < kMinObliquePillarRun) return;
    const std::vector<Coord> positions = JoistPillarPositions(joist.joist, rule);
    joist.pillars.insert(joist.pillars.end(), positions.begin(), positions.end());
}

}  // namespace

PillarRule GetPillarRule(const DeckSet& set) {
    PillarRule rule;
    // A fixed pitch that cannot advance (the dialog accepts 0) would never
    // end the positions: such a deck is divided equally instead.
    rule.fixed_pitch = set.pillar_layout == PillarFixedPitch && set.pillar_pitch > 0;
    rule.pitch_mm = set.pillar_pitch;
    rule.std_pitch_mm = GetStandardPillarPitch(set);
    rule.max_pitch_mm = set.line_spec->max_pitch;
    // Line 2 keeps the plain quotient: the spacing is not raised there.
    rule.round_rows = set.deck_line == DeckLine1;
    return rule;
}

std::vector<Coord> JoistPillarPositions(const Segment& joist, const PillarRule& rule) {
    std::vector<Coord> positions;
    const double length = joist.GetLength();
    PillarSpacing spacing;
    if (CalcJoistSpacing(length, rule, spacing)) {
        AppendSpacedPositions(positions, joist.c1, joist.GetDirection(), length, spacing);
    } else if (length >= kMinPillarRun) {
        AppendEndPillars(positions, joist, length);
    }
    return positions;
}

int Hollvik::GeneratePillar(DeckArea& /*deck*/) {
    const PillarRule rule = GetPillarRule(g_deckset);
    const bool rows_along_x = g_deckset.board_direction == BoardVertical;

    m_out_pillar_ex.clear();
    // Outermost row positions across the rows.
    double hi = -DBL_MAX;
    double lo = DBL_MAX;

    std::vector<Coord> positions;
    for (JoistLine& row : m_out_joist_lines) {
        for (Joist& piece : row.pieces) {
            const double length = piece.joist.GetLength();
            if (length <= kMediumPiece) AppendEndPillars(piece.pillars, piece.joist, length);
        }

        positions.clear();
        const double length = row.row_line.GetLength();
        PillarSpacing spacing;
        if (!CalcRowSpacing(length, rule, spacing)) continue;
        AppendSpacedPositions(positions, row.row_line.c1, row.row_line.GetDirection(), length,
                              spacing);

        if (m_out_pillar_ex.empty()) {
            for (const Coord& p : positions) m_out_pillar_ex.push_back(Segment(p, p));
        }
        for (const Coord& p : positions) {
            const double across = rows_along_x ? p.y : p.x;
            if (across > hi) hi = across;
            if (across < lo) lo = across;
        }

        for (Joist& piece : row.pieces) {
            if (piece.joist.GetLength() > kMediumPiece) PlaceLongPiecePillars(piece, positions);
        }
    }

    // The pillar lines run through the pillars of the row with the longest
    // piece.
    const JoistLine* longest_row = nullptr;
    double longest = 0.0;
    for (const JoistLine& row : m_out_joist_lines) {
        for (const Joist& piece : row.pieces) {
            const double length = piece.joist.GetLength();
            if (length > longest) {
                longest = length;
                longest_row = &row;
            }
        }
    }
    if (longest_row != nullptr) {
        m_out_pillar_ex.clear();
        for (const Joist& piece : longest_row->pieces) {
            for (const Coord& p : piece.pillars) m_out_pillar_ex.push_back(Segment(p, p));
        }
    }
    // Without any row position there is nothing across the rows for the
    // lines to span.
    if (hi < lo) m_out_pillar_ex.clear();
    for (Segment& line : m_out_pillar_ex) {
        if (rows_along_x) {
            line.c1.y = hi;
            line.c2.y = lo;
        } else {
            line.c1.x = hi;
            line.c2.x = lo;
        }
    }

    for (Joist& joist : m_out_oblique_joist) PlaceJoistPillars(joist, rule, true);
    for (Joist& joist : m_out_outline_joist) PlaceJoistPillars(joist, rule, false);
    for (Joist& joist : m_out_open_joist) PlaceJoistPillars(joist, rule, false);
    return 0;
}

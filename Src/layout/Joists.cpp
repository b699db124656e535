// Joist layout: oblique joists along slanted edges and arcs, the joist rows
// across the deck clipped to the offset outline less the opening, and the
// rows over which the floor boards are joined. The edge joists, trimming and
// piece marks that follow are in EdgeJoists.cpp.
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "layout/EndFlagIndex.h"
#include "layout/JoistSizes.h"

#include <cmath>
#include <cstddef>
#include <vector>

namespace {

// Row lines reach this far beyond the offset outline's box on both sides, so
// that the clipping sees them start outside the outline.
constexpr double kRowLineOverhang = 0.5;

// No chord joist spans more than this length of arc.
constexpr double kMaxChordArcLength = 0.9;
// Run points left out at each end of an arc whose centre lies to its right.
constexpr std::size_t kArcTrimPoints = 5;

// Extent across the rows below which no row is laid.
constexpr double kMinRowExtent = 0.19;
// Up to this extent two rows are laid near the box sides.
constexpr double kShortExtentLine1 = 1.17;
constexpr double kShortExtentLine2 = 1.028;
// Two-row rule: inset of both rows from the box sides.
constexpr double kNarrowExtent = 0.5;
constexpr double kNarrowRowInset = 0.05;
constexpr double kWideRowInset = 0.1;

// Equal division, in millimetres: the rows keep about 150 mm from both box
// sides, and the spacing is a whole multiple of 10 mm.
constexpr double kRowDivisionMargin = 300.0;
constexpr double kRowSpacingStep = 10.0;
// Floating-point noise allowed before the count or the spacing is raised.
constexpr double kRowDivisionGuard = 0.0001;

// Longest floor-board run between joints.
constexpr double kMaxRunLine1 = 2.682;
constexpr double kMaxRunLine1Wide = 2.082;
constexpr double kWideExtentLine1 = 5.364;
constexpr double kMaxRunLine2 = 3.6;

Segment ExtendSegment(const Segment& s, double extension) {
    const Coord u = s.GetDirection();
    return Segment(s.c1 - u * extension, s.c2 + u * extension);
}

// Point p turned about the origin by angle radians.
Coord Rotate(const Coord& p, double angle) {
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Coord(p.x * c - p.y * s, p.x * s + p.y * c);
}

// The rows of one deck: their positions across the rows, and the spacing
// of the equal-division rule, from which the board joints are found.
struct JoistRowPlan {
    bool equal_division = false;
    double first = 0.0;  // first row in from the top (right) side of the box
    double pitch = 0.0;
    std::vector<double> positions;  // y (rows along x) or x of each candidate row
};

JoistRowPlan PlanTwoRows(double low, double high, double extent, const JoistSizes& sizes) {
    double inset = extent <= kNarrowExtent ? kNarrowRowInset : kWideRowInset;
    if (sizes.rows_along_x && !sizes.line1) inset = kWideRowInset;
    JoistRowPlan plan;
    plan.positions.push_back(high - inset);
    plan.positions.push_back(low + inset);
    return plan;
}

JoistRowPlan PlanEqualRows(double high, double extent, const JoistSizes& sizes) {
    const double length_mm = extent * kMillimetre;
    const double span = length_mm - kRowDivisionMargin;
    double count = std::trunc(span / sizes.max_pitch_mm);
    if (span - kRowDivisionGuard > count * sizes.max_pitch_mm) count += 1.0;

    const double spacing = span / count;
    double tenths = std::trunc(spacing / kRowSpacingStep);
    if (spacing - kRowDivisionGuard > kRowSpacingStep * tenths) tenths += 1.0;
    // Raising the spacing must not push the rows past the extent.
    if (length_mm - kRowSpacingStep * tenths * count < 0.0) tenths -= 1.0;

    JoistRowPlan plan;
    plan.equal_division = true;
    const double pitch_mm = kRowSpacingStep * tenths;
    plan.pitch = pitch_mm / kMillimetre;
    plan.first = (length_mm - count * pitch_mm) / 2.0 / kMillimetre;
    for (int k = 0; k * plan.pitch <= extent; ++k) {
        plan.positions.push_back(high - plan.first - k * plan.pitch);
    }
    return plan;
}

JoistRowPlan PlanJoistRows(const Coord& min, const Coord& max, const JoistSizes& sizes) {
    const double low = sizes.rows_along_x ? min.y : min.x;
    const double high = sizes.rows_along_x ? max.y : max.x;
    const double extent = high - low;
    const double short_limit = sizes.line1 ? kShortExtentLine1 : kShortExtentLine2;
    if (extent < kMinRowExtent) return JoistRowPlan();
    if (extent <= short_limit) return PlanTwoRows(low, high, extent, sizes);
    return PlanEqualRows(high, extent, sizes);
}

double GetMaxBoardRun(double extent, const JoistSizes& sizes) {
    if (!sizes.line1) return kMaxRunLine2;
    return extent <= kWideExtentLine1 ? kMaxRunLine1 : kMaxRunLine1Wide;
}

}  // namespace

JoistSizes GetJoistSizes() {
    const DeckSet& set = g_deckset;
    JoistSizes sizes;
    sizes.rows_along_x = set.board_direction == BoardVertical;
    sizes.line1 = set.deck_line == DeckLine1;
    sizes.width = set.joist_spec->width / kMillimetre;
    const double fascia = set.panel_spec->width / kMillimetre;
    // Each clearance is the one with which the outline offset moved the
    // edges concerned: slanted edges and chords, and the row-end edges.
    const double arc_gap = sizes.rows_along_x ? set.line_spec->gap_a : set.line_spec->gap_b;
    const double end_gap = sizes.rows_along_x ? set.line_spec->gap_b : set.line_spec->gap_a;
    sizes.arc_clearance = fascia + arc_gap / kMillimetre + sizes.width;
    sizes.end_clearance = fascia + end_gap / kMillimetre;
    sizes.offset = set.line_spec->offset / kMillimetre;
    sizes.offset2 = set.line_spec->offset2 / kMillimetre;
    sizes.offset3 = set.line_spec->offset3 / kMillimetre;
    sizes.max_pitch_mm = set.line_spec->max_pitch;
    sizes.end_gap = end_gap / kMillimetre;
    return sizes;
}

Joist Hollvik::MakeJoist(const Segment& centre, const DeckArea& deck) {
    Joist joist;
    joist.joist = centre;
    int flags[2] = {0, 0};
    GetEndFlags(centre, flags, deck);
    joist.start_flags = flags[0];
    joist.end_flags = flags[1];
    return joist;
}

// What an end runs into lies a fascia board and its gap beyond the joist's
// own end: test the joist lengthened by that much as well.
void Hollvik::AddExtendedEndFlags(Joist& joist, double extension, const DeckArea& deck) {
    int flags[2] = {0, 0};
    GetEndFlags(ExtendSegment(joist.joist, extension), flags, deck);
    joist.start_flags |= flags[0];
    joist.end_flags |= flags[1];
}

int Hollvik::GenerateJoist(DeckArea& deck) {
    const EndFlagIndex end_flags(deck);
    AddSlantJoists(deck);
    AddArcChordJoists(deck);
    AddJoistRows(deck);
    if (m_out_joist_lines.empty()) return 0;

    AddOutlineJoists(deck);
    AddOpeningJoists(deck);
    TrimObliqueJoists();
    CutPiecesAtObliqueJoists();
    MarkUnbuiltPieces();
    return 0;
}

void Hollvik::AddSlantJoists(const DeckArea& deck) {
    const double offset = GetJoistSizes().offset;
    for (const Segment& s : deck.m_slant_lines) {
        const Coord inward = s.GetDirection().GetPerpendicular() * offset;
        m_out_oblique_joist.push_back(MakeJoist(s + inward, deck));
    }
}

// Gathers the offset vertices of each arc into a run and lays its chords.
// An arc is told by the arc number its vertices carry; a run ends at the
// first vertex of another arc or of a straight edge, which closes it.
void Hollvik::AddArcChordJoists(const DeckArea& deck) {
    const std::size_t n = m_offset_points.size() < m_offset_rindex.size() ? m_offset_points.size()
                                                                           : m_offset_rindex.size();
    if (n == 0) return;
    const JoistSizes sizes = GetJoistSizes();

    // When the outline starts inside an arc, its vertices stand at both ends
    // of the list: start the walk at the first of those at the end.
    std::size_t start = 0;
    const int last_arc = m_offset_rindex[n - 1];
    if (last_arc >= 0 && m_offset_rindex[0] == last_arc) {
        start = n - 1;
        while (start > 0 && m_offset_rindex[start - 1] == last_arc) --start;
    }

    std::vector<Coord> run;
    int run_arc = -1;
    const auto emit = [&]() {
        if (run_arc >= 0 && static_cast<std::size_t>(run_arc) < deck.m_arc_center.size()) {
            EmitArcChordJoists(run, deck.m_arc_center[run_arc], deck, sizes);
        }
        run.clear();
    };
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t v = (start + i) % n;
        const int arc = m_offset_rindex[v];
        const Coord& p = m_offset_points[v];
        if (arc < 0) {
            if (run.empty()) continue;
            run.push_back(p);
            emit();
        } else if (run.empty()) {
            run.push_back(p);
            run_arc = arc;
        } else if (arc == run_arc) {
            run.push_back(p);
        } else {
            // A new arc follows directly: its first vertex closes this one.
            run.push_back(p);
            emit();
            run.push_back(p);
            run_arc = arc;
        }
    }
    if (!run.empty()) emit();
}

// Lays the chain of chord joists of one run, at the arc clearance from the
// run's start point along its radius, each chord no longer than 0.9 m of arc
// and shifted sideways by half a joist width.
void Hollvik::EmitArcChordJoists(const std::vector<Coord>& run, const Coord& centre, const DeckArea& deck,
                                 const JoistSizes& sizes) {
    const std::size_t s = run.size();
    if (s < 2) return;

    const Coord ud = (run[1] - run[0]).Normalize();
    const Coord uo = (centre - run[0]).Normalize();
    // +1: the centre lies right of the first chord or on its line.
    const double sign = ud.x * uo.y - ud.y * uo.x <= 0.0 ? 1.0 : -1.0;

    // A run too short to keep a stretch of arc between its start and end
    // point gets no chords.
    std::size_t first;
    std::size_t last;
    if (sign > 0.0) {
        if (s < 2 * kArcTrimPoints + 2) return;
        first = kArcTrimPoints;
        last = s - 1 - kArcTrimPoints;
    } else {
        if (s < 3) return;
        first = 0;
        last = s - 2;
    }

    const Coord ob = run[first] - centre;
    const Coord oe = run[last] - centre;
    const Coord ub = Coord(ob).Normalize();
    const Coord ue = Coord(oe).Normalize();
    double sweep = std::atan2(ub.x * ue.y - ub.y * ue.x, ub.x * ue.x + ub.y * ue.y);
    if (sign * sweep > 0.0) sweep = -sweep;

    const double radius = ob.GetLength() + sign * sizes.arc_clearance;
    // An arc tighter than the clearance leaves no room for a chain inside
    // it: a negative radius would lay it beyond the centre.
    if (!(radius > 0.0)) return;
    const int count = static_cast<int>(std::trunc(std::fabs(sweep) * radius / kMaxChordArcLength)) + 1;
    if (count < 1) return;
    const double step = sweep / count;
    const double shift = sign * sizes.width / 2.0;

    Coord b = centre + ub * radius;
    for (int k = 1; k <= count; ++k) {
        const Coord e = centre + Rotate(ub, k * step) * radius;
        const Coord side = (e - b).Normalize().GetPerpendicular() * shift;
        m_out_oblique_joist.push_back(MakeJoist(Segment(b + side, e + side), deck));
        b = e;
    }
}

void Hollvik::AddJoistRows(const DeckArea& deck) {
    Coord min;
    Coord max;
    if (!GetBoundBox(min, max, m_offset_points)) return;
    const JoistSizes sizes = GetJoistSizes();
    const JoistRowPlan plan = PlanJoistRows(min, max, sizes);
    const double extent = sizes.rows_along_x ? max.y - min.y : max.x - min.x;
    const double max_run = GetMaxBoardRun(extent, sizes);
    // Every row is clipped to the same outline and opening.
    const ShapeEdges outline(m_offset_points, true);
    const ShapeEdges opening(deck.m_open_points, true);

    // depth[i]: how far stored row i lies in from the top (right) side.
    std::vector<double> depth;
    double joint_depth = 0.0;
    for (std::size_t k = 0; k < plan.positions.size(); ++k) {
        const double q = plan.positions[k];
        Segment line;
        Segment row_line;
        if (sizes.rows_along_x) {
            line = Segment(Coord(min.x - kRowLineOverhang, q), Coord(max.x + kRowLineOverhang, q));
            row_line = Segment(Coord(min.x, q), Coord(max.x, q));
        } else {
            line = Segment(Coord(q, max.y + kRowLineOverhang), Coord(q, min.y - kRowLineOverhang));
            row_line = Segment(Coord(q, max.y), Coord(q, min.y));
        }
        if (!StoreJoistRow(line, row_line, deck, sizes, outline, opening)) continue;
        if (!plan.equal_division) continue;

        // The boards are joined over the row before the first row that
        // would leave a longer run than the boards allow. Rows are counted
        // as stored, so a candidate row that found no piece is passed over
        // and every index names a stored row; the first row never carries
        // a joint.
        depth.push_back(plan.first + k * plan.pitch);
        const std::size_t stored = depth.size() - 1;
        if (depth[stored] - joint_depth > max_run && stored > 1) {
            m_out_board_joint_index.push_back(static_cast<int>(stored - 1));
            joint_depth = depth[stored - 1];
        }
    }
    // The last run would still be too long: join over the row before the last.
    if (extent - joint_depth > max_run && m_out_joist_lines.size() >= 2) {
        m_out_board_joint_index.push_back(static_cast<int>(m_out_joist_lines.size()) - 2);
    }
}

// Clips one row as a strip one joist wide; a row without pieces is not kept.
bool Hollvik::StoreJoistRow(const Segment& line, const Segment& row_line, const DeckArea& deck,
                            const JoistSizes& sizes, const ShapeEdges& outline, const ShapeEdges& opening) {
    std::vector<Segment> pieces;
    if (!CutStripByShape(pieces, outline, opening, line, sizes.width)) {
        return false;
    }
    JoistLine row;
    row.line = line;
    row.row_line = row_line;
    for (const Segment& piece : pieces) {
        Joist joist = MakeJoist(piece, deck);
        AddExtendedEndFlags(joist, sizes.end_clearance, deck);
        row.pieces.push_back(joist);
    }
    m_out_joist_lines.push_back(row);
    return true;
}

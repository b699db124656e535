// Floor boards of one deck: parallel strips one board wide, a board gap
// apart, over the box of the offset outline, each cut to the outline less
// the opening. Also the end-flag words every planned member carries.
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "geometry/CuttingCurve.h"
#include "layout/EndFlagIndex.h"
#include "layout/EndFlags.h"

namespace {

// Tolerance of the polygon cutting.
constexpr double kCutEps = 0.001;
// A member's base line is extended this far at both ends when it is tested
// against building-body lines and outline edges.
constexpr double kEndReach = 0.2;

// The strip line of strip k: across the box from the top downward
// (direction 0) or from left to right (any other direction).
Segment GetStripLine(const Coord& min, const Coord& max, int k, double pitch, double half, bool along_y) {
    if (along_y) {
        const double x = min.x + k * pitch + half;
        return Segment(Coord(x, max.y), Coord(x, min.y));
    }
    const double y = max.y - k * pitch - half;
    return Segment(Coord(min.x, y), Coord(max.x, y));
}

// The strip's rectangle, counter-clockwise.
std::vector<Coord> GetStripRect(const Segment& line, double half) {
    const Coord c = line.GetDirection();
    const Coord h = Coord(-c.y, c.x) * half;
    return {line.c1 + h, line.c1 - h, line.c2 - h, line.c2 + h};
}

// Sets bit in the word of the end nearer to where the extended line crosses
// segment s strictly inside both.
// sieve is the extended line's.
void MarkCrossing(const Segment& extended, const CrossingSieve& sieve, const Segment& s, int bit, int flags[2]) {
    // A crossing inside both lies in both boxes.
    if (sieve.BoxesApart(s, kCrossBoxMargin)) return;
    // Most lines near an arc's chord run along it without crossing it.
    if (sieve.IsOffSecond(s)) return;
    double t1 = 0.0;
    double t2 = 0.0;
    if (!GetCrossParams(t1, t2, extended, s)) return;
    if (!(0.0 < t1 && t1 < 1.0 && 0.0 < t2 && t2 < 1.0)) return;
    if (t1 < 0.5) flags[0] |= bit;
    if (t1 > 0.5) flags[1] |= bit;
}

int GetPointFlags(const Coord& p, const DeckArea& deck) {
    int flags = 0;
    if (IsPointOnLines(deck.m_panel_lines, p)) flags |= EndFlagFascia;
    if (IsPointOnShapeEdge(deck.m_open_points, p)) flags |= EndFlagOpening;
    if (IsPointOnLines(deck.m_slant_lines, p)) flags |= EndFlagSlant;
    return flags;
}

}  // namespace

int Hollvik::LayoutBoards(DeckArea& deck) {
    const EndFlagIndex end_flags(deck);
    Coord min;
    Coord max;
    if (!GetBoundBox(min, max, m_offset_points)) return -1;

    const double width = g_deckset.board_spec->width / kMillimetre;
    const double pitch = width + g_deckset.board_gap / kMillimetre;
    const double half = width / 2.0;
    // No forward pitch, no strips: a loop over k would never end.
    if (!(pitch > 0.0)) return -1;

    // Every strip is cut by the same outline and opening.
    const CuttingCurve outline(m_offset_points, kCutEps);
    const CuttingCurve opening(deck.m_open_points, kCutEps);
    const bool along_y = g_deckset.board_direction == BoardVertical;
    const double span = along_y ? max.x - min.x : max.y - min.y;
    for (int k = 0; k * pitch < span; ++k) {
        const Segment line = GetStripLine(min, max, k, pitch, half, along_y);
        int flags[2];
        GetEndFlags(line, flags, deck);
        const std::vector<std::vector<Coord>> pieces =
            CutShapeByOutlineAndHole(GetStripRect(line, half), outline, opening);
        for (const std::vector<Coord>& piece : pieces) {
            Board board;
            board.line = line;
            board.start_flags = flags[0];
            board.end_flags = flags[1];
            board.outline = piece;
            m_out_board.push_back(board);
        }
    }
    return 0;
}

void Hollvik::GetEndFlags(const Segment& line, int flags[2], const DeckArea& deck) {
    const Coord d = line.GetDirection();
    const Segment extended(line.c1 - d * kEndReach, line.c2 + d * kEndReach);
    const CrossingSieve sieve(extended);
    auto mark_building = [&](const Segment& s) { MarkCrossing(extended, sieve, s, EndFlagBuilding, flags); };
    auto mark_outline = [&](const Segment& s) { MarkCrossing(extended, sieve, s, EndFlagOutline, flags); };
    if (const EndFlagIndex* index = EndFlagIndex::For(deck)) {
        flags[0] = index->PointFlags(line.c1);
        flags[1] = index->PointFlags(line.c2);
        index->ForEachLineNear(extended, mark_building, mark_outline);
        return;
    }

    flags[0] = GetPointFlags(line.c1, deck);
    flags[1] = GetPointFlags(line.c2, deck);
    for (const Segment& b : deck.m_build_lines) mark_building(b);
    const std::vector<Coord>& pts = deck.m_shape_points;
    for (size_t v = 0; v < pts.size(); ++v) mark_outline(Segment(pts[v], pts[(v + 1) % pts.size()]));
}

int Hollvik::PackFlags(int start, int end) { return start + end * kEndWordFactor; }

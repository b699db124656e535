// One deck area into the plan: joists, pillars, floor boards and fascia
// boards as objects, the floor-board and fascia-board joint lines, and the
// annotation steps (DeckAnnotation.cpp) at their places in between.
//
// Joint lines are plain 2D lines told apart by their (pen, line type): the
// take-off finds the cuts of the boards by these two pairs again.
#include "layout/DeckDrawing.h"

#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberPens.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "geometry/Geometry.h"
#include "layout/EndFlags.h"

namespace {

// The longest floor board of each product line; a board up to exactly the
// stock length needs no joint.
constexpr double kLongestBoardLine1 = 2.6821;
constexpr double kLongestBoardLine2 = 3.6001;
// Line 1, symmetric joints: a last staggered row farther than this from the
// one before it moves one row further in.
constexpr double kStaggerReach = 2.0821;
// Floor boards with this many outline points or more are not placed.
constexpr std::size_t kBoardPointLimit = 800;
// Boards whose lines lie closer than this across form one column.
constexpr double kColumnTolerance = 0.001;
// Curved fascia boards are cut at these lengths, longest first.
constexpr double kArcPieceLengths[] = {4.0, 3.0, 2.0};
// A line-1 fascia board along the floor boards needs joints from this length.
constexpr double kParallelPanelJointLength = 2.683;
// Floor-board joint lines reach this far past their ends when a fascia
// board is tested against them.
constexpr double kJointLineReach = 0.05;
// A line-1 fascia board across the floor boards is cut every this length.
constexpr double kCrossPanelPiece = 3.626;
// Crossings of a row with a fascia outline closer than this are one point.
constexpr double kCrossingMergeDistance = 0.001;

// Sizes and levels of the members in metres, from the current settings.
struct MemberSizes {
    double surface;  // deck surface level
    double board_width;
    double board_height;
    double panel_width;  // fascia board thickness
    double panel_height;
    double joist_width;
    double joist_height;
    double pillar_size;
};

MemberSizes GetMemberSizes(const DeckSet& set) {
    MemberSizes sizes{};
    sizes.surface = set.surface_level / kMillimetre;
    sizes.board_width = set.board_spec->width / kMillimetre;
    sizes.board_height = set.board_spec->height / kMillimetre;
    sizes.panel_width = set.panel_spec->width / kMillimetre;
    sizes.panel_height = set.panel_spec->height / kMillimetre;
    sizes.joist_width = set.joist_spec->width / kMillimetre;
    sizes.joist_height = set.joist_spec->height / kMillimetre;
    sizes.pillar_size = set.pillar_size / kMillimetre;
    return sizes;
}

bool BoardsAlongY() { return g_deckset.board_direction == BoardVertical; }

Coord Unit(Coord v) { return v.Normalize(); }

// --- Rows

// The rows by their start across the deck, bottom (or left) first; of two
// rows with one start the later stays.
void SortRows(std::vector<JoistLine>& rows) {
    const bool rows_along_x = BoardsAlongY();
    std::map<double, JoistLine> by_start;
    for (const JoistLine& row : rows) by_start[rows_along_x ? row.row_line.c1.y : row.row_line.c1.x] = row;
    rows.clear();
    for (auto& entry : by_start) rows.push_back(std::move(entry.second));
}

// --- Joists and pillars

std::vector<Coord> JoistCorners(const Segment& centre, double width) {
    const Coord w = centre.GetDirection().GetPerpendicular() * (width * 0.5);
    return {centre.c1 + w, centre.c1 - w, centre.c2 - w, centre.c2 + w};
}

void PlaceJoistRectangle(Hollvik& hollvik, const Joist& joist, const MemberSizes& sizes) {
    const std::vector<Coord> corners = JoistCorners(joist.joist, sizes.joist_width);
    hollvik.PlaceJoist(static_cast<int>(corners.size()), corners.data(), kJoistPen, kJoistLineType,
                       sizes.surface - sizes.board_height, sizes.joist_height, kMemberHeadByte,
                       Hollvik::PackFlags(joist.start_flags, joist.end_flags), nullptr, nullptr);
}

void PlaceJoistPillars(Hollvik& hollvik, const Joist& joist, const MemberSizes& sizes) {
    const double level = sizes.surface - sizes.board_height - sizes.joist_height;
    const double angle = joist.joist.GetAngle();
    for (const Coord& p : joist.pillars) {
        hollvik.PlacePillar(p, kPillarPen, sizes.pillar_size, level, angle, kMemberHeadByte, 0, nullptr,
                            nullptr);
    }
}

bool IsPlaced(const Joist& piece) { return (piece.start_flags & EndFlagNotPlaced) == 0; }

void MarkUnderJoint(JoistLine& row) {
    for (Joist& piece : row.pieces) {
        piece.start_flags |= EndFlagUnderJoint;
        piece.end_flags |= EndFlagUnderJoint;
    }
}

// Symmetric joints end the staggered set with the row before the last (on
// line 1 one further in when that one lies too far from the set's last).
void AddLastStaggeredRow(const std::vector<JoistLine>& rows, DeckDrawing& drawing) {
    const std::size_t n = rows.size();
    if (n < 2) return;
    Segment last = rows[n - 2].line;
    if (g_deckset.deck_line == DeckLine1 && !drawing.board_joint2.empty() && n >= 3 &&
        (last.c1 - drawing.board_joint2.back().c1).GetLength() > kStaggerReach) {
        last = rows[n - 3].line;
    }
    drawing.board_joint2.push_back(last);
}

// The joint-row sets, the 0x10 mark of pieces under a joint, the joist-row
// chain's points and the joists of the rows.
void DrawJoistRows(Hollvik& hollvik, const MemberSizes& sizes, DeckDrawing& drawing) {
    std::vector<JoistLine>& rows = hollvik.m_out_joist_lines;
    const std::vector<int>& joints = hollvik.m_out_board_joint_index;
    const int n = static_cast<int>(rows.size());
    bool symmetric = false;
    for (int i = 0; i < n; ++i) {
        for (int joint : joints) {
            if (joint != i) continue;
            MarkUnderJoint(rows[i]);
            drawing.board_joint.push_back(rows[i].line);
            if (joints.front() == (n - 1) - joints.back()) {
                symmetric = true;
                // The bottom row has no row below it to stagger to.
                if (i >= 1) drawing.board_joint2.push_back(rows[i - 1].line);
            } else {
                drawing.board_joint2.push_back(rows[n - 1 - i].line);
            }
        }
        AddJoistRowPoint(rows[i], drawing);
        for (const Joist& piece : rows[i].pieces) {
            if (IsPlaced(piece)) PlaceJoistRectangle(hollvik, piece, sizes);
        }
    }
    if (symmetric) AddLastStaggeredRow(rows, drawing);
}

void PlaceExtraJoists(Hollvik& hollvik, const MemberSizes& sizes) {
    for (const std::vector<Joist>* list :
         {&hollvik.m_out_oblique_joist, &hollvik.m_out_outline_joist, &hollvik.m_out_open_joist}) {
        for (const Joist& joist : *list) PlaceJoistRectangle(hollvik, joist, sizes);
    }
}

void PlaceRowPillars(Hollvik& hollvik, const MemberSizes& sizes) {
    for (const JoistLine& row : hollvik.m_out_joist_lines) {
        for (const Joist& piece : row.pieces) {
            if (IsPlaced(piece)) PlaceJoistPillars(hollvik, piece, sizes);
        }
    }
}

void PlaceExtraPillars(Hollvik& hollvik, const MemberSizes& sizes) {
    for (const std::vector<Joist>* list :
         {&hollvik.m_out_oblique_joist, &hollvik.m_out_outline_joist, &hollvik.m_out_open_joist}) {
        for (const Joist& joist : *list) PlaceJoistPillars(hollvik, joist, sizes);
    }
}

// --- Floor boards and their joints

// Runs of consecutive boards on one line across: the board columns.
std::vector<std::vector<std::size_t>> GetBoardColumns(const std::vector<Board>& boards) {
    const bool along_y = BoardsAlongY();
    auto across = [along_y](const Board& b) { return along_y ? b.line.c1.x : b.line.c1.y; };
    std::vector<std::vector<std::size_t>> columns;
    for (std::size_t i = 0; i < boards.size(); ++i) {
        if (i == 0 || !(std::fabs(across(boards[i]) - across(boards[i - 1])) < kColumnTolerance)) {
            columns.emplace_back();
        }
        columns.back().push_back(i);
    }
    return columns;
}

// Marks the column's over-long boards and cuts each at every row of the set
// that crosses its longest edge inside.
void CutLongBoards(std::vector<Board>& boards, const std::vector<std::size_t>& column,
                   const std::vector<Segment>& rows, double longest, double half_width,
                   std::vector<Segment>& joint_lines) {
    const bool along_y = BoardsAlongY();
    for (std::size_t index : column) {
        Board& board = boards[index];
        if (!(GetMaxEdgeLength(board.outline) > longest)) continue;
        board.start_flags |= EndFlagOverLength;
        board.end_flags |= EndFlagOverLength;
        const Coord f = board.line.GetDirection().GetPerpendicular();
        Segment edge;
        GetMaxEdge(edge, board.outline);
        for (const Segment& r : rows) {
            Segment s(board.line.c1 - f * half_width, board.line.c1 + f * half_width);
            if (along_y) {
                s.c1.y = s.c2.y = r.c1.y;
            } else {
                s.c1.x = s.c2.x = r.c1.x;
            }
            double t1 = 0.0;
            double t2 = 0.0;
            if (GetCrossParams(t1, t2, edge, s) && t1 > 0.0 && t1 < 1.0) joint_lines.push_back(s);
        }
    }
}

void CutFloorBoards(Hollvik& hollvik, const MemberSizes& sizes, DeckDrawing& drawing) {
    const double longest = g_deckset.deck_line == DeckLine1 ? kLongestBoardLine1 : kLongestBoardLine2;
    const double half = sizes.board_width * 0.5;
    const std::vector<std::vector<std::size_t>> columns = GetBoardColumns(hollvik.m_out_board);
    for (std::size_t c = 0; c < columns.size(); c += 2) {
        CutLongBoards(hollvik.m_out_board, columns[c], drawing.board_joint, longest, half,
                      drawing.joint_lines);
    }
    // The standard pattern cuts every column at the same rows.
    if (g_deckset.joint_pattern == JointStandard) drawing.board_joint2 = drawing.board_joint;
    for (std::size_t c = 1; c < columns.size(); c += 2) {
        CutLongBoards(hollvik.m_out_board, columns[c], drawing.board_joint2, longest, half,
                      drawing.joint_lines2);
    }
}

std::vector<Segment> ClipToDeck(const std::vector<Segment>& lines, const ShapeEdges& outline_edges,
                                const ShapeEdges& opening_edges) {
    std::vector<Segment> clipped;
    for (const Segment& s : lines) {
        std::vector<Segment> pieces;
        if (CutSegmentByShape(pieces, outline_edges, opening_edges, s))
            clipped.insert(clipped.end(), pieces.begin(), pieces.end());
    }
    return clipped;
}

void CreateJointLines(Hollvik& hollvik, const std::vector<Segment>& lines, short pen) {
    for (const Segment& s : lines)
        hollvik.CreateLine(pen, kJointLineType, s.c1, s.c2, kAnnotationHeadByte, nullptr, nullptr);
}

void DrawBoardJointLines(Hollvik& hollvik, const DeckArea& deck, DeckDrawing& drawing) {
    if (drawing.joint_lines.empty() && drawing.joint_lines2.empty()) return;
    // Every joint line asks of the same outline: its edges are indexed once.
    const ShapeEdges outline(hollvik.m_offset_points, true);
    const ShapeEdges opening(deck.m_open_points, true);
    if (!drawing.joint_lines.empty()) {
        drawing.joint_lines = ClipToDeck(drawing.joint_lines, outline, opening);
        CreateJointLines(hollvik, drawing.joint_lines, kBoardJointPen);
    }
    if (!drawing.joint_lines2.empty()) {
        drawing.joint_lines2 = ClipToDeck(drawing.joint_lines2, outline, opening);
        CreateJointLines(hollvik, drawing.joint_lines2, kBoardJointPen);
    }
}

void PlaceFloorBoards(Hollvik& hollvik, const MemberSizes& sizes) {
    for (const Board& board : hollvik.m_out_board) {
        if (board.outline.size() >= kBoardPointLimit) continue;
        hollvik.PlaceBoard(static_cast<int>(board.outline.size()), board.outline.data(), kBoardPen,
                           kBoardLineType, sizes.surface, sizes.board_height, kMemberHeadByte,
                           Hollvik::PackFlags(board.start_flags, board.end_flags), nullptr, nullptr);
    }
}

// --- Fascia boards and their joints

// A joint across a fascia board at p of a run along u.
void CreatePanelJoint(Hollvik& hollvik, const Coord& p, const Coord& u, double thickness) {
    hollvik.CreateLine(kPanelJointPen, kJointLineType, p, p + u.GetPerpendicular() * thickness,
                       kAnnotationHeadByte, nullptr, nullptr);
}

// A board along an arc: its front chords (and the end edge after them) are
// cut at 4, 3 and 2 m in turn; the next piece is measured from the start of
// the chord that holds the joint. A chord longer than the piece itself would
// find the same joint again and again, so within one chord the next piece
// is measured from the joint.
void CutArcPanel(Hollvik& hollvik, const Board& panel, double thickness) {
    const std::vector<Coord>& P = panel.outline;
    const std::size_t chords = P.size() / 2;
    std::vector<double> length(chords);
    double remaining = 0.0;
    for (std::size_t k = 0; k < chords; ++k) {
        length[k] = (P[k + 1] - P[k]).GetLength();
        remaining += length[k];
    }
    std::size_t start = 0;
    double from = 0.0;  // where the current piece begins on chord start
    for (double piece : kArcPieceLengths) {
        while (remaining > piece) {
            double acc = -from;
            bool cut = false;
            for (std::size_t k = start; k < chords; ++k) {
                remaining -= length[k];
                acc += length[k];
                if (!(acc > piece)) continue;
                remaining += length[k];
                acc -= length[k];
                const double at = piece - acc;
                const Coord u = Unit(P[k + 1] - P[k]);
                CreatePanelJoint(hollvik, P[k] + u * at, u, thickness);
                if (k == start) {
                    from = at;
                    remaining -= piece;
                } else {
                    remaining += from;
                    from = 0.0;
                }
                start = k;
                cut = true;
                break;
            }
            if (!cut) start = chords;
        }
    }
}

// Some clipped floor-board joint line, a little longer at both ends,
// crosses the fascia board's line inside both.
bool MeetsJointLine(const Segment& line, const std::vector<Segment>& joint_lines) {
    for (const Segment& s : joint_lines) {
        const Coord d = s.GetDirection();
        const Segment reach(s.c1 - d * kJointLineReach, s.c2 + d * kJointLineReach);
        double t1 = 0.0;
        double t2 = 0.0;
        if (GetCrossParams(t1, t2, line, reach) && t1 > 0.0 && t1 < 1.0 && t2 > 0.0 && t2 < 1.0) return true;
    }
    return false;
}

// Where row r crosses the board outline's edges, in edge order; a crossing
// at a corner, found on both its edges, counts once.
std::vector<Coord> GetRowCrossings(const Segment& r, const std::vector<Coord>& outline) {
    std::vector<Coord> points;
    for (std::size_t k = 0; k < outline.size(); ++k) {
        const Segment edge(outline[k], outline[(k + 1) % outline.size()]);
        double t1 = 0.0;
        double t2 = 0.0;
        if (!GetCrossParams(t1, t2, r, edge) || t2 < 0.0 || t2 > 1.0) continue;
        const Coord p = edge.c1 + (edge.c2 - edge.c1) * t2;
        bool seen = false;
        for (const Coord& q : points) seen = seen || IsNear(p, q, kCrossingMergeDistance);
        if (!seen) points.push_back(p);
    }
    return points;
}

// A line-1 board along the floor boards is cut where the joint rows cross
// it: the set its neighbouring floor boards do not use, when they are cut.
void CutParallelPanel(Hollvik& hollvik, const Board& panel, const DeckDrawing& drawing) {
    if (panel.line.GetLength() < kParallelPanelJointLength) return;
    const std::vector<Segment>* rows = &drawing.board_joint;
    if (!drawing.board_joint2.empty() && MeetsJointLine(panel.line, drawing.joint_lines))
        rows = &drawing.board_joint2;
    for (const Segment& r : *rows) {
        const std::vector<Coord> cp = GetRowCrossings(r, panel.outline);
        // An unpaired last crossing has no partner to join: it is left out.
        for (std::size_t i = 0; i + 1 < cp.size(); i += 2) {
            hollvik.CreateLine(kPanelJointPen, kJointLineType, cp[i], cp[i + 1], kAnnotationHeadByte, nullptr,
                               nullptr);
        }
    }
}

// A line-1 board across the floor boards is cut every 3.626 m from its start.
void CutCrossPanel(Hollvik& hollvik, const Board& panel, double thickness) {
    if (panel.outline.size() < 2) return;
    const Segment s(panel.outline[0], panel.outline[1]);
    const Coord u = s.GetDirection();
    double rest = s.GetLength();
    double pos = 0.0;
    while (rest > kCrossPanelPiece) {
        pos += kCrossPanelPiece;
        CreatePanelJoint(hollvik, s.c1 + u * pos, u, thickness);
        rest -= kCrossPanelPiece;
    }
}

bool RunsAlongBoards(const Segment& line) { return BoardsAlongY() ? line.IsVertical() : line.IsHorizontal(); }

void DrawPanels(Hollvik& hollvik, const MemberSizes& sizes, const DeckDrawing& drawing) {
    for (const Board& panel : hollvik.m_out_panel) {
        hollvik.PlaceBoard(static_cast<int>(panel.outline.size()), panel.outline.data(), kBoardPen,
                           kBoardLineType, sizes.surface, sizes.panel_height, kMemberHeadByte,
                           Hollvik::PackFlags(panel.start_flags, panel.end_flags), nullptr, nullptr);
        if (panel.outline.size() > 4) {
            CutArcPanel(hollvik, panel, sizes.panel_width);
        } else if (g_deckset.deck_line != DeckLine1) {
            // Line-2 straight boards are not cut.
        } else if (RunsAlongBoards(panel.line)) {
            CutParallelPanel(hollvik, panel, drawing);
        } else {
            CutCrossPanel(hollvik, panel, sizes.panel_width);
        }
    }
}

}  // namespace

int Hollvik::DrawDeck(DeckArea& deck) {
    DeckDrawing drawing;
    const MemberSizes sizes = GetMemberSizes(g_deckset);

    GetBoundBox(drawing.min, drawing.max, deck.m_shape_points);
    g_deck_min = drawing.min;
    g_deck_max = drawing.max;

    SortRows(m_out_joist_lines);
    DrawJoistRows(*this, sizes, drawing);

    CollectBoardJointChains(*this, drawing);
    CutFloorBoards(*this, sizes, drawing);
    CreateBoardJointChains(*this, drawing);
    DrawBoardJointLines(*this, deck, drawing);
    CreateJoistRowChain(*this, drawing);

    PlaceExtraJoists(*this, sizes);
    CollectPillarRowPoints(*this, drawing);
    PlaceRowPillars(*this, sizes);
    CreateJoistJointChain(*this, drawing);
    CreatePillarRowChain(*this, drawing);
    PlaceExtraPillars(*this, sizes);

    PlaceFloorBoards(*this, sizes);
    DrawPanels(*this, sizes, drawing);

    PlaceBuildingNotations(*this, deck);
    PlaceFloorLevelText(drawing);
    PlaceDeckSlab(*this, deck);
    CreateOverallChains(*this, deck);
    return 0;
}

// The floor boards of one estimation run: read back from the plan, cut at
// the floor-board joint lines that cross them, and bought in stock lengths.
// Product line 1 books its seven lengths here; product line 2 only feeds the
// shared board cutter, which the fascia-board pass books.
#include <cfloat>
#include <cmath>
#include <map>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "platform/PlanScan.h"
#include "takeoff/PlacedBoards.h"
#include "takeoff/StockCutter.h"

namespace {

// A board object whose thickness is this close to the floor board's is one.
constexpr double kThicknessTolerance = 0.001;
// Joint lines reach this far beyond their ends, so that one ending on a
// board line still cuts it.
constexpr double kJointExtension = 0.001;
// A joint line runs across the boards: |cos| below this.
constexpr double kPerpendicularTolerance = 0.001;
// Length lost at a joint: the end pieces of a board share one cut, the
// inner pieces two.
constexpr double kEndPieceDeduction = 0.0025;
constexpr double kInnerPieceDeduction = 0.005;

constexpr CutterSpec kLine1BoardCutter = Line1Cutter(kSingleBoardItem);

// Margin of the box test that spares the crossing test for joints far from
// a board; far wider than any rounding of plan coordinates.
constexpr double kBoxMargin = 1e-6;

// A joint line as the crossing test sees it: lengthened, with its box.
struct JointReach {
    Segment line;
    Box box;
};

std::vector<JointReach> JointReaches(const std::vector<Segment>& joints) {
    std::vector<JointReach> reaches;
    reaches.reserve(joints.size());
    for (const Segment& joint : joints) {
        Coord d = joint.GetDirection();
        Segment lengthened(joint.c1 - d * kJointExtension, joint.c2 + d * kJointExtension);
        reaches.push_back({lengthened, lengthened.GetBox()});
    }
    return reaches;
}

bool BoxesApart(const Box& a, const Box& b) {
    return a.max.x + kBoxMargin < b.min.x || b.max.x + kBoxMargin < a.min.x || a.max.y + kBoxMargin < b.min.y ||
           b.max.y + kBoxMargin < a.min.y;
}

// The pieces of one board between the joints that cross its line, from the
// start of the line to its end.
void AppendBoardPieces(const Board& board, const std::vector<JointReach>& joints, std::vector<double>* pieces) {
    const Segment& line = board.line;
    const Box box = line.GetBox();
    std::map<double, Coord> cuts{{0.0, line.c1}, {1.0, line.c2}};
    for (const JointReach& joint : joints) {
        // Segments that cross inside both lie in both boxes.
        if (BoxesApart(box, joint.box)) continue;
        double t = 0.0, u = 0.0;
        if (!GetCrossParams(t, u, line, joint.line)) continue;
        if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) cuts.emplace(t, line.c1 + line.GetVector() * t);
    }

    std::vector<Coord> q;
    for (const auto& cut : cuts) q.push_back(cut.second);
    if (q.size() == 2) {
        pieces->push_back((q[1] - q[0]).GetLength());
        return;
    }
    size_t last = q.size() - 2;
    for (size_t k = 0; k <= last; ++k) {
        double deduction = (k == 0 || k == last) ? kEndPieceDeduction : kInnerPieceDeduction;
        pieces->push_back((q[k + 1] - q[k]).GetLength() - deduction);
    }
}

}  // namespace

void Hollvik::MakeBoardFromOutline(Board* out, const std::vector<Coord>& points, int flags) {
    double longest = 0.0;
    double shortest = DBL_MAX;
    for (size_t i = 0; i < points.size(); ++i) {
        Segment edge(points[i], points[(i + 1) % points.size()]);
        double length = edge.GetLength();
        if (length > longest) {
            longest = length;
            out->line = edge;
        }
        out->outline.push_back(points[i]);
        if (length < shortest) shortest = length;
    }
    // For a rectangle listed counter-clockwise: its centre line.
    if (!points.empty()) out->line += out->line.GetDirection().GetPerpendicular() * (shortest * 0.5);
    out->start_flags = flags & 0xFFFF;
    out->end_flags = static_cast<int>(static_cast<uint32_t>(flags) >> 16);
}

int Hollvik::EstimateFloorBoards() {
    m_in_board.clear();
    // A failed count must not leave another run's joints to the later passes.
    m_in_board_joint.clear();
    const MemberSpec* spec = g_deckset.board_spec;
    if (spec == nullptr) return 0;

    const double thickness = spec->height / kMillimetre;
    auto is_floor_board = [thickness](double z) { return std::fabs(z - thickness) <= kThicknessTolerance; };
    if (!ReadPlacedBoards(m_libpart_index[LibPartBoard], RunNumberOf(g_deckset_index),
                          is_floor_board, &m_in_board))
        return 0;
    if (m_in_board.empty()) return 0;

    // Every floor-board joint line of the plan; the crossing test picks those
    // of this run's boards.
    const Coord across = m_in_board[0].line.GetDirection();
    bool counted = ForEachPlanLine([&](const ApiElement& element) {
        if (element.attr[0] != kBoardJointPen || element.attr[1] != kJointLineType) return;
        Segment joint(Coord(element.line.begin.x, element.line.begin.y),
                      Coord(element.line.end.x, element.line.end.y));
        if (std::fabs(joint.GetDirection().Dot(across)) < kPerpendicularTolerance)
            m_in_board_joint.push_back(joint);
    });
    if (!counted) return 0;

    std::vector<double> pieces;
    const std::vector<JointReach> joints = JointReaches(m_in_board_joint);
    for (const Board& board : m_in_board) AppendBoardPieces(board, joints, &pieces);

    if (g_deckset.deck_line == DeckLine1) {
        Stock stock;
        PrepareCutter(stock, kLine1BoardCutter);
        for (double piece : pieces) stock.Cut(piece);
        BookCutter(*this, stock, kLine1BoardCutter);
    } else {
        // The fascia-board pass books these with its own pieces.
        SetLine2BoardLengths(g_board_stock);
        CutLine2Pieces(pieces, g_board_stock);
    }
    return 0;
}

// The floor boards of one estimation run: read back from the plan, cut at
// the floor-board joint lines that cross them, and bought in stock lengths.
// Product line 1 books its seven lengths here; product line 2 only feeds the
// shared board cutter, which the fascia-board pass books.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "platform/PlanScan.h"
#include "takeoff/PlacedBoards.h"
#include "takeoff/PlacedMembers.h"
#include "takeoff/StockCutter.h"

namespace {

// A board object whose thickness is this close to the floor board's is one.
constexpr double kThicknessTolerance = 0.001;
// A joint line runs across the boards: |cos| below this.
constexpr double kPerpendicularTolerance = 0.001;
// Length lost at a joint: the end pieces of a board share one cut, the
// inner pieces two.
constexpr double kEndPieceDeduction = 0.0025;
constexpr double kInnerPieceDeduction = 0.005;

constexpr CutterSpec kLine1BoardCutter = Line1Cutter(kSingleBoardItem);

// Which joint lines of a reading run across boards of one direction, and
// those lines in element order. The runs of one estimate are counted over
// one reading of the plan, and their boards lie much the same way: the test
// is made for each distinct joint direction, and the lines are picked again
// only when a reading is new or a direction's answer changes.
class AcrossPick {
public:
    void Pick(const PlanJointLines& lines, const Coord& along) {
        if (m_serial != lines.serial) Sort(lines);
        std::vector<bool> answers(m_directions.size());
        for (size_t d = 0; d < m_directions.size(); ++d)
            answers[d] = std::fabs(m_directions[d].Dot(along)) < kPerpendicularTolerance;
        if (m_serial == lines.serial && answers == m_answers) return;
        m_serial = lines.serial;
        m_answers = std::move(answers);
        m_across.assign(lines.as_read.size(), false);
        m_joints.clear();
        m_pick = ++s_picks;
        for (size_t j = 0; j < lines.as_read.size(); ++j) {
            m_across[j] = m_answers[m_direction_of[j]];
            if (m_across[j]) m_joints.push_back(lines.as_read[j]);
        }
    }
    const std::vector<bool>& Across() const { return m_across; }
    const std::vector<Segment>& Joints() const { return m_joints; }
    // One number a pick, never 0: two picks never share it.
    long Number() const { return m_pick; }

private:
    // The distinct directions by their bits (-0.0 and every NaN stand apart
    // from the others: each is tested as it is).
    void Sort(const PlanJointLines& lines) {
        m_serial = 0;
        m_directions.clear();
        m_direction_of.assign(lines.directions.size(), 0);
        std::map<std::pair<uint64_t, uint64_t>, size_t> known;
        for (size_t j = 0; j < lines.directions.size(); ++j) {
            const Coord& d = lines.directions[j];
            std::pair<uint64_t, uint64_t> bits;
            std::memcpy(&bits.first, &d.x, sizeof d.x);
            std::memcpy(&bits.second, &d.y, sizeof d.y);
            auto found = known.emplace(bits, m_directions.size());
            if (found.second) m_directions.push_back(d);
            m_direction_of[j] = found.first->second;
        }
    }

    long m_serial = 0;  // the reading the pick was made of; 0 for none
    std::vector<Coord> m_directions;
    std::vector<size_t> m_direction_of;  // by line
    std::vector<bool> m_answers;         // by direction
    std::vector<bool> m_across;          // by line
    std::vector<Segment> m_joints;
    long m_pick = 0;
    static inline long s_picks = 0;
};

// The pieces of one board between the joints that cross its line, from the
// start of the line to its end.
// Only the joints of this run's direction count; segments that cross inside
// both lie in both boxes, so the grid finds every joint that can cut.
void AppendBoardPieces(const Board& board, const PlanJointLines& joints, const std::vector<bool>& across,
                       std::vector<int>& near, std::vector<double>* pieces) {
    const Segment& line = board.line;
    // Where the joints cut the line, inside it, each place once.
    std::vector<double> cuts;
    joints.grid.Query(line.GetBox(), &near);
    for (int j : near) {
        if (!across[size_t(j)]) continue;
        double t = 0.0, u = 0.0;
        if (!GetCrossParams(t, u, line, joints.lengthened[size_t(j)])) continue;
        if (t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0) cuts.push_back(t);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    std::vector<Coord> q{line.c1};
    for (double t : cuts) q.push_back(line.c1 + line.GetVector() * t);
    q.push_back(line.c2);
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
    out->outline.reserve(out->outline.size() + points.size());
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
    auto no_joints = [this] {
        m_in_board_joint.clear();
        m_in_board_joint_pick = 0;
        return 0;
    };
    const MemberSpec* spec = g_deckset.board_spec;
    if (spec == nullptr) return no_joints();

    const double thickness = spec->height / kMillimetre;
    auto is_floor_board = [thickness](double z) { return std::fabs(z - thickness) <= kThicknessTolerance; };
    if (!ReadPlacedBoards(m_libpart_index[LibPartBoard], RunNumberOf(g_deckset_index),
                          is_floor_board, &m_in_board))
        return no_joints();
    if (m_in_board.empty()) return no_joints();

    // Every floor-board joint line of the plan across the boards; the
    // crossing test picks those of this run's boards.
    const PlanJointLines& joints = ReadPlanJointLines(kBoardJointPen);
    if (!joints.counted) return no_joints();
    static AcrossPick pick;
    pick.Pick(joints, m_in_board[0].line.GetDirection());
    // Inside an estimate's reading the list the run before left is this
    // pick still, unless the pick changed.
    if (!InPlanReadingScope() || m_in_board_joint_pick != pick.Number()) {
        m_in_board_joint = pick.Joints();
        m_in_board_joint_pick = InPlanReadingScope() ? pick.Number() : 0;
    }

    std::vector<double> pieces;
    std::vector<int> near;
    for (const Board& board : m_in_board) AppendBoardPieces(board, joints, pick.Across(), near, &pieces);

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

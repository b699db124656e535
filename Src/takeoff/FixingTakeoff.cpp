// The fixings (screws, anchors, clips) are not placed in the plan: they are
// counted from the geometry the passes of each run read back, into the
// twelve counters of the main object, and turned into products once after
// every run: less the fixings that come with the boards booked, with an
// allowance, in whole tens of pieces or in packs.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "geometry/Intersection.h"
#include "layout/EndFlags.h"
#include "takeoff/NearSegments.h"
#include "takeoff/PlacedMembers.h"

namespace {

constexpr int kFixingItem = 500;
// The fixing kinds of product line 1 ...
constexpr int kJoistEndScrew = 10;
constexpr int kBoardAnchor = 20;
constexpr int kEdgeAnchor = 30;
constexpr int kFasciaScrew = 40;
constexpr int kFasciaEndClip = 50;
// ... and of product line 2.
constexpr int kBoardScrew = 10;      // with metal joists, by the piece
constexpr int kBoardScrewPack = 20;  // with wooden joists and on the fascia, in packs
constexpr int kTouchUpPaint = 30;

// A joint line reaches 0.6 board widths past the board line it is tested
// against; for the edge test it is lengthened 0.05 m at both ends.
constexpr double kJointReachWidths = 0.6;
constexpr double kJointEdgeReach = 0.05;
// Far wider than any rounding of plan coordinates.
constexpr double kNearMargin = 1e-6;
// Wider than the reach of the on-segment test beyond a segment's box.
constexpr double kOnJoistReach = 0.002;
// Longer items of a sorted index are visited by every query.
constexpr double kShortOnAxis = 1.0;
// Fascia lines: line 2 takes one screw every 0.6 m and one more; line 1 one
// every 0.7 m and two more, on lines of 0.02 m and longer; boards along an
// arc one every 0.4 m and two more.
constexpr double kLine2FasciaPitch = 0.6;
constexpr double kLine1FasciaPitch = 0.7;
constexpr double kShortestFascia = 0.02;
constexpr double kArcFasciaPitch = 0.4;
// A fascia board along an arc has more than four outline points.
constexpr size_t kStraightPanelPoints = 4;
// Screws per crossing on line 2, per wooden pillar, per fascia joint.
constexpr int kLine2ScrewsPerCrossing = 2;
constexpr int kScrewsPerWoodenPillar = 4;
constexpr int kScrewsPerFasciaJoint = 2;
// The paint of line 2, one a run, for every colour but the third.
constexpr int kUnpaintedColor = 3;

// Allowance on the counted pieces, the pieces in whole tens, and the packs.
constexpr double kAllowance = 1.05;
constexpr int kPiecesRounding = 10;
constexpr int kScrewsPerPack = 30;

// Fixings that come with one board, by stock length.
struct IncludedFixings {
    int size;
    int per_board;
};
constexpr IncludedFixings kPerBoardLength[] = {{882, 2},  {1182, 2}, {1482, 3}, {1782, 3},
                                               {2082, 3}, {2382, 4}, {2682, 4}};
constexpr IncludedFixings kPerNominalPanel[] = {{1826, 4}, {2626, 5}, {3626, 7}};
constexpr int kSingleBoardItem = 101;
constexpr int kNominalPanelItem = 210;
constexpr int kJointPanelItem = 220;

// Both segments strictly inside: meeting at an end, overlapping or running
// parallel is no crossing.
bool Crosses(const Segment& a, const Segment& b) {
    // Segments that cross lie in both boxes; the box test spares the
    // crossing test for the many pairs far apart.
    if (BoxesApart(a.GetBox(), b.GetBox(), kNearMargin)) return false;
    double t = 0.0, u = 0.0;
    return GetCrossParams(t, u, a, b) && t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0;
}

// The same answer for a line crossed with many others: the crossings well
// inside both are proved by the line's sieve, the rest tested in full.
bool Crosses(const CrossingSieve& line_sieve, const Segment& line, const Segment& other) {
    return line_sieve.IsClearCrossing(other) || Crosses(line, other);
}

int Crossings(const Segment& line, const std::vector<Segment>& others) {
    int n = 0;
    for (const Segment& other : others) n += Crosses(line, other) ? 1 : 0;
    return n;
}

// How many of the joist's two end words hold the flag.
int EndsWith(const Joist& joist, int flag) {
    return ((joist.start_flags & flag) != 0 ? 1 : 0) + ((joist.end_flags & flag) != 0 ? 1 : 0);
}

// A floor-board joint as the crossing tests see it: lengthened past c1 or
// past c2 for the board anchors, at both ends for the edge anchors.
struct JointReach {
    Segment joint;
    Segment past_c1;
    Segment past_c2;
    Segment both_ends;
};

// Items sorted by where they start along one axis: a query finds the few
// that can overlap a segment on that axis without testing all of them. An
// item longer than kShortOnAxis on the axis is kept apart and always
// visited, so that a few long ones do not widen every query.
template <typename Item>
class AxisIndex {
public:
    AxisIndex() = default;
    // extent(item) gives the item's lowest and highest coordinate on the axis.
    template <typename Extent>
    AxisIndex(std::vector<Item> items, bool along_x, Extent extent)
        : m_items(std::move(items)), m_along_x(along_x) {
        for (size_t i = 0; i < m_items.size(); ++i) {
            const std::pair<double, double> range = extent(m_items[i], along_x);
            // One not finite on the axis cannot be sorted: every query
            // visits it too.
            if (!(range.second - range.first <= kShortOnAxis)) {
                m_long.push_back(i);
                continue;
            }
            m_starts.emplace_back(range.first, i);
            m_longest = std::max(m_longest, range.second - range.first);
        }
        std::sort(m_starts.begin(), m_starts.end());
    }

    const std::vector<Item>& All() const { return m_items; }

    // Calls visit for every item that may overlap the segment on the axis.
    template <typename Visit>
    void ForNear(const Segment& line, Visit visit) const {
        ForNear(std::min(On(line.c1), On(line.c2)), std::max(On(line.c1), On(line.c2)), kNearMargin, visit);
    }
    // The same for every item that may come within margin of the point on
    // the axis.
    template <typename Visit>
    void ForNear(const Coord& p, double margin, Visit visit) const {
        ForNear(On(p), On(p), margin, visit);
    }

private:
    double On(const Coord& p) const { return m_along_x ? p.x : p.y; }

    template <typename Visit>
    void ForNear(double from, double to, double margin, Visit visit) const {
        for (size_t i : m_long) visit(m_items[i]);
        const double lo = from - m_longest - margin;
        const double hi = to + margin;
        auto it = std::lower_bound(m_starts.begin(), m_starts.end(), std::make_pair(lo, size_t(0)));
        for (; it != m_starts.end() && it->first <= hi; ++it) visit(m_items[it->second]);
    }

    std::vector<Item> m_items;
    bool m_along_x = true;
    std::vector<std::pair<double, size_t>> m_starts;
    std::vector<size_t> m_long;
    double m_longest = 0.0;
};

std::pair<double, double> ExtentOn(std::initializer_list<Coord> points, bool along_x) {
    double lo = DBL_MAX, hi = -DBL_MAX;
    for (const Coord& p : points) {
        lo = std::min(lo, along_x ? p.x : p.y);
        hi = std::max(hi, along_x ? p.x : p.y);
    }
    return {lo, hi};
}

std::pair<double, double> JointExtent(const JointReach& j, bool along_x) {
    return ExtentOn({j.joint.c1, j.joint.c2, j.past_c1.c1, j.past_c2.c2, j.both_ends.c1, j.both_ends.c2},
                    along_x);
}

std::pair<double, double> SegmentExtent(const Segment& s, bool along_x) {
    return ExtentOn({s.c1, s.c2}, along_x);
}

// What the fixing count reads of one run.
struct FixingRun {
    int deck_line;
    int color;
    bool boards_along_y;  // board direction 0 ("縦")
    bool anchors;         // end fixing by V-anchors
    bool wooden_joists;
    double board_width;  // metres
    // The outline edges and fascia lines of the run's deck areas as laid
    // out.
    std::vector<Segment> outline_edges;
    std::vector<Segment> fascia_lines;
};

class FixingCounter {
public:
    FixingCounter(Hollvik& hollvik, const FixingRun& run) : m_h(hollvik), m_run(run) {}

    void Count() {
        // Boards along y stand side by side along x, the joints across them.
        m_joints = AxisIndex<JointReach>(JointsNearTheRun(), m_run.boards_along_y, JointExtent);
        // The joists across the boards stand one after another along them.
        std::vector<Segment> joists;
        joists.reserve(m_h.m_in_joist.size());
        for (const Joist& joist : m_h.m_in_joist) joists.push_back(joist.joist);
        m_joists = AxisIndex<Segment>(std::move(joists), !m_run.boards_along_y, SegmentExtent);
        // The outline of an arc has many short chords.
        m_edges = AxisIndex<Segment>(m_run.outline_edges, true, SegmentExtent);
        m_panel_joints = PanelJointsNearTheRun();
        const bool line1 = m_run.deck_line == DeckLine1;
        if (line1 && m_run.anchors) {
            CountBoardAnchors();
            CountJoistEndAnchors();
        }
        if (line1 && !m_run.anchors) CountJoistEndScrews();
        if (!line1) CountLine2Screws();
        if (line1) CountFasciaFixings();
        if (!line1 && m_run.color != kUnpaintedColor)
            m_h.AddTakeoff(DeckLine2, m_run.color, kFixingItem, kTouchUpPaint, 1);
    }

private:
    // The floor-board joints of the plan (of every run) that can meet this
    // run's boards or joists: the others lie farther from all of them than
    // a joint reaches.
    std::vector<JointReach> JointsNearTheRun() const {
        Box run;
        for (const Board& board : m_h.m_in_board) run.Add(board.line.c1).Add(board.line.c2);
        for (const Joist& joist : m_h.m_in_joist) run.Add(joist.joist.c1).Add(joist.joist.c2);
        const double board_reach = kJointReachWidths * m_run.board_width;
        const double reach = board_reach + kJointEdgeReach + kNearMargin;
        // Every run of an estimate gets the same joints, those of the plan:
        // indexed once, under the number of the floor-board pass's pick.
        static NearSegments plan_joints;
        static std::vector<int> near_indices;
        const long pick = InPlanReadingScope() ? m_h.m_in_board_joint_pick : 0;
        plan_joints.Find(m_h.m_in_board_joint, pick, run, reach, &near_indices);
        std::vector<JointReach> near;
        near.reserve(near_indices.size());
        for (int i : near_indices) {
            const Segment& joint = m_h.m_in_board_joint[size_t(i)];
            const Coord d = joint.GetDirection();
            near.push_back({joint, Segment(joint.c1 - d * board_reach, joint.c2),
                            Segment(joint.c1, joint.c2 + d * board_reach),
                            Segment(joint.c1 - d * kJointEdgeReach, joint.c2 + d * kJointEdgeReach)});
        }
        return near;
    }

    // The fascia joints of the plan (of every run) that touch the box of
    // this run's fascia lines; no other can cross one of them.
    std::vector<Segment> PanelJointsNearTheRun() const {
        Box run;
        for (const Segment& p : m_run.fascia_lines) run.Add(p.c1).Add(p.c2);
        std::vector<Segment> near;
        for (const Segment& joint : m_h.m_in_panel_joint) {
            if (!BoxesApart(joint.GetBox(), run, kNearMargin)) near.push_back(joint);
        }
        return near;
    }

    // Block 1: every board but the last is anchored where it crosses a joist
    // and beside every floor-board joint it meets, which reaches 0.6 board
    // widths past one end.
    void CountBoardAnchors() {
        for (size_t i = 0; i + 1 < m_h.m_in_board.size(); ++i) {
            const Segment& line = m_h.m_in_board[i].line;
            const CrossingSieve sieve(line);
            m_h.m_fix20_need += JoistCrossings(sieve, line);
            // The first board reaches the joint from the other side.
            const bool past_c1 = (i == 0) == m_run.boards_along_y;
            m_joints.ForNear(line, [&](const JointReach& joint) {
                m_h.m_fix20_need += Crosses(sieve, line, past_c1 ? joint.past_c1 : joint.past_c2) ? 1 : 0;
            });
        }
    }

    // Block 2: a joist between building lines takes screws at both ends;
    // any other joist an end anchor at each outline end and one where a
    // floor-board joint over it, lengthened at both ends, meets the outline.
    void CountJoistEndAnchors() {
        std::vector<Segment> anchored, pointlike;
        for (const Joist& joist : m_h.m_in_joist) {
            if (EndsWith(joist, EndFlagBuilding) == 2) {
                m_h.m_fix10_line1 += 2 + 2 * EndsWith(joist, EndFlagUnderJoint);
                continue;
            }
            m_h.m_fix30_need += EndsWith(joist, EndFlagOutline);
            // One without length lies under every point: it is tried for
            // every joint.
            (joist.joist.c1 == joist.joist.c2 ? pointlike : anchored).push_back(joist.joist);
        }
        // Joint by joint, the anchored joists its centre lies on, found by
        // where they stand along the boards: the count is the same in any
        // order.
        const AxisIndex<Segment> joists(std::move(anchored), !m_run.boards_along_y, SegmentExtent);
        for (const JointReach& joint : m_joints.All()) {
            const Segment& reaching = joint.both_ends;
            const Coord centre = reaching.GetCenter();
            auto count_edge_anchors = [&](const Segment& joist) {
                if (!IsPointOnSegment(centre, joist.c1, joist.c2)) return;
                m_edges.ForNear(reaching, [&](const Segment& edge) {
                    m_h.m_fix30_need += Crosses(reaching, edge) ? 1 : 0;
                });
            };
            for (const Segment& joist : pointlike) count_edge_anchors(joist);
            if (std::isfinite(centre.x) && std::isfinite(centre.y)) {
                joists.ForNear(centre, kOnJoistReach, count_edge_anchors);
            } else {
                for (const Segment& joist : joists.All()) count_edge_anchors(joist);
            }
        }
    }

    // Block 3: with screws, one at each joist end on a building or fascia
    // line and one more at each end under a board joint.
    void CountJoistEndScrews() {
        for (const Joist& joist : m_h.m_in_joist) {
            m_h.m_fix10_line1 +=
                EndsWith(joist, EndFlagBuilding | EndFlagFascia) + EndsWith(joist, EndFlagUnderJoint);
        }
    }

    // Block 4: two screws at every crossing of a board with a joist or a
    // joint, the fascia lines by their length and joints, four a wooden
    // pillar.
    void CountLine2Screws() {
        int n = 0;
        for (const Board& board : m_h.m_in_board) {
            const CrossingSieve sieve(board.line);
            n += kLine2ScrewsPerCrossing * JoistCrossings(sieve, board.line);
            m_joints.ForNear(board.line, [&](const JointReach& joint) {
                n += Crosses(sieve, board.line, joint.joint) ? kLine2ScrewsPerCrossing : 0;
            });
        }
        if (m_run.wooden_joists) {
            m_h.m_fix20_line2 += n;
        } else {
            m_h.m_fix10_line2 += n;
        }
        for (const Segment& p : m_run.fascia_lines) {
            m_h.m_fix20_line2 += p.GetLength() / kLine2FasciaPitch + 1;
            m_h.m_fix20_line2 += kScrewsPerFasciaJoint * Crossings(p, m_panel_joints);
        }
        if (m_run.wooden_joists)
            m_h.m_fix20_line2 += kScrewsPerWoodenPillar * static_cast<double>(m_h.m_in_pillar.size());
    }

    // Block 5: fascia screws on the lines across the boards, end clips
    // where a line along the boards meets a fascia joint and at every joist
    // end on a fascia line, screws on the boards along arcs.
    void CountFasciaFixings() {
        for (const Segment& p : m_run.fascia_lines) {
            const double length = p.GetLength();
            if (length < kShortestFascia || !Across(p)) continue;
            m_h.m_fix40_need += static_cast<int>(std::trunc(length / kLine1FasciaPitch + 2));
            m_h.m_fix40_need += kScrewsPerFasciaJoint * Crossings(p, m_panel_joints);
        }
        for (const Segment& p : m_run.fascia_lines) {
            if (Along(p)) m_h.m_fix50_need += Crossings(p, m_panel_joints);
        }
        for (const Joist& joist : m_h.m_in_joist) m_h.m_fix50_need += EndsWith(joist, EndFlagFascia);
        for (const Board& panel : m_h.m_in_panel) {
            const std::vector<Coord>& pts = panel.outline;
            if (pts.size() <= kStraightPanelPoints) continue;
            double front = 0.0;
            for (size_t k = 0; k < pts.size() / 2; ++k) front += (pts[k + 1] - pts[k]).GetLength();
            m_h.m_fix40_count += static_cast<int>(std::trunc(front / kArcFasciaPitch + 2));
        }
    }

    int JoistCrossings(const CrossingSieve& sieve, const Segment& line) const {
        int n = 0;
        m_joists.ForNear(line, [&](const Segment& joist) { n += Crosses(sieve, line, joist) ? 1 : 0; });
        return n;
    }

    // A fascia line across the boards (not vertical when they run along y),
    // and one along them.
    bool Across(const Segment& p) const { return m_run.boards_along_y ? !p.IsVertical() : !p.IsHorizontal(); }
    bool Along(const Segment& p) const { return m_run.boards_along_y ? p.IsVertical() : p.IsHorizontal(); }

    Hollvik& m_h;
    const FixingRun& m_run;
    AxisIndex<JointReach> m_joints;
    AxisIndex<Segment> m_joists;
    AxisIndex<Segment> m_edges;
    std::vector<Segment> m_panel_joints;
};

FixingRun CurrentRun(const std::vector<DeckArea>& decks) {
    const DeckSet& set = g_deckset;
    FixingRun run;
    run.deck_line = set.deck_line;
    run.color = set.color;
    run.boards_along_y = set.board_direction == BoardVertical;
    run.anchors = set.end_fixing == EndFixingAnchor;
    run.wooden_joists = set.joist_type == JoistWood;
    run.board_width = set.board_spec != nullptr ? set.board_spec->width / kMillimetre : 0.0;
    for (const DeckArea& deck : decks) {
        // The boards, joists and joint lines stand on the edges as the
        // layout moved them; a deck area not laid out keeps its drawn ones.
        const bool laid = !deck.m_laid_shape_points.empty();
        const std::vector<Coord>& outline = laid ? deck.m_laid_shape_points : deck.m_shape_points;
        for (size_t e = 0; e < outline.size(); ++e)
            run.outline_edges.emplace_back(outline[e], outline[(e + 1) % outline.size()]);
        const std::vector<Segment>& fascia = laid ? deck.m_laid_panel_lines : deck.m_panel_lines;
        run.fascia_lines.insert(run.fascia_lines.end(), fascia.begin(), fascia.end());
    }
    return run;
}

// Needed less included, when more are needed than come with the boards.
void BookShortfall(Hollvik& hollvik, int kind, int need, int included) {
    if (need - included > 0) hollvik.AddTakeoff(DeckLine1, 0, kFixingItem, kind, need - included);
}

// Pieces with the allowance (kept in the counter), in whole tens.
int PiecesInTens(double& counted) {
    counted *= kAllowance;
    const int pieces = static_cast<int>(std::trunc(counted));
    return (pieces / kPiecesRounding + (pieces % kPiecesRounding > 0 ? 1 : 0)) * kPiecesRounding;
}

}  // namespace

int Hollvik::EstimateFixings() {
    FixingCounter(*this, CurrentRun(m_decks)).Count();
    return 0;
}

int Hollvik::EstimateFixingPacks() {
    // The boards of every colour the runs used bring their fixings.
    std::set<int> colors;
    for (const DeckSet& run : g_deckset_history) colors.insert(run.color);
    if (colors.empty()) colors.insert(g_deckset.color);
    auto included = [&](int item, const IncludedFixings* table, size_t rows) {
        int sum = 0;
        for (int color : colors) {
            for (size_t r = 0; r < rows; ++r) {
                TakeoffRow row;
                GetTakeoff(DeckLine1, color, item, table[r].size, &row);
                sum += row.qty * table[r].per_board;
            }
        }
        return sum;
    };
    constexpr size_t kBoardRows = sizeof kPerBoardLength / sizeof kPerBoardLength[0];
    constexpr size_t kPanelRows = sizeof kPerNominalPanel / sizeof kPerNominalPanel[0];

    if (m_fix20_need > 0) {
        m_fix20_incl += included(kSingleBoardItem, kPerBoardLength, kBoardRows);
        BookShortfall(*this, kBoardAnchor, m_fix20_need, m_fix20_incl);
    }
    if (m_fix30_need > 0) {
        m_fix30_incl += included(kJointPanelItem, kPerBoardLength, kBoardRows);
        BookShortfall(*this, kEdgeAnchor, m_fix30_need, m_fix30_incl);
    }
    if (m_fix10_line1 > 0) AddTakeoff(DeckLine1, 0, kFixingItem, kJoistEndScrew, PiecesInTens(m_fix10_line1));
    if (m_fix10_line2 > 0) AddTakeoff(DeckLine2, 0, kFixingItem, kBoardScrew, PiecesInTens(m_fix10_line2));
    if (m_fix20_line2 > 0) {
        m_fix20_line2 *= kAllowance;
        const int pieces = static_cast<int>(std::trunc(m_fix20_line2));
        AddTakeoff(DeckLine2, 0, kFixingItem, kBoardScrewPack,
                   pieces / kScrewsPerPack + (pieces % kScrewsPerPack > 0 ? 1 : 0));
    }
    if (m_fix40_need > 0) {
        m_fix40_incl += included(kNominalPanelItem, kPerNominalPanel, kPanelRows);
        BookShortfall(*this, kFasciaScrew, m_fix40_need, m_fix40_incl);
    }
    if (m_fix50_need > 0) {
        m_fix50_incl += included(kJointPanelItem, kPerBoardLength, kBoardRows);
        BookShortfall(*this, kFasciaEndClip, m_fix50_need, m_fix50_incl);
    }
    if (m_fix40_count > 0) AddTakeoff(DeckLine1, 0, kFixingItem, kFasciaScrew, m_fix40_count);
    return 0;
}

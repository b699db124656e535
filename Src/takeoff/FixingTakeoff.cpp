// The fixings (screws, anchors, clips) are not placed in the plan: they are
// counted from the geometry the passes of each run read back, into the
// twelve counters of the main object, and turned into products once after
// every run: less the fixings that come with the boards booked, with an
// allowance, in whole tens of pieces or in packs.
#include <cmath>
#include <set>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "layout/EndFlags.h"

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
    double t = 0.0, u = 0.0;
    return GetCrossParams(t, u, a, b) && t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0;
}

int Crossings(const Segment& line, const std::vector<Segment>& others) {
    int n = 0;
    for (const Segment& other : others) n += Crosses(line, other) ? 1 : 0;
    return n;
}

int Crossings(const Segment& line, const std::vector<Joist>& joists) {
    int n = 0;
    for (const Joist& joist : joists) n += Crosses(line, joist.joist) ? 1 : 0;
    return n;
}

// How many of the joist's two end words hold the flag.
int EndsWith(const Joist& joist, int flag) {
    return ((joist.start_flags & flag) != 0 ? 1 : 0) + ((joist.end_flags & flag) != 0 ? 1 : 0);
}

// What the fixing count reads of one run.
struct FixingRun {
    int deck_line;
    int color;
    bool boards_along_y;  // board direction 0 ("縦")
    bool anchors;          // end fixing by V-anchors
    bool wooden_joists;
    double board_width;    // metres
    // The outlines and fascia lines of the run's deck areas as laid out.
    std::vector<std::vector<Coord>> outlines;
    std::vector<Segment> fascia_lines;
};

class FixingCounter {
public:
    FixingCounter(Hollvik& hollvik, const FixingRun& run) : m_h(hollvik), m_run(run) {}

    void Count() {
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
    // Block 1: every board but the last is anchored where it crosses a joist
    // and beside every floor-board joint it meets.
    void CountBoardAnchors() {
        const double reach = kJointReachWidths * m_run.board_width;
        for (size_t i = 0; i + 1 < m_h.m_in_board.size(); ++i) {
            const Segment& line = m_h.m_in_board[i].line;
            m_h.m_fix20_need += Crossings(line, m_h.m_in_joist);
            // The first board reaches the joint from the other side.
            const bool at_c1 = (i == 0) == m_run.boards_along_y;
            for (const Segment& joint : m_h.m_in_board_joint) {
                const Coord d = joint.GetDirection();
                Segment reaching = joint;
                if (at_c1) {
                    reaching.c1 = joint.c1 - d * reach;
                } else {
                    reaching.c2 = joint.c2 + d * reach;
                }
                m_h.m_fix20_need += Crosses(line, reaching) ? 1 : 0;
            }
        }
    }

    // Block 2: a joist between building lines takes screws at both ends;
    // any other joist an end anchor at each outline end and one where a
    // floor-board joint over it meets the outline.
    void CountJoistEndAnchors() {
        for (const Joist& joist : m_h.m_in_joist) {
            if (EndsWith(joist, EndFlagBuilding) == 2) {
                m_h.m_fix10_line1 += 2 + 2 * EndsWith(joist, EndFlagUnderJoint);
                continue;
            }
            m_h.m_fix30_need += EndsWith(joist, EndFlagOutline);
            for (const Segment& joint : m_h.m_in_board_joint) {
                const Coord d = joint.GetDirection();
                const Segment reaching(joint.c1 - d * kJointEdgeReach, joint.c2 + d * kJointEdgeReach);
                if (!IsPointOnSegment(reaching.GetCenter(), joist.joist.c1, joist.joist.c2)) continue;
                for (const std::vector<Coord>& outline : m_run.outlines) {
                    for (size_t e = 0; e < outline.size(); ++e) {
                        const Segment edge(outline[e], outline[(e + 1) % outline.size()]);
                        m_h.m_fix30_need += Crosses(reaching, edge) ? 1 : 0;
                    }
                }
            }
        }
    }

    // Block 3: with screws, one at each joist end on a building or fascia
    // line and one more at each end under a board joint.
    void CountJoistEndScrews() {
        for (const Joist& joist : m_h.m_in_joist) {
            m_h.m_fix10_line1 += EndsWith(joist, EndFlagBuilding | EndFlagFascia) + EndsWith(joist, EndFlagUnderJoint);
        }
    }

    // Block 4: two screws at every crossing of a board with a joist or a
    // joint, the fascia lines by their length and joints, four a wooden
    // pillar.
    void CountLine2Screws() {
        int n = 0;
        for (const Board& board : m_h.m_in_board) {
            n += kLine2ScrewsPerCrossing * Crossings(board.line, m_h.m_in_joist);
            n += kLine2ScrewsPerCrossing * Crossings(board.line, m_h.m_in_board_joint);
        }
        if (m_run.wooden_joists) {
            m_h.m_fix20_line2 += n;
        } else {
            m_h.m_fix10_line2 += n;
        }
        for (const Segment& p : m_run.fascia_lines) {
            m_h.m_fix20_line2 += p.GetLength() / kLine2FasciaPitch + 1;
            m_h.m_fix20_line2 += kScrewsPerFasciaJoint * Crossings(p, m_h.m_in_panel_joint);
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
            m_h.m_fix40_need += kScrewsPerFasciaJoint * Crossings(p, m_h.m_in_panel_joint);
        }
        for (const Segment& p : m_run.fascia_lines) {
            if (Along(p)) m_h.m_fix50_need += Crossings(p, m_h.m_in_panel_joint);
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

    // A fascia line across the boards (not vertical when they run along y),
    // and one along them.
    bool Across(const Segment& p) const { return m_run.boards_along_y ? !p.IsVertical() : !p.IsHorizontal(); }
    bool Along(const Segment& p) const { return m_run.boards_along_y ? p.IsVertical() : p.IsHorizontal(); }

    Hollvik& m_h;
    const FixingRun& m_run;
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
        run.outlines.push_back(laid ? deck.m_laid_shape_points : deck.m_shape_points);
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

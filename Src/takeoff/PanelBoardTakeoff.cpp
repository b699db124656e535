// The fascia (panel) boards of one estimation run. Product line 1 lays each
// straight fascia board out in nominal lengths or cuts it at its joints,
// and buys the boards along arcs by their front length; product line 2 cuts
// the fascia boards into the board cutter the floor boards of the run
// filled, and books every board of the run from it.
#include <algorithm>
#include <cmath>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "platform/PlanScan.h"
#include "takeoff/PlacedBoards.h"
#include "takeoff/StockCutter.h"

namespace {

// Board objects this thick or more are fascia boards.
constexpr double kPanelMinThickness = 0.1;
// A fascia board along an arc has more outline points than a straight one.
constexpr size_t kArcPanelPoints = 5;

// Nominal layout: a rest above kNominalRest gets boards; the limits of
// the rest that choose them lie just above one length or the sum of two.
constexpr double kNominalRest = 1.8261;
constexpr double kLong = 3.626, kMiddle = 2.626, kShort = 1.826;
constexpr double kAboveLongLong = 6.2521;      // 3.626 + 2.626
constexpr double kAboveLongShort = 5.4521;     // 3.626 + 1.826
constexpr double kAboveMiddleMiddle = 5.2521;  // 2.626 + 2.626
constexpr double kAboveMiddleShort = 4.4521;   // 2.626 + 1.826
constexpr double kAboveLong = 3.6261;
constexpr double kAboveMiddle = 2.6261;

constexpr CutterSpec kNominalCutter = {210, 3, {1.826, 2.626, 3.626}, {1826, 2626, 3626}};
constexpr CutterSpec kJointCutter = Line1Cutter(220);
constexpr CutterSpec kArcCutter = {230, 3, {2.0, 3.0, 4.0}, {2000, 3000, 4000}};

constexpr int kFixingItem = 500;
constexpr int kJointFixing = 60;
// Every joint between two boards takes two joint fixings.
constexpr int kFixingsPerJoint = 2;

// Line-2 boards come singly and in groups: per stock slot the group item
// and the boards in a group.
constexpr PackSpec kLine2Groups[] = {{106, 6, 1800}, {104, 4, 3000}, {103, 3, 3600}};

// Where the panel joints cross the edge, as distances along it. Only a
// joint within the edge cuts it: the joint of a neighbouring panel that
// meets this edge's extension is no cut of this one.
// Segments that cross inside both lie in both boxes: the grid finds every
// joint that can cut the edge.
void AppendJointPositions(const Segment& edge, const PlanJointLines& joints, std::vector<int>& near,
                          std::vector<double>* positions) {
    const double length = edge.GetLength();
    joints.grid.Query(edge.GetBox(), &near);
    for (int j : near) {
        double t = 0.0, u = 0.0;
        if (GetCrossParams(t, u, edge, joints.lengthened[size_t(j)]) && t > 0.0 && t < 1.0 && u > 0.0 && u < 1.0)
            positions->push_back(length * t);
    }
}

// Boards of the nominal lengths along the edge; the last may be longer
// than the rest it covers.
void AppendNominalPositions(double length, std::vector<double>* positions) {
    double acc = 0.0;
    double rest = length;
    auto add = [&](double board) {
        acc += board;
        positions->push_back(acc);
        rest = length - acc;
    };
    while (rest > kNominalRest) {
        while (rest > kAboveLongLong) add(kLong);
        if (rest > kAboveLongShort && rest <= kAboveLongLong) {
            add(kLong);
            add(kMiddle);
        }
        if (rest > kAboveMiddleMiddle && rest <= kAboveLongShort) {
            add(kLong);
            add(kShort);
        }
        if (rest > kAboveMiddleShort && rest <= kAboveMiddleMiddle) {
            add(kMiddle);
            add(kMiddle);
        }
        if (rest > kAboveLong && rest <= kAboveMiddleShort) {
            add(kMiddle);
            add(kShort);
        }
        if (rest > kAboveMiddle && rest <= kAboveLong) add(kLong);
        if (rest > kNominalRest && rest <= kAboveMiddle) add(kMiddle);
    }
}

// The front run of a board along an arc: the first half of its outline.
double FrontLength(const std::vector<Coord>& outline) {
    double total = 0.0;
    for (size_t i = 0; i < outline.size() / 2; ++i) total += (outline[i + 1] - outline[i]).GetLength();
    return total;
}

}  // namespace

int Hollvik::EstimatePanelBoards() {
    m_in_panel.clear();
    m_in_panel_joint.clear();
    auto is_panel = [](double z) { return z >= kPanelMinThickness; };
    if (!ReadPlacedBoards(m_libpart_index[LibPartBoard], g_deckset_index, is_panel, &m_in_panel)) return 0;
    // A run without floor boards books nothing, not even its line-2 stock.
    if (m_in_board.empty()) return 0;

    const PlanJointLines& joints = ReadPlanJointLines(kPanelJointPen);
    if (!joints.counted) return 0;
    m_in_panel_joint = joints.lengthened;
    std::vector<int> near;

    if (g_deckset.deck_line != DeckLine1) {
        std::vector<double> pieces;
        for (const Board& panel : m_in_panel) pieces.push_back(panel.line.GetLength());
        CutLine2Pieces(pieces, g_board_stock);
        BookPacks(*this, g_board_stock, kLine2Groups, kSingleBoardItem, g_deckset.deck_line, g_deckset.color);
        return 0;
    }

    Stock nominal, joint_cut, arc;
    PrepareCutter(nominal, kNominalCutter);
    PrepareCutter(joint_cut, kJointCutter);
    PrepareCutter(arc, kArcCutter);
    int arc_panels = 0;
    const bool boards_vertical = g_deckset.board_direction == BoardVertical;

    for (const Board& panel : m_in_panel) {
        if (panel.outline.size() >= kArcPanelPoints) {
            double total = FrontLength(panel.outline);
            if (total > 0.0) {
                arc.Cut(total);
                ++arc_panels;
            }
            continue;
        }

        const Segment edge(panel.outline[0], panel.outline[1]);
        const double length = edge.GetLength();
        if (!std::isfinite(length)) continue;
        std::vector<double> positions{0.0};
        const bool vertical = panel.line.IsVertical();
        const bool horizontal = !vertical && panel.line.IsHorizontal();
        if (vertical || horizontal) {
            // Along the floor boards it is cut at its joints; across them
            // it is laid in nominal lengths.
            bool along = vertical == boards_vertical;
            if (along) {
                AppendJointPositions(edge, joints, near, &positions);
            } else {
                AppendNominalPositions(length, &positions);
            }
            std::sort(positions.begin(), positions.end());
            if (positions.back() < length) positions.push_back(length);
            Stock& cutter = along ? joint_cut : nominal;
            for (size_t i = 1; i < positions.size(); ++i) cutter.Cut(positions[i] - positions[i - 1]);
        } else {
            AppendJointPositions(edge, joints, near, &positions);
            positions.push_back(length);
            std::sort(positions.begin(), positions.end());
            for (size_t i = 1; i < positions.size(); ++i) nominal.Cut(positions[i] - positions[i - 1]);
        }
    }

    BookCutter(*this, nominal, kNominalCutter);
    BookCutter(*this, joint_cut, kJointCutter);
    BookCutter(*this, arc, kArcCutter);
    AddTakeoff(g_deckset.deck_line, g_deckset.color, kFixingItem, kJointFixing,
               kFixingsPerJoint * nominal.GetReused());
    AddTakeoff(g_deckset.deck_line, g_deckset.color, kFixingItem, kJointFixing,
               kFixingsPerJoint * arc_panels);
    return 0;
}

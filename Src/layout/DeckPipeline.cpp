// The per-deck layout: the seven stages in order on one deck area.
#include "Hollvik/Hollvik.h"

namespace {

using Stage = int (Hollvik::*)(DeckArea&);

// Order matters: LayoutBoards and GenerateJoist both read m_offset_points, which LayoutDeck
// empties first, so an earlier stage has to refill it.
constexpr Stage kLayoutStages[] = {
    &Hollvik::AdjustPanels,  &Hollvik::OffsetOutline, &Hollvik::CollectSlantEdges, &Hollvik::LayoutBoards,
    &Hollvik::GeneratePanel, &Hollvik::GenerateJoist, &Hollvik::GeneratePillar,
};

void ClearJoists(std::vector<Joist>& joists) {
    for (Joist& joist : joists) joist.pillars.clear();
    joists.clear();
}

void ClearBoards(std::vector<Board>& boards) {
    for (Board& board : boards) board.outline.clear();
    boards.clear();
}

}  // namespace

int Hollvik::LayoutDeck(DeckArea& deck) {
    // Each deck starts from empty layout output.
    m_offset_points.clear();
    for (JoistLine& row : m_out_joist_lines) {
        ClearJoists(row.pieces);
    }
    m_out_joist_lines.clear();
    m_out_pillar_ex.clear();
    // These are positions in m_out_joist_lines, so both lists must be emptied together or old
    // indices would point at the new deck's rows.
    m_out_board_joint_index.clear();
    ClearJoists(m_out_oblique_joist);
    ClearJoists(m_out_outline_joist);
    ClearJoists(m_out_open_joist);
    ClearBoards(m_out_board);
    ClearBoards(m_out_panel);

    for (Stage stage : kLayoutStages) {
        int result = (this->*stage)(deck);
        // A nonzero result, such as -1 from LayoutBoards when the pitch is not positive, skips the
        // later stages; output already stored stays until the next call.
        if (result != 0) return result;
    }
    return 0;
}

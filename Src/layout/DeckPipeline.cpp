// The per-deck layout: the seven stages in order on one deck area.
#include <optional>

#include "Hollvik/Hollvik.h"
#include "layout/EndFlagIndex.h"

namespace {

using Stage = int (Hollvik::*)(DeckArea&);

struct LayoutStage {
    Stage run;
    // Lays members out and asks for their end flags; it leaves the deck as it is.
    bool asks_end_flags;
};

constexpr LayoutStage kLayoutStages[] = {
    {&Hollvik::AdjustPanels, false},  {&Hollvik::OffsetOutline, false}, {&Hollvik::CollectSlantEdges, false},
    {&Hollvik::LayoutBoards, true},   {&Hollvik::GeneratePanel, true},  {&Hollvik::GenerateJoist, true},
    {&Hollvik::GeneratePillar, false},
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
    m_out_board_joint_index.clear();
    ClearJoists(m_out_oblique_joist);
    ClearJoists(m_out_outline_joist);
    ClearJoists(m_out_open_joist);
    ClearBoards(m_out_board);
    ClearBoards(m_out_panel);

    // The stages that ask for end flags, one after the other, share one
    // index of the deck, made once it is final.
    std::optional<EndFlagIndex> end_flags;
    for (const LayoutStage& stage : kLayoutStages) {
        if (stage.asks_end_flags && !end_flags) end_flags.emplace(deck);
        if (!stage.asks_end_flags) end_flags.reset();
        int result = (this->*stage.run)(deck);
        if (result != 0) return result;
    }
    return 0;
}

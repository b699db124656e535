// The fascia boards after the stages that run before them in the deck
// pipeline (panel matching, outline offset, slanted edges, floor boards):
// they lie inside the deck along its edges and overlap neither each other
// nor any floor board. Boards count as joined within a millimetre, so that
// is the margin here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PanelTestSupport.h"

namespace {

using panels_test::DeckBuilder;
using panels_test::ExpectNoOverlap;
using panels_test::IsDeepInside;
using panels_test::SampleBoard;

constexpr double kPi = 3.14159265358979323846;
constexpr double kJoinMargin = 0.001;

struct PipelineCase {
    const char* name;
    DeckArea deck;
    bool line2;  // product line 2 takes no arcs
};

std::vector<PipelineCase> MakeCases() {
    return {
        {"rectangle", DeckBuilder({0, 0}).LineTo({3, 0}).LineTo({3, 2}).LineTo({0, 2}).LineTo({0, 0}).Build(),
         true},
        {"L against a building",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .LineTo({4, 1})
             .LineTo({2, 1})
             .LineTo({2, 3})
             .LineTo({0, 3})
             .LineTo({0, 0}, false)
             .BuildingLine(Segment({0, 3}, {0, 0}))
             .Build(),
         true},
        {"opening",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .LineTo({4, 3})
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Opening({{1.2, 1}, {1.2, 2}, {2.4, 2}, {2.4, 1}}, true)
             .Build(),
         true},
        {"quarter arc",
         DeckBuilder({0, 2.5})
             .LineTo({0, 0})
             .ArcTo({1.5, 1.5}, kPi / 2)
             .LineTo({1.5, 2.5})
             .LineTo({0, 2.5})
             .Build(),
         false},
        {"quarter arc, drawn from the arc's start",
         DeckBuilder({0, 0})
             .ArcTo({1.5, 1.5}, kPi / 2)
             .LineTo({1.5, 2.5})
             .LineTo({0, 2.5})
             .LineTo({0, 0})
             .Build(),
         false},
        // A radius that leaves no fractional board above the chord side.
        {"half circle", DeckBuilder({-1.223, 0}).LineTo({1.223, 0}).ArcTo({-1.223, 0}, kPi).Build(), false},
        // With boards from the top, the chord side cuts a board and moves,
        // and the arc on both of its sides with it.
        {"half circle moved onto the grid", DeckBuilder({-1, 0}).LineTo({1, 0}).ArcTo({-1, 0}, kPi).Build(),
         false},
        {"half circle moved onto the grid, drawn from the arc's start",
         DeckBuilder({1, 0}).ArcTo({-1, 0}, kPi).LineTo({1, 0}).Build(), false},
        {"slanted bulge",
         DeckBuilder({0, 0}).LineTo({2, 0}).ArcTo({2, 1.2}, kPi / 3).LineTo({0, 1.2}).LineTo({0, 0}).Build(),
         false},
        {"slanted bulge, drawn from the arc's end",
         DeckBuilder({2, 1.2})
             .LineTo({0, 1.2})
             .LineTo({0, 0})
             .LineTo({2, 0})
             .ArcTo({2, 1.2}, kPi / 3)
             .Build(),
         false},
    };
}

class PanelPipelineTest : public panels_test::DeckSettingsTest {};

TEST_F(PanelPipelineTest, FasciaBoardsFitTheDeckAndTheFloorBoards) {
    for (const PipelineCase& c : MakeCases()) {
        for (int deck_line = 1; deck_line <= (c.line2 ? 2 : 1); ++deck_line) {
            for (int direction = 0; direction <= 1; ++direction) {
                SCOPED_TRACE(std::string(c.name) + ", line " + std::to_string(deck_line) + ", direction " +
                             std::to_string(direction));
                UseSettings(deck_line, direction);
                DeckArea deck = c.deck;
                Hollvik hollvik;
                ASSERT_EQ(hollvik.AdjustPanels(deck), 0);
                ASSERT_EQ(hollvik.OffsetOutline(deck), 0);
                ASSERT_EQ(hollvik.CollectSlantEdges(deck), 0);
                ASSERT_EQ(hollvik.LayoutBoards(deck), 0);
                ASSERT_EQ(hollvik.GeneratePanel(deck), 0);

                const std::vector<Board>& panels = hollvik.m_out_panel;
                ASSERT_FALSE(panels.empty());
                ExpectNoOverlap(panels, kJoinMargin);
                for (std::size_t k = 0; k < panels.size(); ++k) {
                    for (const Coord& p : SampleBoard(panels[k].outline)) {
                        const bool in_deck = IsDeepInside(deck.m_shape_points, p, 0.0) &&
                                             !IsDeepInside(deck.m_open_points, p, 0.0);
                        const bool in_opening = IsDeepInside(deck.m_open_points, p, 0.0);
                        EXPECT_TRUE(in_deck || in_opening) << "fascia board " << k << " leaves the deck";
                        for (const Board& floor : hollvik.m_out_board) {
                            if (IsDeepInside(floor.outline, p, kJoinMargin)) {
                                ADD_FAILURE() << "fascia board " << k << " overlaps a floor board at (" << p.x
                                              << ", " << p.y << ")";
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

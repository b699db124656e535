// The board joint the row walk cannot place: rows that each stay within the
// longest board run from the top, while the deck's far side lies beyond it.
// The boards are then joined over the row before the last.
#include <string>

#include "JoistTestSupport.h"

namespace {

struct LastJointCase {
    const char* name;
    int line;
    int board_direction;
    double extent;               // across the rows
    std::vector<double> depths;  // each row in from the top (right) side
    std::vector<int> joints;
};

class LastBoardJointTest : public JoistLayoutTest, public ::testing::WithParamInterface<LastJointCase> {};

TEST_P(LastBoardJointTest, FarSideBeyondTheLongestRunJoinsOverTheRowBeforeTheLast) {
    const LastJointCase& c = GetParam();
    UseSettings(c.line, c.board_direction);
    const bool along_x = c.board_direction == BoardVertical;
    DeckArea deck = along_x ? MakeDeck({{0, 0}, {4, 0}, {4, c.extent}, {0, c.extent}})
                            : MakeDeck({{0, 0}, {c.extent, 0}, {c.extent, 4}, {0, 4}});
    LayOutJoists(deck);

    const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
    ASSERT_EQ(c.depths.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        const double q = along_x ? rows[k].row_line.c1.y : rows[k].row_line.c1.x;
        EXPECT_NEAR(c.extent - c.depths[k], q, 1e-9) << "row " << k;
    }
    EXPECT_EQ(c.joints, Layout().m_out_board_joint_index);
}

INSTANTIATE_TEST_SUITE_P(
    Extents, LastBoardJointTest,
    ::testing::Values(
        // Line 1: the last row at 2.55 m stays within 2.682 m, the far side
        // at 2.7 m does not.
        LastJointCase{"Line1", 1, BoardVertical, 2.7, {0.15, 0.95, 1.75, 2.55}, {2}},
        LastJointCase{"Line1RowsAlongY", 1, BoardHorizontal, 2.7, {0.15, 0.95, 1.75, 2.55}, {2}},
        // Line 2: the last row at 3.55 m within 3.6 m, the far side at 3.7 m.
        LastJointCase{"Line2", 2, BoardVertical, 3.7, {0.15, 0.83, 1.51, 2.19, 2.87, 3.55}, {4}},
        // Just within the longest run: no joint at all.
        LastJointCase{"Line1Within", 1, BoardVertical, 2.68, {0.14, 0.94, 1.74, 2.54}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

// The estimate replayed over every estimation run of this loading, the
// recalculation command and the replacement of the take-off table.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Hollvik/ModuleEntry.h"
#include "TakeoffTestSupport.h"

namespace {

using takeoff_test::Settings;
using takeoff_test::TakeoffTest;
using Rows = std::vector<std::string>;

const std::string kCannotOpen = "hollvik_master.csvがオープンできません";

DeckArea AreaAt(double x) {
    DeckArea area;
    area.m_shape_points = {{x, 0}, {x + 1, 0}, {x + 1, 1}, {x, 1}};
    return area;
}

class EstimateDriverTest : public TakeoffTest {
protected:
    void SetUp() override {
        Hollvik::GetInstance()->m_libpart_ready = false;
        TakeoffTest::SetUp();
    }
    void TearDown() override { Hollvik::GetInstance()->m_libpart_ready = false; }
    // Menu commands run on the module's own object.
    Hollvik& hollvik() override { return *Hollvik::GetInstance(); }

    void Attach() {
        ASSERT_TRUE(m_host.Attach(GetExportedFuncAddrs, SetImportedFuncAddrs)) << m_host.Error();
    }
    void Run(const std::string& script) { ASSERT_TRUE(m_host.Run(script)) << m_host.Error(); }

    std::vector<const planhost::PlanElement*> Tables() { return m_host.Objects("Hollvik拾出"); }
    // The table's product names and quantities, row by row, as it shows them.
    Rows TableRows(const planhost::PlanElement& table) {
        const planhost::ParamValue* names = m_host.Param(table, "No");
        const planhost::ParamValue* quantities = m_host.Param(table, "Maker");
        Rows rows;
        for (size_t i = 0; names && quantities && !names->TextCell(i).empty(); ++i)
            rows.push_back(hollvik_test::FromCp932(names->TextCell(i)) + " x" + quantities->TextCell(i));
        return rows;
    }
    // Every row as the table shows it: name | unit price x quantity = amount.
    Rows TableContents(const planhost::PlanElement& table) {
        const planhost::ParamValue* names = m_host.Param(table, "No");
        const planhost::ParamValue* prices = m_host.Param(table, "Const_Name");
        const planhost::ParamValue* quantities = m_host.Param(table, "Maker");
        const planhost::ParamValue* amounts = m_host.Param(table, "Item");
        Rows rows;
        if (!names || !prices || !quantities || !amounts) return rows;
        for (size_t i = 0; i < names->CellCount() && !names->TextCell(i).empty(); ++i) {
            if (i >= prices->CellCount() || i >= quantities->CellCount() || i >= amounts->CellCount()) break;
            rows.push_back(hollvik_test::FromCp932(names->TextCell(i)) + " | " + prices->TextCell(i) + " x " +
                           quantities->TextCell(i) + " = " + amounts->TextCell(i));
        }
        return rows;
    }
    // The sum line: the yen byte and the total.
    std::string TableTotal(const planhost::PlanElement& table) {
        const planhost::ParamValue* total = m_host.Param(table, "Total");
        return total ? total->Text() : "(none)";
    }
};

TEST_F(EstimateDriverTest, EveryRunIsCountedWithItsOwnSettings) {
    DeckSet line1_colour1 = Settings(1, 1);
    BeginRun(line1_colour1, {AreaAt(0)});
    PlaceFloorBoard(Coord(0, 0), Coord(0, 2.0));
    PlaceFloorBoard(Coord(0.2, 0), Coord(0.2, 2.0));
    BeginRun(Settings(2, 1), {AreaAt(10)});
    for (int i = 0; i < 3; ++i) PlaceFloorBoard(Coord(10 + 0.14 * i, 0), Coord(10 + 0.14 * i, 3.6));
    BeginRun(Settings(1, 2), {AreaAt(20)});
    PlaceFloorBoard(Coord(20, 0), Coord(20, 1.0));
    BeginRun(line1_colour1, {AreaAt(30), AreaAt(40)});
    for (int i = 0; i < 3; ++i) PlaceFloorBoard(Coord(30 + 0.2 * i, 0), Coord(30 + 0.2 * i, 2.0));

    // What was current before the estimate is current after it.
    DeckSet current = Settings(1, 3);
    current.board_gap = 7;
    g_deckset = current;

    ASSERT_EQ(hollvik().CalcEstimate(), 0);
    // Runs 0 and 3 book the same row: one entry.
    // The line-2 run of colour 1 books its touch-up paint once.
    EXPECT_EQ(Bookings(), (Rows{"1,1,101,2082=5", "1,2,101,1182=1", "2,1,103,3600=1", "2,1,500,30=1"}));
    EXPECT_EQ(g_deckset.color, 3);
    EXPECT_EQ(g_deckset.board_gap, 7);
    EXPECT_EQ(g_deckset_index, 4);
    ASSERT_EQ(hollvik().m_decks.size(), 2u);
    EXPECT_EQ(hollvik().m_decks[1].m_shape_points[0].x, 40);
    EXPECT_TRUE(m_host.Messages().empty());
}

TEST_F(EstimateDriverTest, FixingCountersStartAtZero) {
    hollvik().m_fix20_need = 5;
    hollvik().m_fix10_line1 = 2.5;
    hollvik().m_fix40_count = 9;
    ASSERT_EQ(hollvik().CalcEstimate(), 0);
    EXPECT_EQ(hollvik().m_fix20_need, 0);
    EXPECT_EQ(hollvik().m_fix10_line1, 0.0);
    EXPECT_EQ(hollvik().m_fix40_count, 0);
}

TEST_F(EstimateDriverTest, RecalculationCountsThePlanAsTheUserLeftIt) {
    Attach();
    int run = BeginRun(Settings(1, 1), {AreaAt(0)});
    ASSERT_EQ(run, 0);
    for (int i = 0; i < 4; ++i) PlaceFloorBoard(Coord(0.2 * i, 0), Coord(0.2 * i, 2.0));
    g_deck_max = Coord(1.0, 2.0);

    Run("menu 5\n");
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(TableRows(*Tables()[0]), Rows{"オルテウッド 床材 2082mm ナチュラル x4"});
    EXPECT_EQ(Tables()[0]->record.object.pos.x, 3.0);
    EXPECT_EQ(Tables()[0]->record.object.pos.y, 2.0);

    // The user deletes the second board.
    Run("delete object 2\nmenu 5\n");
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(TableRows(*Tables()[0]), Rows{"オルテウッド 床材 2082mm ナチュラル x3"});
    EXPECT_EQ(Qty(1, 1, 101, 2082), 3);
}

// A deck drawn and estimated through the menu, then estimated again after
// the user deleted one floor board; every column of the table and its total
// counted by hand from the example price list.
struct MenuDeckCase {
    const char* id;
    const char* sketches;
    Rows drawn;
    const char* drawn_total;
    Rows one_board_less;
    const char* one_board_less_total;
};

const MenuDeckCase kMenuDecks[] = {
    // 2.4 m x 2.0 m: 12 boards of 1.985 m and no joint, each in one 2.082
    // length; the front fascia of 2.426 m across the boards in one nominal
    // 2.626; the side ones of 1.985 m along them, without a joint, in one
    // 2.082 each.
    // Joists (aluminium, the dialog's default): three rows of 2.395 m, each
    // under the longest stock length, each from a 2.6 length (1.8 is too
    // short): 3 x 4,500.
    // Pillars: the row line of 2.4 m under equal division: span 2100 mm,
    // n = trunc(2100 / 1650) = 1, raised to 2 as 900 < 2100, pitch 1.05,
    // first 0.15: three a row, none added at the ends (both gaps 0.1475 m
    // are not above 0.151): 9 aluminium pillars x 1,450.
    // Fixings (V-anchors): 11 boards (not the last) cross 3 joists: 33
    // anchors needed, 12 boards of 2082 bring 12 x 3 = 36; the joist ends
    // carry 0x22 (outline, fascia): 6 end anchors needed, the two 2082
    // jointed fascias bring 2 x 3 = 6; the front fascia line of 2.426 m
    // needs trunc(2.426 / 0.7 + 2) = 5 screws, its 2626 brings 5; 6 joist
    // ends on a fascia line need 6 end clips, the jointed fascias bring 6.
    // Nothing is short: no fixing row.
    {"WithoutJoints",
     "menu 1\ndraw polyline 0 0  2.4 0  2.4 2.0  0 2.0  close\n"
     "menu 2\ndraw polyline 2.4 2.0  0 2.0\n"
     "menu 3\ndraw polyline 0 2.0  0 0  2.4 0  2.4 2.0\n",
     {
         "オルテウッド 床材 2082mm ナチュラル | 5,680 x 12 = 68,160",
         "オルテウッド 幕板 2626mm ナチュラル | 6,600 x 1 = 6,600",
         "オルテウッド 幕板 ジョイント用 2082mm ナチュラル | 5,800 x 2 = 11,600",
         "アルミ大引 2600mm | 4,500 x 3 = 13,500",
         "束柱アルミ | 1,450 x 9 = 13,050",
     },
     "\\112,910",
     {
         "オルテウッド 床材 2082mm ナチュラル | 5,680 x 11 = 62,480",
         "オルテウッド 幕板 2626mm ナチュラル | 6,600 x 1 = 6,600",
         "オルテウッド 幕板 ジョイント用 2082mm ナチュラル | 5,800 x 2 = 11,600",
         "アルミ大引 2600mm | 4,500 x 3 = 13,500",
         "束柱アルミ | 1,450 x 9 = 13,050",
     },
     "\\107,230"},
    // 5.4 m x 3.6 m: 27 boards of 3.585 m, each crossed by one joint of the
    // staggered rows, in pieces of 2.62 (a 2.682 length) and 0.96 (a
    // 1.182; no offcut is long enough); the front fascia of 5.4 m across
    // the boards in 3.626 + 1.826; the side ones cut at their joint into
    // 0.9775 and 2.6225, a 1.182 and a 2.682 each.
    // Joists: five rows of 5.395 m from x = 0.0155, each with pillars at
    // 0.1375, 1.4175, 2.6975, 3.9775 and 5.2575 m from its start: the
    // fourth is 3.9775 > 3.6 from the start, so the joist is cut at the
    // third; the end is then 2.6975 m on, no second cut: 10 pieces of
    // 2.6975, each opening a 3.6 length (its offcut 0.8975 is too short for
    // the next): 10 x 6,100.
    // Pillars: the 5.4 m row line: span 5100, n = 3 raised to 4 (3600 <
    // 5100), pitch 1.275 raised to 1.28, first 0.14: five a row, 25 x 1,450.
    // Fixings (V-anchors), need less what the boards bring:
    //   kind 20: 26 boards (not the last) x 5 joists = 130, and each meets
    //     two joints (its own and the neighbour's, which reaches 0.6 x
    //     0.195 = 0.117 m past its end): 52; 182 - (27 x 2 + 27 x 4) = 20
    //     x 85;
    //   kind 30: 5 joists x 2 outline ends = 10, and the joints of the
    //     first and last board over the fourth row, lengthened 0.05 m,
    //     cross the west and east outline edges: 12; the jointed fascias
    //     bring 2 x 2 + 2 x 4 = 12: none;
    //   kind 40: the front line trunc(5.426 / 0.7 + 2) = 9 and its joint
    //     2 x 1 = 11; the 1826 and the 3626 bring 4 + 7: none;
    //   kind 50: the two side lines each cross their joint (1 + 1) and 10
    //     joist ends lie on fascia lines: 12, the jointed fascias bring 12:
    //     none.
    {"WithJointRows",
     "menu 1\ndraw polyline 0 0  5.4 0  5.4 3.6  0 3.6  close\n"
     "menu 2\ndraw polyline 5.4 3.6  0 3.6\n"
     "menu 3\ndraw polyline 0 3.6  0 0  5.4 0  5.4 3.6\n",
     {
         "オルテウッド 床材 1182mm ナチュラル | 3,280 x 27 = 88,560",
         "オルテウッド 床材 2682mm ナチュラル | 7,280 x 27 = 196,560",
         "オルテウッド 幕板 1826mm ナチュラル | 4,800 x 1 = 4,800",
         "オルテウッド 幕板 3626mm ナチュラル | 8,900 x 1 = 8,900",
         "オルテウッド 幕板 ジョイント用 1182mm ナチュラル | 3,400 x 2 = 6,800",
         "オルテウッド 幕板 ジョイント用 2682mm ナチュラル | 7,400 x 2 = 14,800",
         "アルミ大引 3600mm | 6,100 x 10 = 61,000",
         "束柱アルミ | 1,450 x 25 = 36,250",
         "オルテウッド Vアンカー | 85 x 20 = 1,700",
     },
     "\\419,370",
     // The first board gone: 25 boards x 5 joists + 25 x 2 joints = 175
     // needed, 26 x 2 + 26 x 4 = 156 brought: 19.
     {
         "オルテウッド 床材 1182mm ナチュラル | 3,280 x 26 = 85,280",
         "オルテウッド 床材 2682mm ナチュラル | 7,280 x 26 = 189,280",
         "オルテウッド 幕板 1826mm ナチュラル | 4,800 x 1 = 4,800",
         "オルテウッド 幕板 3626mm ナチュラル | 8,900 x 1 = 8,900",
         "オルテウッド 幕板 ジョイント用 1182mm ナチュラル | 3,400 x 2 = 6,800",
         "オルテウッド 幕板 ジョイント用 2682mm ナチュラル | 7,400 x 2 = 14,800",
         "アルミ大引 3600mm | 6,100 x 10 = 61,000",
         "束柱アルミ | 1,450 x 25 = 36,250",
         "オルテウッド Vアンカー | 85 x 19 = 1,615",
     },
     "\\408,725"},
};

class MenuDeckTest : public EstimateDriverTest, public ::testing::WithParamInterface<MenuDeckCase> {};

TEST_P(MenuDeckTest, EstimationAndRecalculationThroughTheMenu) {
    const MenuDeckCase& deck = GetParam();
    Attach();
    Run(std::string(deck.sketches) + "menu 4\ndialog 32600\n  ok\n");
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(TableContents(*Tables()[0]), deck.drawn);
    EXPECT_EQ(TableTotal(*Tables()[0]), deck.drawn_total);
    EXPECT_EQ(m_host.Messages().size(), 1u) << "only the layout's own notice";

    const int32_t board = m_host.Objects("Hollvikボード")[0]->record.head.index;
    Run("delete object " + std::to_string(board) + "\nmenu 5\n");
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(TableContents(*Tables()[0]), deck.one_board_less);
    EXPECT_EQ(TableTotal(*Tables()[0]), deck.one_board_less_total);
}

INSTANTIATE_TEST_SUITE_P(HandCounted, MenuDeckTest, ::testing::ValuesIn(kMenuDecks),
                         [](const ::testing::TestParamInfo<MenuDeckCase>& info) {
                             return std::string(info.param.id);
                         });

// The 8.0 m deck's boards do not fill it: the layout moves its east edge
// to x = 8.026, and the east fascia board and its joint (x = 8.014 to
// 8.026 at y = 1.9575) with it. The end clips are counted where the
// fascia line now stands: both side lines cross their joint (2) and the
// four joists end on fascia lines at both ends (8). Against the east line
// as drawn (x = 8.0) its crossing would be lost: 9.
TEST_F(EstimateDriverTest, FixingsAreCountedOnTheEdgesAsLaidOut) {
    Attach();
    Run("menu 1\ndraw polyline 0 0  8.0 0  8.0 3.0  0 3.0  close\n"
        "menu 2\ndraw polyline 8.0 3.0  0 3.0\n"
        "menu 3\ndraw polyline 0 3.0  0 0  8.0 0  8.0 3.0\n"
        "menu 4\ndialog 32600\n  ok\n");
    ASSERT_EQ(g_deck_history.size(), 1u);
    const DeckArea& deck = g_deck_history[0][0];
    // The history keeps the sketch as drawn for the replay, and beside it
    // the edges as laid out.
    EXPECT_EQ(deck.m_shape_points[1].x, 8.0);
    ASSERT_EQ(deck.m_laid_shape_points.size(), 4u);
    EXPECT_NEAR(deck.m_laid_shape_points[1].x, 8.026, 1e-9);
    EXPECT_EQ(hollvik().m_fix50_need, 10);

    // The recalculation counts the same.
    Run("menu 5\n");
    EXPECT_EQ(hollvik().m_fix50_need, 10);
}

TEST_F(EstimateDriverTest, RightAfterLoadingOnlyThePlanIsCounted) {
    Attach();
    // Boards placed by an earlier loading: their run number is answered by
    // no history entry now.
    BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 2.0));
    g_deckset_history.clear();
    g_deck_history.clear();

    Run("menu 5\n");
    EXPECT_TRUE(hollvik().m_takeoff.empty());
    EXPECT_EQ(g_deckset_index, 0);
    // No deck drawn in this loading: the table goes to the origin.
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(Tables()[0]->record.object.pos.x, 0.0);
    EXPECT_EQ(Tables()[0]->record.object.pos.y, 0.0);
    EXPECT_TRUE(m_host.TranscriptHas("result: 0")) << m_host.Transcript();
}

TEST_F(EstimateDriverTest, MissingMasterLeavesTheOldTable) {
    Attach();
    BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 2.0));
    g_deck_max = Coord(1.0, 2.0);
    Run("menu 5\n");
    ASSERT_EQ(Tables().size(), 1u);
    const int32_t old_id = Tables()[0]->record.head.id;

    std::filesystem::remove(std::filesystem::path(m_host.Home()) / "Add-Ons/hollvik_master.csv");
    PlaceFloorBoard(Coord(0.2, 0), Coord(0.2, 2.0));
    EXPECT_EQ(hollvik().Recalculate(), -1);
    EXPECT_EQ(m_host.Messages(), std::vector<std::string>{kCannotOpen});
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_EQ(Tables()[0]->record.head.id, old_id);
    EXPECT_EQ(TableRows(*Tables()[0]), Rows{"オルテウッド 床材 2082mm ナチュラル x1"});
}

TEST_F(EstimateDriverTest, OnlyTheFirstOfTwoTablesIsReplaced) {
    int id = 0, type = 0;
    ASSERT_EQ(hollvik().PlaceTakeoffTable(Coord(5, 5), 10, &id, &type), API_OK);
    const int32_t first = id;
    ASSERT_EQ(hollvik().PlaceTakeoffTable(Coord(6, 6), 10, &id, &type), API_OK);
    const int32_t second = id;
    g_deck_max = Coord(10.0, 4.0);

    ASSERT_EQ(hollvik().ReplaceTakeoffTable(), 0);
    auto tables = Tables();
    ASSERT_EQ(tables.size(), 2u);
    EXPECT_EQ(tables[0]->record.head.id, second);
    EXPECT_NE(tables[1]->record.head.id, first);
    EXPECT_EQ(tables[1]->record.object.pos.x, 12.0);
    EXPECT_EQ(tables[1]->record.object.pos.y, 4.0);
    EXPECT_EQ(g_takeoff_table_index, tables[1]->record.head.id);
    EXPECT_EQ(g_takeoff_table_type, API_ELEM_OBJECT);
}

TEST_F(EstimateDriverTest, WithoutATableOneIsPlacedAndNothingDeleted) {
    BeginRun(Settings(1, 1));
    PlaceFloorBoard(Coord(0, 0), Coord(0, 2.0));
    ASSERT_EQ(hollvik().ReplaceTakeoffTable(), 0);
    EXPECT_EQ(Tables().size(), 1u);
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 2);
}

TEST_F(EstimateDriverTest, ReplacedTableKeepsItsPlaceBeforeAnyDeckWasDrawn) {
    int id = 0, type = 0;
    ASSERT_EQ(hollvik().PlaceTakeoffTable(Coord(7, -3), 10, &id, &type), API_OK);
    ASSERT_EQ(hollvik().ReplaceTakeoffTable(), 0);
    ASSERT_EQ(Tables().size(), 1u);
    EXPECT_NE(Tables()[0]->record.head.id, id);
    EXPECT_EQ(Tables()[0]->record.object.pos.x, 7.0);
    EXPECT_EQ(Tables()[0]->record.object.pos.y, -3.0);
}

}  // namespace

// The maker's parts as the host's library holds them, placed through the
// in-process host and read back the way the take-off reads placed objects:
// element and memo through the host calls, parameters found by name without
// regard to case. Every parameter the placements write and the take-off
// reads back is there, with the kind and the room it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/NumberText.h"
#include "Hollvik/ObjectPlacement.h"
#include "PlacementCase.h"
#include "platform/HostServices.h"
#include "platform/PlanScan.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"

namespace {

using coretest::ExpectFields;
using coretest::PlacementCase;
using coretest::Value;
using hollvik_test::TestHost;

// The cells of a text array, each ended by a zero byte in its handle.
std::vector<std::string> TextCells(const ApiParam* param) {
    // A null parameter, one that is not text and one without an array all give an empty list, so a
    // caller that compares the cell count sees the mismatch instead of a crash.
    std::vector<std::string> cells;
    if (param == nullptr || param->type != API_PARAM_TEXT || param->array == nullptr) return cells;
    const char* bytes = static_cast<const char*>(HostHandleData(param->array));
    size_t size = HostHandleSize(param->array);
    // Empty cells are kept, because position in the list is the cell number: the bytes "A", 0, 0,
    // "B", 0 give "A", "" and "B". A zero as the last byte adds no further cell, and the size
    // bound ends a last cell that has no zero byte.
    for (size_t at = 0; bytes != nullptr && at < size;) {
        size_t end = at;
        while (end < size && bytes[end] != '\0') ++end;
        cells.emplace_back(bytes + at, end - at);
        at = end + 1;
    }
    return cells;
}

using ReadCheck = std::function<void(const ApiElement&, const ObjectParams&)>;

// Reads the object placed last the way the take-off passes read the objects
// of their part, and hands it to check.
void ReadLastPlaced(int32_t libpart_index, const ReadCheck& check) {
    // The object placed last is taken to be the one whose index equals the object count. Objects
    // placed earlier in the same test stay in the plan and are passed over by that comparison.
    int32_t count = 0;
    ASSERT_EQ(HostGetElementCount(API_ELEM_OBJECT, &count), API_OK);
    int seen = 0;
    EXPECT_TRUE(ForEachPartObject(libpart_index, [&](const ApiElement& element, const ObjectParams& params) {
        if (element.head.index != count) return;
        ++seen;
        check(element, params);
    }));
    // Without this count a check that was never called would pass unnoticed, for instance when the
    // last object belongs to another part.
    EXPECT_EQ(seen, 1) << "object " << count << " is no object of part " << libpart_index;
}

// A closed run of n points on a circle, as the outline of a fascia board
// along an arc.
std::vector<Coord> ArcPoints(int n) {
    // The angle runs from 0 to just under 3 radians, so no two points coincide and a swapped or
    // dropped row shows up. For n = 4 the angles are 0, 0.75, 1.5 and 2.25.
    std::vector<Coord> points;
    for (int i = 0; i < n; ++i) {
        double t = 3.0 * i / n;
        points.emplace_back(5.0 * std::cos(t), 5.0 * std::sin(t));
    }
    return points;
}

class LibraryPlacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        // Two runs in the history make the latest one number 1, counted from 0. The expected dsno
        // values of 1 in this file depend on it.
        g_deckset_history.assign(2, DeckSet{});
    }

    hollvik_test::SavedSettings m_saved;
    TestHost m_host;
    Hollvik m_hollvik;
};

TEST_F(LibraryPlacementTest, EveryMakerPartIsFoundByName) {
    ASSERT_EQ(m_hollvik.LoadLibPartIndices(), 0);
    for (int i = 0; i < LibPartCount; ++i) {
        // Checked apart from the equality below, which alone would also hold if both sides gave
        // the same answer for a part that is not there.
        EXPECT_GT(m_hollvik.m_libpart_index[i], 0) << g_libpart_names[i];
        EXPECT_EQ(m_hollvik.m_libpart_index[i], m_host.PartIndex(g_libpart_names[i])) << g_libpart_names[i];
    }
    EXPECT_GT(m_host.PartIndex(g_notation_part_name), 0);
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

// Element fields as stored: position, angle, level, a, b, head byte.
const Coord g_joist[4] = {{0, 0.038}, {0, -0.038}, {3, -0.038}, {3, 0.038}};

// Each case gives a label, the settings it needs, the placement call, the part name, the element
// fields and the parameters to compare. Parameters left out of a list are not compared. g_joist is
// an outline 3 m long and 0.076 m wide around the x axis.
std::vector<PlacementCase> LibraryCases() {
    return {
        {"board",
         [] {},
         [](Hollvik& h, int* id, int* type) {
             // The flags are passed in hexadecimal and read back as a real number: 0x20001 is
             // 131072 + 1 = 131073. The thickness 0.05 comes back as ZZYZX, while the level 0.45
             // is a field of the element.
             return h.PlaceBoard(4, g_joist, 3, 1, 0.45, 0.05, 10, 0x20001, id, type);
         },
         "Hollvikボード",
         {0, 0, 0, 0.45, 1.0, 1.0, 10},
         {{"ZZYZX", 0.05},
          {"num_coords", 4.0},
          {"pen_color", 3.0},
          {"ltype", 1.0},
          {"flags", 131073.0},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")},
          {"dsno", 1.0}}},
        {"joist",
         [] {},
         [](Hollvik& h, int* id, int* type) {
             // Here 0x100010 is 1048576 + 16 = 1048592, which tests that a larger flag value also
             // survives the way through a parameter.
             return h.PlaceJoist(4, g_joist, 2, 25, 0.4, 0.084, 10, 0x100010, id, type);
         },
         "Hollvik大引",
         {0, 0, 0, 0.4, 1.0, 1.0, 10},
         {{"ZZYZX", 0.084},
          {"num_coords", 4.0},
          {"pen_color", 2.0},
          {"ltype", 25.0},
          {"flags", 1048592.0},
          {"dsno", 1.0}}},
        {"slab",
         [] {},
         [](Hollvik& h, int* id, int* type) {
             return h.PlaceSlab(4, g_joist, 14, 4, 0.01, 0.015, 1, 0, id, type);
         },
         "Hollvikスラブ",
         {0, 0, 0, 0.01, 1.0, 1.0, 1},
         {{"ZZYZX", 0.015}, {"num_coords", 4.0}, {"pen_color", 14.0}, {"ltype", 4.0}}},
        {"pillar",
         [] {
             // The part's texts follow the deck settings and the chosen pillar spec, not the
             // arguments of the call, so these must be set before placing.
             g_deckset.deck_line = 1;
             g_deckset.joist_type = 2;
             g_deckset.pillar_spec = &g_pillar_specs_12[1];
         },
         [](Hollvik& h, int* id, int* type) {
             // The angle 0.25 is expected in the parameter RAD, while the element's own angle
             // stays 0. The height 0.335 goes to ZZYZX.
             return h.PlacePillar(Coord(1, 1), 1, 0.335, 0.3, 0.25, 10, 0, id, type);
         },
         "Hollvik束柱",
         {1, 1, 0, 0, 0.09, 0.09, 10},
         {{"pen_color", 1.0},
          {"ZZYZX", 0.335},
          {"flags", 0.0},
          {"DTYPE", std::string("ｵﾙﾃ")},
          {"TYPE1", std::string("ｽﾁｰﾙ")},
          {"TYPE2", std::string("束柱Lﾀｲﾌﾟ")},
          {"ISHI", 1.0},
          {"RAD", 0.25},
          {"dsno", 1.0}}},
        {"fence",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.fence_type = 5;
         },
         [](Hollvik& h, int* id, int* type) {
             // The length 1.2 is expected twice, as the element's a and as the parameter A; a
             // change to one must keep the other in step.
             return h.PlaceFence(0, Coord(2, 1), 0.5, 1.2, 0.45, 11, 0, id, type);
         },
         "HollvikVQウッドフェンス",
         {2, 1, 0.5, 0.45, 1.2, 1.0, 11},
         {{"flags", 0.0},
          {"A", 1.2},
          {"TYPE", std::string("ｸﾛｽ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")}}},
        {"handrail",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_fence_settings.color = 3;
         },
         [](Hollvik& h, int* id, int* type) {
             // With line_index 1 and kind 31 the call places the handrail part, which also carries
             // a text for each of its ends in STA_OP and END_OP.
             return h.PlaceFence(31, Coord(1, 2), -0.5, 0.8, 0.45, 11, 0, id, type);
         },
         "Hollvikネイラ手摺",
         {1, 2, -0.5, 0.45, 0.8, 1.0, 11},
         {{"A", 0.8},
          {"TYPE", std::string("ﾗﾃｨｽ")},
          {"IRO", std::string("無塗装")},
          {"STA_OP", std::string("-45°ｶｯﾄ")},
          {"END_OP", std::string("中間")},
          {"HTYPE", std::string("H:800")}}},
        {"post",
         [] { g_fence_settings = FenceSettings{}; },
         [](Hollvik& h, int* id, int* type) {
             return h.PlaceHandrailPost(1, Coord(1, 0), 0.3, 0.45, 11, 0, id, type);
         },
         "HollvikVQD手摺用柱",
         {1, 0, 0.3, 0.45, 0.075, 0.075, 11},
         {{"TYPE", std::string("ﾃﾞｯｷ手摺用ｾﾝﾀｰ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")}}},
        {"90 mm post",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_fence_settings.color = 2;
         },
         [](Hollvik& h, int* id, int* type) {
             // Kind 0 gives the end post text where kind 1 in the case before gives the centre
             // one, and line_index 1 leads to the 0.09 m part instead of the 0.075 m one.
             return h.PlaceHandrailPost(0, Coord(1, 0), 0, 0.45, 11, 0, id, type);
         },
         "Hollvikネイラ手摺90角柱",
         {1, 0, 0, 0.45, 0.09, 0.09, 11},
         {{"TYPE", std::string("ﾃﾞｯｷ手摺用ｴﾝﾄﾞ")}, {"IRO", std::string("ﾗｲﾄｵｰｸ")}}},
        {"gate",
         [] { g_gate_settings = GateSettings{}; },
         [](Hollvik& h, int* id, int* type) {
             return h.PlaceGate(0, Coord(1, 0), 1.0, 0.45, 11, 0, id, type);
         },
         "HollvikVQD手摺ゲート",
         {1, 0, 1.0, 0.45, 0.785, 0.04, 11},
         {{"TYPE", std::string("ｽｸｴｱ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")},
          {"HIRAKI", std::string("奥")},
          {"TSURI", std::string("左")}}},
        {"step",
         [] {
             g_step_settings = StepSettings{};
             g_step_settings.step_type = 1;
             // The step's colour text is taken from the deck settings.
             g_deckset.color = 2;
         },
         [](Hollvik& h, int* id, int* type) { return h.PlaceStep(Coord(1, 0), 0, 0.2, 7, id, type); },
         "Hollvikステップ",
         {1, 0, 0, 0.2, 0.85, 0.45, 7},
         {{"DTYPE", std::string("ｵﾙﾃ")},
          {"IRO", std::string("ﾀﾞｰｸﾌﾞﾗｳﾝ")},
          {"TYPE", std::string("Sﾀｲﾌﾟ(1段)")}}},
        {"hatch",
         [] {},
         [](Hollvik& h, int* id, int* type) { return h.PlaceInspectionHatch(Coord(1, 1), 10, 0, id, type); },
         "Hollvik点検口",
         {1, 1, 0, 0, 0.4, 0.395, 10},
         {{"flags", 0.0}, {"dsno", 1.0}}},
        {"notation",
         [] {},
         [](Hollvik& h, int* id, int* type) {
             // The object stands on the fourth corner (1, 1) and points to the first, (1, 4):
             // angle atan2(3, 0) = pi / 2 and a = 3. The offset from x = 1 to 0.85 gives b = 0.15.
             return h.PlaceBuildingNotation(9, 4, Coord(1, 4), Coord(0.85, 4), Coord(0.85, 1), Coord(1, 1),
                                            10, id, type);
         },
         "躯体表記",
         {1, 1, M_PI / 2, 0, 3.0, 0.15, 10},
         {}},
    };
}

TEST_F(LibraryPlacementTest, PlacedObjectsReadBackWithTheirFieldsAndParameters) {
    ASSERT_EQ(m_hollvik.LoadLibPartIndices(), 0);
    for (const PlacementCase& c : LibraryCases()) {
        // The deck settings are global and some cases change them, such as the pillar and the
        // step. The reset has to come before the case's own settings, or a case would depend on
        // those ahead of it.
        g_deckset = DeckSet{};
        c.settings();
        ASSERT_EQ(c.place(m_hollvik, nullptr, nullptr), API_OK) << c.label;
        ReadLastPlaced(m_host.PartIndex(c.part), [&](const ApiElement& e, const ObjectParams& params) {
            ExpectFields(e, c.fields, c.label);
            for (const auto& [name, value] : c.params) {
                const ApiParam* p = params.Find(name.c_str());
                // A failed ASSERT leaves only this callback: the remaining parameters of the case
                // are skipped, but the loop goes on with the next case.
                ASSERT_NE(p, nullptr) << c.label << ": the part has no " << name;
                // The kind of the expected value decides which member of the parameter is
                // compared, so the parameter's type is checked along with it.
                if (std::holds_alternative<double>(value)) {
                    EXPECT_NE(p->type, API_PARAM_TEXT) << c.label << ": " << name;
                    EXPECT_DOUBLE_EQ(p->value, std::get<double>(value)) << c.label << ": " << name;
                } else {
                    EXPECT_EQ(p->type, API_PARAM_TEXT) << c.label << ": " << name;
                    EXPECT_EQ(std::string(p->text), std::get<std::string>(value)) << c.label << ": " << name;
                }
            }
        });
        // Counted after each case, so that the label names the placement or the reading that kept
        // a handle.
        EXPECT_EQ(m_host.LiveHandles(), 0u) << c.label;
    }
}

// The take-off takes outlines from a real array (code 4) of two columns
// and at least two rows, the first num_coords rows in order.
void ExpectOutline(const ObjectParams& params, const std::vector<Coord>& points) {
    const ApiParam* coords = params.Find("coords");
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords->type, 4);
    EXPECT_EQ(coords->dim2, 2);
    // The array may have more rows than the outline uses; num_coords says how many of them count.
    EXPECT_GE(static_cast<size_t>(coords->dim1), points.size());
    std::optional<int> n = params.Integer("num_coords");
    ASSERT_TRUE(n.has_value());
    EXPECT_EQ(*n, static_cast<int>(points.size()));
    std::vector<Coord> read = params.CoordRows("coords", *n);
    ASSERT_EQ(read.size(), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // Compared exactly, as the coordinates must come back unrounded. ASSERT stops at the first
        // wrong row instead of reporting up to 1500 of them.
        ASSERT_EQ(read[i].x, points[i].x) << i;
        ASSERT_EQ(read[i].y, points[i].y) << i;
    }
}

TEST_F(LibraryPlacementTest, BoardOutlinesOfFloorAndArcFasciaBoardsFitTheirArray) {
    g_deckset = DeckSet{};
    // 799 points is the most a floor board is placed with; an arc fascia
    // board of some 7.5 m holds about 1500.
    for (int n : {4, 799, 1500}) {
        // All three boards stay in the plan, and each is read back before the next is placed.
        std::vector<Coord> points = ArcPoints(n);
        ASSERT_EQ(m_hollvik.PlaceBoard(n, points.data(), 3, 1, 0.45, 0.145, 10, 0, nullptr, nullptr), API_OK);
        ReadLastPlaced(m_host.PartIndex("Hollvikボード"), [&](const ApiElement&, const ObjectParams& board) {
            ExpectOutline(board, points);
            EXPECT_EQ(board.Number("ZZYZX"), 0.145);
            EXPECT_EQ(std::string(board.Find("IRO")->text), "ﾅﾁｭﾗﾙ");
            EXPECT_EQ(board.Integer("dsno"), 1);
        });
    }
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

TEST_F(LibraryPlacementTest, SlabOfAHundredPoints) {
    std::vector<Coord> points = ArcPoints(100);
    ASSERT_EQ(m_hollvik.PlaceSlab(100, points.data(), 14, 4, 0.01, 0.015, 1, 0, nullptr, nullptr), API_OK);
    ReadLastPlaced(m_host.PartIndex("Hollvikスラブ"),
                   [&](const ApiElement&, const ObjectParams& slab) { ExpectOutline(slab, points); });
}

// Record lines of the example master: every line not starting with "/".
size_t ExampleMasterRows() {
    // A file that cannot be opened gives 0 rows, which the caller's lower limit of 200 turns into
    // a failure. Empty lines count as rows.
    std::ifstream file(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv", std::ios::binary);
    size_t rows = 0;
    for (std::string line; std::getline(file, line);)
        if (line.empty() || line[0] != '/') ++rows;
    return rows;
}

TEST_F(LibraryPlacementTest, TakeoffTableHasRoomForEveryMasterRow) {
    const size_t rows = ExampleMasterRows();
    ASSERT_GT(rows, 200u);
    for (size_t i = 0; i < rows; ++i) {
        TakeoffRow row;
        std::snprintf(row.name, sizeof row.name, "品目%zu", i);
        row.unit_price = 1000;
        row.qty = 2;
        row.amount = 2000;
        m_hollvik.m_takeoff[i] = row;
    }
    ASSERT_EQ(m_hollvik.PlaceTakeoffTable(Coord(5, 0), 10, nullptr, nullptr), API_OK);
    ReadLastPlaced(m_host.PartIndex("Hollvik拾出"), [&](const ApiElement&, const ObjectParams& table) {
        for (const char* name : {"No", "Const_Name", "Maker", "Item"}) {
            const ApiParam* p = table.Find(name);
            ASSERT_NE(p, nullptr) << name;
            EXPECT_EQ(p->type, API_PARAM_TEXT) << name;
            // The room of a text array is the product of both dimensions, so the test holds
            // whether the part lays its cells out in rows or in columns.
            const size_t cells = static_cast<size_t>(p->dim1) * p->dim2;
            EXPECT_GE(cells, rows) << name;
            // Every cell, used or not, must have its own zero byte; one missing or one too many
            // would shift all the cells after it.
            EXPECT_EQ(TextCells(p).size(), cells) << name;
        }
        std::vector<std::string> names = TextCells(table.Find("No"));
        // Strictly more cells than rows are needed here, since names[rows] below reads the first
        // unused cell, which must be empty.
        ASSERT_GT(names.size(), rows);
        EXPECT_EQ(names[rows - 1], "品目" + std::to_string(rows - 1));
        EXPECT_EQ(names[rows], "");
        // The column names do not tell their contents: the row's name is found under No and its
        // amount, with a thousands separator, under Item.
        EXPECT_EQ(TextCells(table.Find("Item")).at(0), "2,000");
        const ApiParam* total = table.Find("Total");
        ASSERT_NE(total, nullptr);
        EXPECT_EQ(total->type, API_PARAM_TEXT);
        // Each row adds 2000, so 300 rows would give 600000 before formatting. The byte 5C in
        // front is the one code page 932 shows as a yen sign.
        EXPECT_EQ(std::string(total->text), "\x5C" + FormatAmount(2000L * long(rows)));
    });
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

}  // namespace

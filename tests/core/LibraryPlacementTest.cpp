// The maker's parts as the host's library holds them, placed through the
// in-process host: every parameter the placements write and the take-off
// reads back is there, with the kind and the room it needs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ObjectPlacement.h"
#include "support/TestHost.h"

namespace {

using hollvik_test::TestHost;
using planhost::ParamValue;
using planhost::PlanElement;
using Value = std::variant<double, std::string>;

// A closed run of n points on a circle, as the outline of a fascia board
// along an arc.
std::vector<Coord> ArcPoints(int n) {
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
        m_saved_deckset = g_deckset;
        m_saved_history = g_deckset_history;
        m_saved_fence = g_fence_settings;
        m_saved_gate = g_gate_settings;
        m_saved_step = g_step_settings;
        g_deckset_history.assign(2, DeckSet{});
    }
    void TearDown() override {
        g_deckset = m_saved_deckset;
        g_deckset_history = m_saved_history;
        g_fence_settings = m_saved_fence;
        g_gate_settings = m_saved_gate;
        g_step_settings = m_saved_step;
    }

    const PlanElement* LastObject() {
        auto objects = m_host.Elements(API_ELEM_OBJECT);
        return objects.empty() ? nullptr : objects.back();
    }

    TestHost m_host;
    Hollvik m_hollvik;

private:
    DeckSet m_saved_deckset;
    std::vector<DeckSet> m_saved_history;
    FenceSettings m_saved_fence;
    GateSettings m_saved_gate;
    StepSettings m_saved_step;
};

TEST_F(LibraryPlacementTest, EveryMakerPartIsFoundByName) {
    ASSERT_EQ(m_hollvik.LoadLibPartIndices(), 0);
    for (int i = 0; i < LibPartCount; ++i) {
        EXPECT_GT(m_hollvik.m_libpart_index[i], 0) << g_libpart_names[i];
        EXPECT_EQ(m_hollvik.m_libpart_index[i], m_host.PartIndex(g_libpart_names[i])) << g_libpart_names[i];
    }
    EXPECT_GT(m_host.PartIndex(g_notation_part_name), 0);
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

struct LibraryCase {
    const char* label;
    std::function<void()> settings;
    std::function<int(Hollvik&)> place;
    const char* part;
    std::map<std::string, Value> params;
};

const Coord g_joist[4] = {{0, 0.038}, {0, -0.038}, {3, -0.038}, {3, 0.038}};

std::vector<LibraryCase> LibraryCases() {
    return {
        {"joist",
         [] {},
         [](Hollvik& h) {
             return h.PlaceJoist(4, g_joist, 2, 25, 0.4, 0.084, 10, 0x100010, nullptr, nullptr);
         },
         "Hollvik大引",
         {{"ZZYZX", 0.084},
          {"num_coords", 4.0},
          {"pen_color", 2.0},
          {"ltype", 25.0},
          {"flags", 1048592.0},
          {"dsno", 1.0}}},
        {"slab",
         [] {},
         [](Hollvik& h) { return h.PlaceSlab(4, g_joist, 14, 4, 0.01, 0.015, 1, 0, nullptr, nullptr); },
         "Hollvikスラブ",
         {{"ZZYZX", 0.015}, {"num_coords", 4.0}, {"pen_color", 14.0}, {"ltype", 4.0}}},
        {"pillar",
         [] {
             g_deckset.deck_line = 1;
             g_deckset.joist_type = 2;
             g_deckset.pillar_spec = &g_pillar_specs_12[1];
         },
         [](Hollvik& h) { return h.PlacePillar(Coord(1, 1), 1, 0.335, 0.3, 0.25, 10, 0, nullptr, nullptr); },
         "Hollvik束柱",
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
         [](Hollvik& h) { return h.PlaceFence(0, Coord(0, 0), 0, 1.2, 0.45, 11, 0, nullptr, nullptr); },
         "HollvikVQウッドフェンス",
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
         [](Hollvik& h) { return h.PlaceFence(31, Coord(0, 0), 0, 0.8, 0.45, 11, 0, nullptr, nullptr); },
         "Hollvikネイラ手摺",
         {{"A", 0.8},
          {"TYPE", std::string("ﾗﾃｨｽ")},
          {"IRO", std::string("無塗装")},
          {"STA_OP", std::string("-45°ｶｯﾄ")},
          {"END_OP", std::string("中間")},
          {"HTYPE", std::string("H:800")}}},
        {"post",
         [] { g_fence_settings = FenceSettings{}; },
         [](Hollvik& h) { return h.PlaceHandrailPost(1, Coord(1, 0), 0, 0.45, 11, 0, nullptr, nullptr); },
         "HollvikVQD手摺用柱",
         {{"TYPE", std::string("ﾃﾞｯｷ手摺用ｾﾝﾀｰ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")}}},
        {"90 mm post",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_fence_settings.color = 2;
         },
         [](Hollvik& h) { return h.PlaceHandrailPost(0, Coord(1, 0), 0, 0.45, 11, 0, nullptr, nullptr); },
         "Hollvikネイラ手摺90角柱",
         {{"TYPE", std::string("ﾃﾞｯｷ手摺用ｴﾝﾄﾞ")}, {"IRO", std::string("ﾗｲﾄｵｰｸ")}}},
        {"gate",
         [] { g_gate_settings = GateSettings{}; },
         [](Hollvik& h) { return h.PlaceGate(0, Coord(1, 0), 0, 0.45, 11, 0, nullptr, nullptr); },
         "HollvikVQD手摺ゲート",
         {{"TYPE", std::string("ｽｸｴｱ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾅﾁｭﾗﾙ")},
          {"HIRAKI", std::string("奥")},
          {"TSURI", std::string("左")}}},
        {"step",
         [] {
             g_step_settings = StepSettings{};
             g_step_settings.step_type = 1;
             g_deckset.color = 2;
         },
         [](Hollvik& h) { return h.PlaceStep(Coord(1, 0), 0, 0.2, 7, nullptr, nullptr); },
         "Hollvikステップ",
         {{"DTYPE", std::string("ｵﾙﾃ")},
          {"IRO", std::string("ﾀﾞｰｸﾌﾞﾗｳﾝ")},
          {"TYPE", std::string("Sﾀｲﾌﾟ(1段)")}}},
        {"hatch",
         [] {},
         [](Hollvik& h) { return h.PlaceInspectionHatch(Coord(1, 1), 10, 0, nullptr, nullptr); },
         "Hollvik点検口",
         {{"flags", 0.0}, {"dsno", 1.0}}},
        {"notation",
         [] {},
         [](Hollvik& h) {
             return h.PlaceBuildingNotation(9, 4, Coord(3, 0), Coord(3, -0.15), Coord(0, -0.15), Coord(0, 0),
                                            10, nullptr, nullptr);
         },
         "躯体表記",
         {}},
    };
}

TEST_F(LibraryPlacementTest, PlacedObjectsCarryTheirParameters) {
    for (const LibraryCase& c : LibraryCases()) {
        g_deckset = DeckSet{};
        c.settings();
        ASSERT_EQ(c.place(m_hollvik), API_OK) << c.label;
        const PlanElement* object = LastObject();
        ASSERT_NE(object, nullptr) << c.label;
        EXPECT_EQ(object->record.object.libpart_index, m_host.PartIndex(c.part)) << c.label;
        for (const auto& [name, value] : c.params) {
            const ParamValue* p = TestHost::Param(*object, name);
            ASSERT_NE(p, nullptr) << c.label << ": the part has no " << name;
            if (std::holds_alternative<double>(value)) {
                EXPECT_NE(p->type, API_PARAM_TEXT) << c.label << ": " << name;
                EXPECT_DOUBLE_EQ(p->value, std::get<double>(value)) << c.label << ": " << name;
            } else {
                EXPECT_EQ(p->type, API_PARAM_TEXT) << c.label << ": " << name;
                EXPECT_EQ(p->text, std::get<std::string>(value)) << c.label << ": " << name;
            }
        }
        EXPECT_EQ(m_host.LiveHandles(), 0u) << c.label;
    }
}

// The take-off takes outlines from a real array (code 4) of two columns.
void ExpectOutline(const PlanElement& object, const std::vector<Coord>& points) {
    const ParamValue* coords = TestHost::Param(object, "coords");
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords->type, 4);
    EXPECT_EQ(coords->dim2, 2);
    ASSERT_GE(static_cast<size_t>(coords->dim1), points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        ASSERT_EQ(coords->numbers[2 * i], points[i].x) << i;
        ASSERT_EQ(coords->numbers[2 * i + 1], points[i].y) << i;
    }
    EXPECT_EQ(TestHost::Param(object, "num_coords")->value, static_cast<double>(points.size()));
}

TEST_F(LibraryPlacementTest, BoardOutlinesOfFloorAndArcFasciaBoardsFitTheirArray) {
    g_deckset = DeckSet{};
    // 799 points is the most a floor board is placed with; an arc fascia
    // board of some 7.5 m holds about 1500.
    for (int n : {4, 799, 1500}) {
        std::vector<Coord> points = ArcPoints(n);
        ASSERT_EQ(m_hollvik.PlaceBoard(n, points.data(), 3, 1, 0.45, 0.145, 10, 0, nullptr, nullptr), API_OK);
        const PlanElement* board = LastObject();
        ASSERT_NE(board, nullptr);
        ExpectOutline(*board, points);
        EXPECT_EQ(TestHost::Param(*board, "ZZYZX")->value, 0.145);
        EXPECT_EQ(TestHost::Param(*board, "IRO")->text, "ﾅﾁｭﾗﾙ");
        EXPECT_EQ(TestHost::Param(*board, "dsno")->value, 1.0);
    }
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

TEST_F(LibraryPlacementTest, SlabOfAHundredPoints) {
    std::vector<Coord> points = ArcPoints(100);
    ASSERT_EQ(m_hollvik.PlaceSlab(100, points.data(), 14, 4, 0.01, 0.015, 1, 0, nullptr, nullptr), API_OK);
    ExpectOutline(*LastObject(), points);
}

TEST_F(LibraryPlacementTest, TakeoffTableHasRoomForTheMasterRows) {
    for (size_t i = 0; i < 150; ++i) {
        TakeoffRow row;
        std::snprintf(row.name, sizeof row.name, "品目%zu", i);
        row.unit_price = 1000;
        row.qty = 2;
        row.amount = 2000;
        m_hollvik.m_takeoff[i] = row;
    }
    ASSERT_EQ(m_hollvik.PlaceTakeoffTable(Coord(5, 0), 10, nullptr, nullptr), API_OK);
    const PlanElement* table = LastObject();
    ASSERT_NE(table, nullptr);
    for (const char* name : {"No", "Const_Name", "Maker", "Item"}) {
        const ParamValue* p = TestHost::Param(*table, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_EQ(p->type, API_PARAM_TEXT) << name;
        ASSERT_GE(p->texts.size(), 150u) << name;
        EXPECT_EQ(p->texts.size(), p->CellCount()) << name;
    }
    EXPECT_EQ(TestHost::Param(*table, "No")->texts[149], "品目149");
    EXPECT_EQ(TestHost::Param(*table, "Item")->texts[0], "2,000");
    EXPECT_EQ(TestHost::Param(*table, "Total")->text,
              "\x5C"
              "300,000");
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

}  // namespace

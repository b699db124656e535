// The object writers against a host stand-in: which part, which element
// fields and which parameter values each placement hands over.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "FakeHost.h"
#include "PlacementCase.h"
#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ObjectPlacement.h"
#include "support/SavedSettings.h"

namespace {

using coretest::CreatedElement;
using coretest::FakeHost;
using coretest::FakeParam;
using coretest::FakePart;
using coretest::Array;
using coretest::Real;
using coretest::Text;
using coretest::ExpectFields;
using coretest::PlacementCase;
using coretest::Value;

// The rows argument sizes the two-column coords array, so it caps how many outline points fit. The
// dsno parameter starts at -1, a value no run number takes here, which lets a case show that a
// placement left it alone.
std::vector<FakeParam> OutlineParams(int rows) {
    return {Real("ZZYZX", 0.05), Real("num_coords"), Array("coords", API_PARAM_REAL, rows, 2),
            Real("pen_color"),   Real("ltype"),      Real("flags"),
            Text("IRO"),         Real("dsno", -1)};
}

// One list serves fences, gates, posts, the step and the hatch, so it is wider than what a single
// placement fills. A case names just the parameters it cares about; the rest go unchecked.
std::vector<FakeParam> CodeParams() {
    return {Real("flags"),  Real("A"),     Text("TYPE"),   Text("HTYPE"),  Text("IRO"),     Text("DTYPE"),
            Text("HIRAKI"), Text("TSURI"), Text("STA_OP"), Text("END_OP"), Real("dsno", -1)};
}

// Every maker part with every parameter any placement writes, so that a
// parameter that is not written shows its default.
void AddMakerParts(FakeHost& host) {
    // 800 rows of two columns give the 1600 cells that OutlinePointsGoIntoTheCoordsRows counts.
    // The joist and slab parts get 100 rows.
    host.AddPart({"Hollvikボード", 1.0, 1.0, OutlineParams(800)});
    host.AddPart({"Hollvik大引", 1.0, 1.0, OutlineParams(100)});
    host.AddPart({"Hollvikスラブ", 1.0, 1.0, OutlineParams(100)});
    // ISHI starts at -5 because a placement writes 0 on a slab and 1 on stones. A default of 0
    // would hide a pillar on a slab that was never given its value.
    host.AddPart({"Hollvik束柱",
                  0.09,
                  0.09,
                  {Real("pen_color"), Real("ZZYZX"), Real("flags"), Text("DTYPE"), Text("TYPE1"),
                   Text("TYPE2"), Real("ISHI", -5), Real("RAD"), Real("dsno", -1), Text("IRO")}});
    host.AddPart(
        {"Hollvik拾出",
         6.0,
         4.0,
         {Array("No", API_PARAM_TEXT, 10, 1), Array("Const_Name", API_PARAM_TEXT, 10, 1),
          Array("Maker", API_PARAM_TEXT, 5, 2), Array("Item", API_PARAM_TEXT, 10, 1), Text("Total")}});
    // The two numbers after a part's name come back as the fields a and b where a placement keeps
    // the part's own size, as the gate does with 0.785 and 0.04. A fence sets a to its length and
    // b to 1.0, so 1.2 and 0.03 must not show up in its row.
    host.AddPart({"HollvikVQウッドフェンス", 1.2, 0.03, CodeParams()});
    host.AddPart({"HollvikVQD手摺ゲート", 0.785, 0.04, CodeParams()});
    host.AddPart({"HollvikVQD手摺用柱", 0.075, 0.075, CodeParams()});
    host.AddPart({"Hollvikネイラ手摺", 1.2, 0.04, CodeParams()});
    host.AddPart({"Hollvikネイラ手摺90角柱", 0.09, 0.09, CodeParams()});
    host.AddPart({"Hollvikステップ", 0.85, 0.45, CodeParams()});
    host.AddPart({"Hollvik点検口", 0.4, 0.395, CodeParams()});
    // The notation part comes thirteenth in this order, the index LibraryIndexOf expects for it.
    // Its single parameter lets a test notice when a placement adds or drops one, and its 0.15 is
    // the b that the notation case expects.
    host.AddPart({"躯体表記", 1.0, 0.15, {Real("ZZYZX", 0.3)}});
}

// Keeps the module's globals as they were around each test.
class PlacementTest : public ::testing::Test {
protected:
    // The parts are added before the host is attached, so a placement finds them from its first
    // call.
    void SetUp() override {
        AddMakerParts(m_host);
        m_host.Attach();
    }
    void TearDown() override { m_host.Detach(); }

    // Needs at least one created element, so callers assert that the placement succeeded before
    // they use it. After another placement it gives the newer element; copy values out first when
    // two placements are to be compared.
    const CreatedElement& Last() const { return m_host.Created().back(); }

    // Members are built in this order and destroyed in reverse, so the saved settings are taken
    // before the host and the Hollvik object exist and go away after both.
    hollvik_test::SavedSettings m_saved;
    FakeHost m_host;
    Hollvik m_hollvik;
};

// Checks just the parameters named in the table, so a row may leave out those that do not matter
// to it. The type held by the variant decides whether the number or the text of the parameter is
// compared.
void ExpectParams(const CreatedElement& created, const std::map<std::string, Value>& expected,
                  const std::string& label) {
    for (const auto& [name, value] : expected) {
        const FakeParam* p = created.Param(name);
        // A missing parameter ends this function, since p is read next, but not the caller, which
        // goes on with its next row.
        ASSERT_NE(p, nullptr) << label << ": " << name;
        if (std::holds_alternative<double>(value))
            EXPECT_DOUBLE_EQ(p->value, std::get<double>(value)) << label << ": " << name;
        else
            EXPECT_EQ(p->text, std::get<std::string>(value)) << label << ": " << name;
    }
}

// A unit square away from the origin, so that no written coordinate is 0 and an untouched cell can
// be told from a written one. The outline cases expect the position 0, 0: the points go over as
// plan coordinates, not relative to the object.
const Coord g_square[4] = {{1, 1}, {2, 1}, {2, 2}, {1, 2}};

void LineTwoSettings() {
    g_deckset.deck_line = 2;
    g_deckset.color = 2;
    g_deckset.joist_type = 2;
    g_deckset.deck_base = DeckBaseSlab;
    g_deckset.pillar_spec = &g_pillar_specs_22[3];
}

// Builds the table without touching a global: the settings and place functions run later, one row
// at a time, in the test's loop. A row therefore must set up what it needs itself and may not
// count on the row above.
std::vector<PlacementCase> PlacementCases() {
    // Both are non-zero and differ from the arguments used below, so a field a placement leaves
    // alone is recognisable. A board keeps the angle 0.125 but writes its level, while the
    // notation writes its angle and keeps the level 0.25.
    const double kDefaultAngle = 0.125, kDefaultLevel = 0.25;  // the stand-in's element defaults
    return {
        {"board",
         LineTwoSettings,
         [](Hollvik& h, int* id, int* type) {
             // The arguments after the points arrive as pen_color 3, ltype 1, level 0.45, ZZYZX
             // 0.036 and head byte 10. The flags 0x10002 are 65536 + 2 = 65538, which must survive
             // the trip through a double parameter.
             return h.PlaceBoard(4, g_square, 3, 1, 0.45, 0.036, 10, 0x10002, id, type);
         },
         "Hollvikボード",
         {0, 0, kDefaultAngle, 0.45, 1.0, 1.0, 10},
         {{"ZZYZX", 0.036},
          {"num_coords", 4.0},
          {"pen_color", 3.0},
          {"ltype", 1.0},
          {"flags", 65538.0},
          {"IRO", std::string("ﾗｲﾄｵｰｸ")},
          {"dsno", 2.0}}},
        {"joist",
         LineTwoSettings,
         [](Hollvik& h, int* id, int* type) {
             // Runs under the same colour setting as the board, yet IRO is expected to stay empty:
             // a joist passes on no colour. It does carry the run number 2.
             return h.PlaceJoist(4, g_square, 2, 25, 0.414, 0.065, 10, 16, id, type);
         },
         "Hollvik大引",
         {0, 0, kDefaultAngle, 0.414, 1.0, 1.0, 10},
         {{"ZZYZX", 0.065},
          {"num_coords", 4.0},
          {"pen_color", 2.0},
          {"ltype", 25.0},
          {"flags", 16.0},
          {"IRO", std::string("")},
          {"dsno", 2.0}}},
        {"slab",
         LineTwoSettings,
         [](Hollvik& h, int* id, int* type) {
             // Unlike the board and the joist, the slab is expected to leave dsno at the part's
             // default of -1.
             return h.PlaceSlab(4, g_square, 14, 4, 0.01, 0.015, 1, 0, id, type);
         },
         "Hollvikスラブ",
         {0, 0, kDefaultAngle, 0.01, 1.0, 1.0, 1},
         {{"ZZYZX", 0.015},
          {"num_coords", 4.0},
          {"pen_color", 14.0},
          {"ltype", 4.0},
          {"flags", 0.0},
          {"IRO", std::string("")},
          {"dsno", -1.0}}},
        {"pillar line 2 steel on a slab",
         LineTwoSettings,
         [](Hollvik& h, int* id, int* type) {
             // 0.314 arrives as ZZYZX and 0.5 as RAD, while 0.33 shows up in none of the expected
             // fields: the level is 0.0, not the default 0.25. Colour 2 is set here too, but IRO
             // stays empty.
             return h.PlacePillar(Coord(3, 4), 1, 0.314, 0.33, 0.5, 10, 0, id, type);
         },
         "Hollvik束柱",
         {3, 4, kDefaultAngle, 0.0, 0.09, 0.09, 10},
         {{"pen_color", 1.0},
          {"ZZYZX", 0.314},
          {"flags", 0.0},
          {"DTYPE", std::string("ﾈｲﾗ")},
          {"TYPE1", std::string("ｽﾁｰﾙ")},
          {"TYPE2", std::string("調整機能付束柱Lﾀｲﾌﾟ")},
          {"ISHI", 0.0},
          {"RAD", 0.5},
          {"dsno", 2.0},
          {"IRO", std::string("")}}},
        {"pillar line 1 aluminium on stones",
         [] {
             g_deckset.deck_line = 1;
             g_deckset.joist_type = 1;
             g_deckset.deck_base = DeckBaseStones;
             g_deckset.pillar_spec = &g_pillar_specs_11[0];
         },
         [](Hollvik& h, int* id, int* type) {
             // The negative RAD must pass through with its sign.
             return h.PlacePillar(Coord(1, 2), 1, 0.316, 0, -1.25, 10, 0, id, type);
         },
         "Hollvik束柱",
         {1, 2, kDefaultAngle, 0.0, 0.09, 0.09, 10},
         {{"DTYPE", std::string("ｵﾙﾃ")},
          {"TYPE1", std::string("ｱﾙﾐ")},
          {"TYPE2", std::string("束柱ｱﾙﾐ")},
          {"ISHI", 1.0},
          {"RAD", -1.25}}},
        {"pillar without a pillar row",
         [] { g_deckset.pillar_spec = nullptr; },
         [](Hollvik& h, int* id, int* type) {
             // With pillar_spec null the pillar is still placed and the call still succeeds; TYPE2
             // is then empty.
             return h.PlacePillar(Coord(1, 2), 1, 0.3, 0, 0, 10, 0, id, type);
         },
         "Hollvik束柱",
         {1, 2, kDefaultAngle, 0.0, 0.09, 0.09, 10},
         {{"TYPE2", std::string("")}}},
        {"building-body notation",
         [] {},
         [](Hollvik& h, int* id, int* type) {
             // The object starts at the fourth point and runs to the first. From (1, 1) to (4, 5)
             // is (3, 4), hence the length 5 and the angle atan2(4, 3). The leading 9 and 4 appear
             // in no expected value.
             return h.PlaceBuildingNotation(9, 4, Coord(4, 5), Coord(4, 4.85), Coord(1, 0.85), Coord(1, 1),
                                            10, id, type);
         },
         "躯体表記",
         {1, 1, std::atan2(4.0, 3.0), kDefaultLevel, 5.0, 0.15, 10},
         {{"ZZYZX", 0.3}}},
        {"fence line 1 ignores the cut code",
         [] {
             // Starting from a fresh record leaves line_index at 0, the first line. There type 6
             // is 縦格子, height 2 is H:1000 and colour 3 is ﾎﾜｲﾄ.
             g_fence_settings = FenceSettings{};
             g_fence_settings.fence_type = 6;
             g_fence_settings.color = 3;
             g_fence_settings.height_type = 2;
         },
         [](Hollvik& h, int* id, int* type) {
             // The length 1.1 goes to two places, the element's a and the parameter A. The cut
             // code 12 must leave STA_OP and END_OP empty on this line; the next row passes the
             // same code on the second line and gets both filled.
             return h.PlaceFence(12, Coord(2, 3), 0.75, 1.1, 0.45, 11, 0, id, type);
         },
         "HollvikVQウッドフェンス",
         {2, 3, 0.75, 0.45, 1.1, 1.0, 11},
         {{"flags", 0.0},
          {"A", 1.1},
          {"TYPE", std::string("縦格子")},
          {"HTYPE", std::string("H:1000")},
          {"IRO", std::string("ﾎﾜｲﾄ")},
          {"STA_OP", std::string("")},
          {"END_OP", std::string("")}}},
        {"handrail line 2 with cut code 12",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_fence_settings.fence_type = 2;
             g_fence_settings.color = 1;
         },
         [](Hollvik& h, int* id, int* type) {
             // The two digits of the cut code stand for the two ends: 1 gives 中間 for STA_OP and 2
             // gives 45°ｶｯﾄ for END_OP.
             return h.PlaceFence(12, Coord(0, 0), 1.5, 0.95, 0.5, 11, 0, id, type);
         },
         "Hollvikネイラ手摺",
         {0, 0, 1.5, 0.5, 0.95, 1.0, 11},
         {{"A", 0.95},
          {"TYPE", std::string("ｽｸｴｱ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ｱｼﾞｱﾝﾌﾞﾗｳﾝ")},
          {"STA_OP", std::string("中間")},
          {"END_OP", std::string("45°ｶｯﾄ")}}},
        {"corner post line 1",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.color = 2;
         },
         [](Hollvik& h, int* id, int* type) {
             // Post type 2 is the corner post. Its a and b are the part's own 0.075, since a post
             // is handed no length.
             return h.PlaceHandrailPost(2, Coord(5, 6), 0.3, 0.45, 11, 0, id, type);
         },
         "HollvikVQD手摺用柱",
         {5, 6, 0.3, 0.45, 0.075, 0.075, 11},
         {{"TYPE", std::string("ﾃﾞｯｷ手摺用ｺｰﾅｰ")},
          {"HTYPE", std::string("H:800")},
          {"IRO", std::string("ﾀﾞｰｸﾌﾞﾗｳﾝ")}}},
        {"gate hinge post with the fence on line 2",
         [] {
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_fence_settings.color = 1;
             g_gate_settings = GateSettings{};
             g_gate_settings.color = 2;
         },
         [](Hollvik& h, int* id, int* type) {
             return h.PlaceHandrailPost(4, Coord(1, 0), 0, 0.6, 11, 0, id, type);
         },
         // A gate is a line-1 product: its posts are line-1 gate posts, not
         // the 90 mm posts of the line-2 fence.
         "HollvikVQD手摺用柱",
         {1, 0, 0, 0.6, 0.075, 0.075, 11},
         {{"TYPE", std::string("ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱")}, {"IRO", std::string("ﾀﾞｰｸﾌﾞﾗｳﾝ")}}},
        {"gate end post with the fence on line 2",
         [] {
             // The fence keeps its default colour 1 and the gate gets 3, so ﾎﾜｲﾄ again shows that
             // the gate's record was read.
             g_fence_settings = FenceSettings{};
             g_fence_settings.line_index = 1;
             g_gate_settings = GateSettings{};
             g_gate_settings.color = 3;
         },
         [](Hollvik& h, int* id, int* type) {
             return h.PlaceHandrailPost(3, Coord(1, 0), 0, 0.6, 11, 0, id, type);
         },
         "HollvikVQD手摺用柱",
         {1, 0, 0, 0.6, 0.075, 0.075, 11},
         {{"TYPE", std::string("ﾃﾞｯｷ手摺ｹﾞｰﾄ用ｴﾝﾄﾞ柱")}, {"IRO", std::string("ﾎﾜｲﾄ")}}},
        {"gate",
         [] {
             g_gate_settings = GateSettings{};
             g_gate_settings.gate_type = 3;
             g_gate_settings.height_type = 2;
             g_gate_settings.color = 3;
         },
         [](Hollvik& h, int* id, int* type) {
             // The leading 1 is the hinge side and becomes TSURI 右. HIRAKI comes from the fresh
             // gate record, as this row does not set it.
             return h.PlaceGate(1, Coord(1, 1), -1.0, 0.45, 11, 0, id, type);
         },
         "HollvikVQD手摺ゲート",
         {1, 1, -1.0, 0.45, 0.785, 0.04, 11},
         {{"flags", 0.0},
          {"TYPE", std::string("ｸﾛｽ")},
          {"HTYPE", std::string("H:1000")},
          {"IRO", std::string("ﾎﾜｲﾄ")},
          {"HIRAKI", std::string("奥")},
          {"TSURI", std::string("右")}}},
        {"step on line 2 with deck colour 1",
         [] {
             // The colour is the deck's, but the line that gives it a name is the step's. The
             // freshly reset deck would read colour 1 as ﾅﾁｭﾗﾙ; with the step's line_index 1 it
             // becomes ｱｼﾞｱﾝﾌﾞﾗｳﾝ.
             g_deckset.color = 1;
             g_step_settings = StepSettings{};
             g_step_settings.line_index = 1;
             g_step_settings.step_type = 2;
         },
         [](Hollvik& h, int* id, int* type) { return h.PlaceStep(Coord(2, 2), 0.2, 0.3, 7, id, type); },
         "Hollvikステップ",
         {2, 2, 0.2, 0.3, 0.85, 0.45, 7},
         {{"DTYPE", std::string("ﾈｲﾗ")},
          {"IRO", std::string("ｱｼﾞｱﾝﾌﾞﾗｳﾝ")},
          {"TYPE", std::string("Lﾀｲﾌﾟ(2段)")},
          {"flags", 0.0}}},
        {"inspection hatch",
         [] {},
         [](Hollvik& h, int* id, int* type) { return h.PlaceInspectionHatch(Coord(7, 8), 10, 3, id, type); },
         "Hollvik点検口",
         {7, 8, 0.0, 0.0, 0.4, 0.395, 10},
         {{"flags", 3.0}, {"dsno", 2.0}}},
    };
}

// Gives the 1-based library index a part should have. A name found nowhere yields -1, so a
// misspelt part in the table fails the comparison instead of matching by chance.
int LibraryIndexOf(const char* part) {
    for (int i = 0; i < 12; ++i)
        if (std::string(g_libpart_names[i]) == part) return i + 1;
    return std::string(part) == g_notation_part_name ? 13 : -1;
}

TEST_F(PlacementTest, EachPlacementWritesItsPartFieldsAndParameters) {
    for (const PlacementCase& c : PlacementCases()) {
        // Each row starts from default deck settings, as the rows before it leave their own behind
        // and some rows set nothing at all.
        g_deckset = DeckSet{};
        // Three history entries make the run number 2, the dsno that the rows expect.
        g_deckset_history.assign(3, DeckSet{});
        c.settings();
        // The host keeps the elements of earlier rows, so the count is taken per row. Exactly one
        // more must appear, which also catches a placement that creates a second object.
        size_t before = m_host.Created().size();
        // -7 is neither an id nor a type the checks accept, so an output the placement forgot to
        // write is noticed.
        int id = -7, type = -7;
        // A failure here ends the whole loop and the later rows do not run; the expectations
        // further down let it go on.
        ASSERT_EQ(c.place(m_hollvik, &id, &type), API_OK) << c.label;
        ASSERT_EQ(m_host.Created().size(), before + 1) << c.label;
        const ApiElement& e = Last().element;
        EXPECT_EQ(id, e.head.id) << c.label;
        EXPECT_EQ(type, API_ELEM_OBJECT) << c.label;
        EXPECT_EQ(e.object.libpart_index, LibraryIndexOf(c.part)) << c.label;
        ExpectFields(e, c.fields, c.label);
        ExpectParams(Last(), c.params, c.label);
        EXPECT_EQ(m_host.LiveHandles(), 0u) << c.label << ": a handle was not freed";
    }
}

TEST_F(PlacementTest, OutlinePointsGoIntoTheCoordsRows) {
    // Null id and type pointers must be accepted: a caller that does not need them may leave them
    // out.
    ASSERT_EQ(m_hollvik.PlaceBoard(4, g_square, 3, 1, 0.45, 0.05, 10, 0, nullptr, nullptr), API_OK);
    const FakeParam* coords = Last().Param("coords");
    ASSERT_NE(coords, nullptr);
    ASSERT_EQ(coords->numbers.size(), 1600u);
    // Four points fill the first eight cells as x, y pairs. The two cells of the fifth row must
    // still be 0.
    std::vector<double> first(coords->numbers.begin(), coords->numbers.begin() + 10);
    EXPECT_EQ(first, (std::vector<double>{1, 1, 2, 1, 2, 2, 1, 2, 0, 0}));
}

// The rows written and the count handed over are separate because they can differ: a length array
// gets no points, yet num_coords still says 5.
struct CoordsCase {
    const char* label;
    FakeParam coords;
    int points;
    size_t rows_written;  // rows that must hold the points
    double num_coords;
};

TEST(CoordsParameter, WrittenOnlyIntoARealArrayOfTwoColumns) {
    // The ten values are all different, so a swapped or shifted cell cannot pass.
    const Coord points[5] = {{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}};
    CoordsCase cases[] = {
        {"real 10 x 2", Array("coords", API_PARAM_REAL, 10, 2), 5, 5, 5},
        {"fewer rows than points", Array("COORDS", API_PARAM_REAL, 3, 2), 5, 3, 3},
        {"length array", Array("coords", API_PARAM_LENGTH, 10, 2), 5, 0, 5},
        {"three columns", Array("coords", API_PARAM_REAL, 10, 3), 5, 0, 5},
        {"one row", Array("coords", API_PARAM_REAL, 1, 2), 1, 0, 1},
        {"single value", Real("coords", 9), 5, 0, 5},
    };
    for (CoordsCase& c : cases) {
        FakeHost host;
        // The part has just two of the parameters a board writes. The placement must succeed all
        // the same and skip the ones that are not there.
        host.AddPart({"Hollvikボード", 1, 1, {Real("num_coords"), c.coords}});
        host.Attach();
        Hollvik h;
        ASSERT_EQ(h.PlaceBoard(c.points, points, 3, 1, 0, 0.05, 10, 0, nullptr, nullptr), API_OK) << c.label;
        const CreatedElement& created = host.Created().back();
        // The parameter is taken by position because one case spells it COORDS.
        const FakeParam* coords = created.params.size() == 2 ? &created.params[1] : nullptr;
        ASSERT_NE(coords, nullptr) << c.label;
        const size_t cells = c.coords.dim1 * std::max(c.coords.dim2, 1);
        EXPECT_EQ(coords->numbers.size(), c.coords.dim1 > 0 ? cells : 0u)
            << c.label << ": the array changed size";
        for (size_t i = 0; i < coords->numbers.size(); ++i) {
            // Cell i belongs to row i / 2, with x in the even and y in the odd cells. In the 10 x
            // 2 case cell 9 is the y of the fifth point, 10, and cell 10 is already past the
            // points and must be 0.
            bool written = c.coords.dim2 == 2 && i / 2 < c.rows_written;
            double expected = written ? (i % 2 == 0 ? points[i / 2].x : points[i / 2].y) : 0.0;
            EXPECT_EQ(coords->numbers[i], expected) << c.label << " cell " << i;
        }
        // Where coords is no real array its single value must be left alone too, such as the 9 of
        // the last case.
        if (c.coords.type != API_PARAM_REAL || c.coords.dim1 == 0) {
            EXPECT_EQ(coords->value, c.coords.value) << c.label;
        }
        // A usable array limits the count to its rows: five points into three rows give 3, so the
        // part never reads beyond what was written.
        EXPECT_EQ(created.params[0].value, c.num_coords) << c.label;
        EXPECT_EQ(host.LiveHandles(), 0u) << c.label;
    }
}

// Runs without the PlacementTest fixture, so it saves g_deckset, restores it and empties the
// history itself.
TEST(ParamNames, MatchWithoutRegardToAsciiCase) {
    FakeHost host;
    host.AddPart({"Hollvikボード",
                  1,
                  1,
                  {Real("zzyzx"), Real("Num_Coords"), Array("Coords", API_PARAM_REAL, 4, 2), Text("iro"),
                   Real("DSNO", -1), Real("Flags"), Real("flags ")}});
    host.Attach();
    g_deckset_history.assign(1, DeckSet{});
    DeckSet saved = g_deckset;
    g_deckset = DeckSet{};
    Hollvik h;
    ASSERT_EQ(h.PlaceBoard(4, g_square, 3, 1, 0, 0.05, 10, 7, nullptr, nullptr), API_OK);
    const CreatedElement& c = host.Created().back();
    EXPECT_EQ(c.Param("zzyzx")->value, 0.05);
    EXPECT_EQ(c.Param("Num_Coords")->value, 4.0);
    // Cell 7 is the y of the fourth point, (1, 2).
    EXPECT_EQ(c.Param("Coords")->numbers[7], 2.0);
    EXPECT_EQ(c.Param("iro")->text, "ﾅﾁｭﾗﾙ");
    EXPECT_EQ(c.Param("DSNO")->value, 0.0);
    EXPECT_EQ(c.Param("Flags")->value, 7.0);
    EXPECT_EQ(c.Param("flags ")->value, 0.0);  // a different name
    g_deckset = saved;
    g_deckset_history.clear();
}

// The run number is the history's length less one: one entry gives 0, and a second entry gives 1.
// Placing more objects does not change it.
TEST_F(PlacementTest, RunNumberFollowsTheSettingsHistory) {
    g_deckset_history.assign(1, DeckSet{});
    int first = 0, second = 0;
    ASSERT_EQ(m_hollvik.PlacePillar(Coord(0, 0), 1, 0.3, 0, 0, 10, 0, &first, nullptr), API_OK);
    double dsno_a = Last().Param("dsno")->value;
    ASSERT_EQ(m_hollvik.PlacePillar(Coord(1, 0), 1, 0.3, 0, 0, 10, 0, &second, nullptr), API_OK);
    double dsno_b = Last().Param("dsno")->value;
    // Objects of the same run share dsno but still have ids of their own.
    EXPECT_NE(first, second);
    EXPECT_EQ(dsno_a, 0.0);
    EXPECT_EQ(dsno_b, dsno_a);

    g_deckset_history.push_back(g_deckset);  // the next estimation run
    ASSERT_EQ(m_hollvik.PlacePillar(Coord(2, 0), 1, 0.3, 0, 0, 10, 0, nullptr, nullptr), API_OK);
    EXPECT_EQ(Last().Param("dsno")->value, dsno_a + 1);
}

// The fourth point (0, 0) and the first (0, 2) give a length of 2 and a quarter turn.
TEST_F(PlacementTest, NotationKeepsThePartsParametersAndStandsOnTheBand) {
    ASSERT_EQ(m_hollvik.PlaceBuildingNotation(9, 4, Coord(0, 2), Coord(0.15, 2), Coord(0.15, 0), Coord(0, 0),
                                              10, nullptr, nullptr),
              API_OK);
    EXPECT_DOUBLE_EQ(Last().element.object.angle, 1.5707963267948966);
    EXPECT_DOUBLE_EQ(Last().element.object.a, 2.0);
    EXPECT_EQ(Last().params.size(), 1u);
}

}  // namespace

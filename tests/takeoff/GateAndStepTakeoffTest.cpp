// The gates and steps of the whole plan, read back from their texts and
// booked one by one.
#include <string>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/ObjectPlacement.h"
#include "TakeoffTestSupport.h"

namespace {

using Rows = std::vector<std::string>;

class GateAndStepTakeoffTest : public takeoff_test::TakeoffTest {
protected:
    // An object of a part with the given texts; a null text is left out.
    void Place(LibPart part, const std::vector<std::pair<const char*, const char*>>& texts) {
        ParamValues values;
        for (const auto& t : texts) values.Text(t.first, t.second);
        ObjectFields fields;
        int id = 0, type = 0;
        ASSERT_EQ(PlaceLibPartObject(g_libpart_names[part], fields, values, &id, &type), API_OK);
    }
    Rows Run(int (Hollvik::*pass)()) {
        EXPECT_EQ(hollvik().ReadMasterCsv(), 0);
        hollvik().m_takeoff.clear();
        EXPECT_EQ((hollvik().*pass)(), 0);
        return Bookings();
    }
};

TEST_F(GateAndStepTakeoffTest, GatesByTypeColourAndHeight) {
    // The placement's own texts: gate type 1 in colour 2.
    g_gate_settings = GateSettings{};
    g_gate_settings.color = 2;
    int id = 0, type = 0;
    ASSERT_EQ(hollvik().PlaceGate(HingeLeft, Coord(0, 0), 0.0, 0.45, 11, 0, &id, &type), API_OK);
    ASSERT_EQ(hollvik().PlaceGate(HingeRight, Coord(2, 0), 0.0, 0.45, 11, 0, &id, &type), API_OK);
    Place(LibPartGate, {{"TYPE", "ﾗﾃｨｽ"}, {"IRO", "ﾎﾜｲﾄ"}, {"HTYPE", "H:1000"}});
    // Any other type text is the cross gate; any other colour the third.
    Place(LibPartGate, {{"TYPE", "ｸﾛｽ"}, {"IRO", "ﾅﾁｭﾗﾙ"}, {"HTYPE", "H:800"}});
    Place(LibPartGate, {{"TYPE", "ﾄﾞｱ"}, {"IRO", ""}, {"HTYPE", "H:800"}});
    // Lower-case letters match: "h:800" is the 800 height.
    Place(LibPartGate, {{"TYPE", "ｽｸｴｱ"}, {"IRO", "ﾅﾁｭﾗﾙ"}, {"HTYPE", "h:800"}});
    EXPECT_EQ(Run(&Hollvik::EstimateGates), (Rows{"1,3,710,1000=1", "1,1,720,800=1", "1,2,720,800=2",
                                                "1,1,730,800=1", "1,3,730,800=1"}));
}

TEST_F(GateAndStepTakeoffTest, StepsByLineColourAndType) {
    g_step_settings = StepSettings{};
    g_step_settings.line_index = 1;
    g_step_settings.step_type = StepDouble;
    g_deckset.color = 2;
    int id = 0, type = 0;
    // Line 2, colour 2 "ﾗｲﾄｵｰｸ", two steps: (2, 2, 820, 0).
    ASSERT_EQ(hollvik().PlaceStep(Coord(0, 0), 0.0, 0.0, 7, &id, &type), API_OK);
    Place(LibPartStep, {{"DTYPE", "ｵﾙﾃ"}, {"IRO", "ﾀﾞｰｸﾌﾞﾗｳﾝ"}, {"TYPE", "Sﾀｲﾌﾟ(1段)"}});
    // A line-2 colour name on a line-1 step is none of line 1's: colour 3.
    Place(LibPartStep, {{"DTYPE", "ｵﾙﾃ"}, {"IRO", "ｱｼﾞｱﾝﾌﾞﾗｳﾝ"}, {"TYPE", "Sﾀｲﾌﾟ(1段)"}});
    Place(LibPartStep, {{"DTYPE", "ﾈｲﾗ"}, {"IRO", "ｱｼﾞｱﾝﾌﾞﾗｳﾝ"}, {"TYPE", "?"}});
    EXPECT_EQ(Run(&Hollvik::EstimateSteps),
              (Rows{"1,2,810,0=1", "1,3,810,0=1", "2,1,820,0=1", "2,2,820,0=1"}));
}

// A parameter the object lacks leaves its key 0 and the object
// uncounted.
TEST_F(GateAndStepTakeoffTest, ObjectsWithoutTheirTextsAreNotCounted) {
    hollvik_test::TestHostOptions options;
    options.library = "";
    options.library_json = R"lib({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "HollvikVQD手摺ゲート", "a": 0.785, "b": 0.04, "symbol": "rect",
       "params": [{"name": "TYPE", "type": "text", "value": "ｽｸｴｱ"}, {"name": "IRO", "type": "text", "value": "ﾅﾁｭﾗﾙ"}]},
      {"name": "Hollvikステップ", "a": 0.85, "b": 0.45, "symbol": "rect",
       "params": [{"name": "IRO", "type": "text", "value": "ﾅﾁｭﾗﾙ"}, {"name": "TYPE", "type": "text", "value": "Sﾀｲﾌﾟ(1段)"}]}]})lib";
    hollvik_test::TestHost host(options);
    ASSERT_EQ(host.SetupErrors(), "");
    host.Connect();
    host.WriteHomeFile("Add-Ons/hollvik_master.csv", takeoff_test::ExampleMaster());
    Hollvik local;
    local.m_libpart_ready = false;
    ASSERT_EQ(local.LoadLibPartIndices(), 0);
    ObjectFields fields;
    int id = 0, type = 0;
    ASSERT_EQ(PlaceLibPartObject(g_libpart_names[LibPartGate], fields, ParamValues{}, &id, &type), API_OK);
    ASSERT_EQ(PlaceLibPartObject(g_libpart_names[LibPartStep], fields, ParamValues{}, &id, &type), API_OK);
    ASSERT_EQ(local.ReadMasterCsv(), 0);
    EXPECT_EQ(local.EstimateGates(), 0);  // no HTYPE
    EXPECT_EQ(local.EstimateSteps(), 0);  // no DTYPE
    EXPECT_TRUE(local.m_takeoff.empty());
}

TEST_F(GateAndStepTakeoffTest, NoAccessoriesBookNothing) {
    EXPECT_TRUE(Run(&Hollvik::EstimateGates).empty());
    EXPECT_TRUE(Run(&Hollvik::EstimateSteps).empty());
}

}  // namespace

// Menu items 9 and 10: a step along a picked line and an inspection hatch
// at a picked point, each after its settings dialog.
#include "AccessoryCommandsTest.h"

#include "Hollvik/CommandResult.h"

namespace {

using StepAndHatchInputTest = AccessoryCommandsTest;

const char* const kReminder = "補強根太ツールで、点検口の補強を行ってください。";
const char* const kNoRun = "積算処理が行われていません。先に積算処理を行ってください。";

TEST_F(StepAndHatchInputTest, StepHangsRightOfTheLineBySize) {
    struct Case {
        const char* name;
        int16_t deck_line;
        const char* dialog;  // answers inside the dialog
        const char* type_text;
        const char* dtype_text;
        const char* corner;  // the rubber rectangle's far corner along a line due north from (2, 1)
    };
    // Due north, the right side is east: 0.45 / 0.65 deep in x, 0.85 /
    // 0.9 wide in y.
    const Case cases[] = {
        {"line 1, one step", 1, "ok", "Sﾀｲﾌﾟ(1段)", "ｵﾙﾃ", "(2.4500, 1.8500)"},
        {"line 1, two steps", 1, "set 7 2\nok", "Lﾀｲﾌﾟ(2段)", "ｵﾙﾃ", "(2.6500, 1.8500)"},
        {"line 2 from the deck", 2, "ok", "Sﾀｲﾌﾟ(1段)", "ﾈｲﾗ", "(2.4500, 1.9000)"},
        {"line 2 chosen", 1, "click 5\nset 7 2\nok", "Lﾀｲﾌﾟ(2段)", "ﾈｲﾗ", "(2.6500, 1.9000)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        g_step_settings = StepSettings{};
        g_step_settings.level = 200;
        g_deckset.deck_line = c.deck_line;
        g_deckset.color = 2;
        ASSERT_TRUE(host.Queue(std::string("dialog 32630\n") + c.dialog + "\npoint 2 1\nline 2 5")) << host.Error();
        EXPECT_EQ(Addon().InputStep(), 0);
        EXPECT_FALSE(host.Host().Runner().Failed()) << host.Host().Runner().Error();
        EXPECT_TRUE(host.TranscriptHas(std::string(" - ") + c.corner)) << host.Transcript();
        const auto steps = host.Objects("Hollvikステップ");
        ASSERT_EQ(steps.size(), 1u);
        const planhost::PlanElement& step = *steps[0];
        EXPECT_TRUE(Near(Pos(step), Coord(2, 1), 1e-12));
        EXPECT_DOUBLE_EQ(step.record.object.angle, std::atan2(4.0, 0.0));
        EXPECT_DOUBLE_EQ(step.record.object.level, 0.2);
        EXPECT_EQ(step.record.head.head_byte, 7);
        const planhost::ParamValue* type = host.Param(step, "TYPE");
        const planhost::ParamValue* dtype = host.Param(step, "DTYPE");
        ASSERT_NE(type, nullptr);
        ASSERT_NE(dtype, nullptr);
        EXPECT_EQ(hollvik_test::FromCp932(type->Text()), c.type_text);
        EXPECT_EQ(hollvik_test::FromCp932(dtype->Text()), c.dtype_text);
    }
}

TEST_F(StepAndHatchInputTest, CancelsPlaceNothingAndACancelledDialogKeepsTheSettings) {
    g_step_settings = StepSettings{};
    g_step_settings.step_type = StepDouble;
    g_step_settings.level = 150;
    Answer("dialog 32630\nset 7 1\nset 9 300\ncancel");
    EXPECT_EQ(Addon().InputStep(), 0);
    EXPECT_EQ(g_step_settings.step_type, StepDouble);
    EXPECT_EQ(g_step_settings.level, 150);

    // Confirmed, then the pick is cancelled: the settings are kept, nothing
    // is placed and nothing reported.
    Answer("dialog 32630\nset 9 300\nok\npoint 1 1\ncancel");
    EXPECT_EQ(Addon().InputStep(), 0);
    EXPECT_EQ(g_step_settings.level, 300);
    EXPECT_EQ(Count(API_ELEM_OBJECT), 0);
    EXPECT_TRUE(m_host.Reports().empty());
    ExpectScriptClean();
}

TEST_F(StepAndHatchInputTest, HatchOfTheLatestRunWithItsReminder) {
    DeckSet set = LineOneDeck();
    set.surface_level = 520;
    BeginRun(set);
    BeginRun(set);
    Answer("dialog 32640\nexpect item 10 value 520\nok\npoint 3 1");
    EXPECT_EQ(Addon().InputInspectionHatch(), 0);
    ExpectScriptClean();
    EXPECT_EQ(g_hatch_settings.level, 520);
    // The rubber rectangle is the hatch, 0.4 x 0.395, at the cursor.
    EXPECT_TRUE(m_host.TranscriptHas("[rubber] (3.4000, 1.0000) - (3.4000, 1.3950)"));
    const auto hatches = Objects("Hollvik点検口");
    ASSERT_EQ(hatches.size(), 1u);
    EXPECT_TRUE(Near(Pos(*hatches[0]), Coord(3, 1), 1e-12));
    EXPECT_DOUBLE_EQ(hatches[0]->record.object.level, 0.0);
    EXPECT_EQ(Number(*hatches[0], "dsno"), 1);
    EXPECT_EQ(m_host.Messages(), std::vector<std::string>{kReminder});
}

TEST_F(StepAndHatchInputTest, HatchPlacesNothingWhenItCannot) {
    struct Case {
        const char* name;
        bool run;
        const char* answers;
        int result;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        // The hatch would carry run number -1, which no estimate counts.
        {"no estimation run", false, "dialog 32640\nok\npoint 1 1", kWarned, {kNoRun}},
        {"dialog cancelled", true, "dialog 32640\ncancel", 0, {}},
        // The reminder follows a placement only.
        {"pick cancelled", true, "dialog 32640\nok\ncancel", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        g_deckset_history.clear();
        if (c.run) BeginRun(LineOneDeck());
        ASSERT_TRUE(host.Queue(c.answers)) << host.Error();
        EXPECT_EQ(Addon().InputInspectionHatch(), c.result);
        EXPECT_EQ(host.Count(API_ELEM_OBJECT), 0);
        EXPECT_EQ(host.Messages(), c.messages);
    }
}

// A hatch that cannot be placed (here: its part is not in the library)
// must not tell the user to reinforce it.
TEST_F(StepAndHatchInputTest, NoReminderAfterAFailedPlacement) {
    hollvik_test::TestHostOptions options;
    options.library = "";
    options.library_json = R"({"format": "hollvik-library", "version": 1, "parts": []})";
    hollvik_test::TestHost host(options);
    host.Connect();
    BeginRun(LineOneDeck());
    ASSERT_TRUE(host.Queue("dialog 32640\nok\npoint 1 1")) << host.Error();
    EXPECT_EQ(Addon().InputInspectionHatch(), 0);
    EXPECT_EQ(host.Count(API_ELEM_OBJECT), 0);
    EXPECT_TRUE(host.Messages().empty());
}

}  // namespace

// The gate, step and inspection-hatch settings dialogs against the host's
// dialog manager: what they show from their record and what they read back.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/GateSettingsDlg.h"
#include "dialogs/IESettingsDlg.h"
#include "dialogs/StepSettingsDlg.h"
#include "support/TestHost.h"

namespace {

class AccessoryDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
    }
    // Runs the dialog with the answers after its "dialog ID" line; the
    // closing item. Every expectation among the answers must hold.
    int16_t Run(Dialog& dialog, const std::string& answers) {
        EXPECT_TRUE(m_host.Queue("dialog " + std::to_string(dialog.m_resource_id) + "\n" + answers))
            << m_host.Error();
        const int16_t closing = dialog.DoModal();
        EXPECT_FALSE(m_host.Host().Runner().Failed()) << m_host.Host().Runner().Error();
        return closing;
    }

    hollvik_test::TestHost m_host;
};

TEST_F(AccessoryDialogsTest, GateShowsItsRecordAndReadsEveryItemBack) {
    GateSettingsDlg dialog;
    dialog.m_settings.level = 520;
    ASSERT_EQ(Run(dialog,
                  "expect item 4 text \"スクエア\"\n"
                  "expect item 6 text \"H:800\"\n"
                  "expect item 8 text \"ナチュラル\"\n"
                  "expect item 10 value 520\n"
                  "expect item 13 text \"ゲート用エンド柱\"\n"
                  "set 4 3\nexpect item 4 text \"クロス\"\n"
                  "set 8 2\nexpect item 8 text \"ダークブラウン\"\n"
                  "set 13 2\nexpect item 13 text \"なし\"\n"
                  "set 10 600\n"
                  "ok"),
              kOkButton);
    const GateSettings& s = dialog.m_settings;
    EXPECT_EQ(s.gate_type, GateCross);
    EXPECT_EQ(s.height_type, Height800);
    EXPECT_EQ(s.color, 2);
    EXPECT_EQ(s.level, 600);
    EXPECT_EQ(s.door_stop, 2);
}

TEST_F(AccessoryDialogsTest, GateOffersOneHeightAndTwoDoorStopChoices) {
    GateSettingsDlg dialog;
    // A third door-stop entry or a second height is not there to choose.
    ASSERT_TRUE(m_host.Queue("dialog 32620\nset 13 3\n")) << m_host.Error();
    dialog.DoModal();
    EXPECT_TRUE(m_host.Host().Runner().Failed());
    hollvik_test::TestHost other;
    other.Connect();
    GateSettingsDlg again;
    ASSERT_TRUE(other.Queue("dialog 32620\nset 6 2\n")) << other.Error();
    again.DoModal();
    EXPECT_TRUE(other.Host().Runner().Failed());
}

TEST_F(AccessoryDialogsTest, StepLineTypeAndLevel) {
    StepSettingsDlg dialog;
    dialog.m_settings.line_index = 0;
    dialog.m_settings.step_type = StepSingle;
    dialog.m_settings.level = 300;
    ASSERT_EQ(Run(dialog,
                  "expect item 4 value 1\n"
                  "expect item 5 value 0\n"
                  "expect item 7 text \"１段\"\n"
                  "expect item 9 value 300\n"
                  "click 5\n"
                  "set 7 2\nexpect item 7 text \"２段\"\n"
                  "set 9 250\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(dialog.m_settings.line_index, 1);
    EXPECT_EQ(dialog.m_settings.step_type, StepDouble);
    EXPECT_EQ(dialog.m_settings.level, 250);
}

TEST_F(AccessoryDialogsTest, StepOfLineTwoShowsItsRadio) {
    StepSettingsDlg dialog;
    dialog.m_settings.line_index = 1;
    dialog.m_settings.step_type = StepDouble;
    ASSERT_EQ(Run(dialog, "expect item 5 value 1\nexpect item 4 value 0\nexpect item 7 text \"２段\"\nok"),
              kOkButton);
    EXPECT_EQ(dialog.m_settings.line_index, 1);
    EXPECT_EQ(dialog.m_settings.step_type, StepDouble);
}

TEST_F(AccessoryDialogsTest, HatchSizeIsShownGreyedAndOnlyTheLevelChanges) {
    IESettingsDlg dialog;
    dialog.m_settings.level = 450;
    ASSERT_EQ(Run(dialog,
                  "expect item 4 value 400\nexpect item 4 disabled\n"
                  "expect item 7 value 395\nexpect item 7 disabled\n"
                  "expect item 10 value 450\nexpect item 10 enabled\n"
                  "set 10 380\nok"),
              kOkButton);
    EXPECT_EQ(dialog.m_settings.width, 400);
    EXPECT_EQ(dialog.m_settings.depth, 395);
    EXPECT_EQ(dialog.m_settings.level, 380);
}

TEST_F(AccessoryDialogsTest, CancelClosesWithItemTwo) {
    struct Case {
        const char* name;
        Dialog* dialog;
    };
    GateSettingsDlg gate;
    StepSettingsDlg step;
    IESettingsDlg hatch;
    const Case cases[] = {{"gate", &gate}, {"step", &step}, {"hatch", &hatch}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(*c.dialog, "cancel"), kCancelButton);
    }
}

}  // namespace

/*
 * Runs the fence settings dialog against scripted answers and checks both what its popups show and
 * what its settings record holds afterwards. A test may fill m_settings first, then hands Run a
 * script of expect, set and click steps that ends in ok or cancel, and finally reads the record
 * back from the same dialog object. A small subclass captures the popup contents at OK, so the
 * tests can also check how switching between the two lines refills the lists.
 */
#include <map>
#include <vector>

#include "FenceTestSupport.h"
#include "dialogs/DialogItems.h"
#include "dialogs/FenceSettingsDlg.h"

namespace {

constexpr int16_t kPopups[] = {7, 9, 11, 19, 21};

// Notes how many entries each popup offers when OK is clicked.
class CountingFenceDlg : public FenceSettingsDlg {
public:
    int16_t OnOK() override {
        for (int16_t item : kPopups) {
            // Counted at the moment of OK, so after a line switch these are the refilled lists. A
            // cancelled run leaves the map as it was.
            m_entries[item] = PopupEntryCount(m_resource_id, item);
            // Popup positions start at 1. The values are appended, so a second OK on the same
            // dialog object would double the list.
            for (int32_t p = 1; p <= m_entries[item]; ++p)
                m_user_values[item].push_back(PopupUserValue(m_resource_id, item, p));
        }
        // The base handler still decides the closing code that DoModal hands back to Run.
        return FenceSettingsDlg::OnOK();
    }
    std::map<int16_t, int32_t> m_entries;
    std::map<int16_t, std::vector<intptr_t>> m_user_values;
};

class FenceSettingsDlgTest : public FenceTest {
protected:
    int16_t Run(const std::string& answers) {
        // The answers must be queued before DoModal, which consumes them while it runs. The
        // script's first line names the dialog resource it expects.
        Answer("dialog 32610\n" + answers);
        int16_t closing = m_dialog.DoModal();
        ExpectScriptClean();
        return closing;
    }

    // Run does not reset the dialog, so its record carries over from one run to the next within a
    // test.
    CountingFenceDlg m_dialog;
};

TEST_F(FenceSettingsDlgTest, DefaultsShowLineOneWithItsChoices) {
    ASSERT_EQ(Run("expect item 4 value 1\n"
                  "expect item 13 value 1\n"
                  "expect item 16 value 450\n"
                  "expect item 7 text \"ラティス\"\n"
                  "expect item 9 text \"H:800\"\n"
                  "expect item 11 text \"ナチュラル\"\n"
                  "expect item 19 text \"手摺用柱エンド\"\n"
                  "expect item 21 text \"手摺用柱エンド\"\n"
                  "ok"),
              kOkButton);
    const FenceSettings& s = m_dialog.m_settings;
    EXPECT_EQ(s.line_index, 0);
    EXPECT_EQ(s.fence_type, FenceLattice);
    EXPECT_EQ(s.height_type, Height800);
    EXPECT_EQ(s.color, 1);
    EXPECT_EQ(s.layout, FenceStandardModules);
    EXPECT_EQ(s.level, 450);
    EXPECT_EQ(s.start_post, EndPostEnd);
    EXPECT_EQ(s.end_post, EndPostEnd);
    EXPECT_EQ(m_dialog.m_entries, (std::map<int16_t, int32_t>{{7, 6}, {9, 2}, {11, 3}, {19, 3}, {21, 3}}));
    // User values run one below the positions: the sixth entry carries 5, while choosing it stores
    // 6 in fence_type.
    EXPECT_EQ(m_dialog.m_user_values[7], (std::vector<intptr_t>{0, 1, 2, 3, 4, 5}));
}

// Each item reaches its field, and a 1-based popup position is what the
// record keeps.
TEST_F(FenceSettingsDlgTest, EveryItemReachesItsField) {
    ASSERT_EQ(Run("set 7 6\nset 9 2\nset 11 3\nclick 14\nset 16 600\nset 19 2\nset 21 3\nok"), kOkButton);
    const FenceSettings& s = m_dialog.m_settings;
    EXPECT_EQ(s.fence_type, FenceVerticalBars);
    EXPECT_EQ(s.height_type, Height1000);
    EXPECT_EQ(s.color, 3);
    EXPECT_EQ(s.layout, FenceEqualDivision);
    EXPECT_EQ(s.level, 600);
    EXPECT_EQ(s.start_post, EndPostGateHinge);
    EXPECT_EQ(s.end_post, EndPostNone);
}

TEST_F(FenceSettingsDlgTest, RecordGivenBeforeTheRunIsShown) {
    m_dialog.m_settings.line_index = 1;
    m_dialog.m_settings.fence_type = 2;
    m_dialog.m_settings.color = 2;
    m_dialog.m_settings.layout = FenceEqualDivision;
    m_dialog.m_settings.level = 320;
    m_dialog.m_settings.end_post = EndPostNone;
    ASSERT_EQ(Run("expect item 5 value 1\n"
                  "expect item 14 value 1\n"
                  "expect item 16 value 320\n"
                  "expect item 7 text \"スクエア\"\n"
                  "expect item 11 text \"ライトオーク\"\n"
                  "expect item 21 text \"なし\"\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_entries[7], 2);
    EXPECT_EQ(m_dialog.m_entries[9], 1);
}

// Line 2 offers two types, one height and its own colours; the post popups
// keep their entries and choices.
TEST_F(FenceSettingsDlgTest, LineSwitchRefillsTypeHeightAndColour) {
    ASSERT_EQ(Run("set 7 3\nset 11 2\nset 19 2\n"
                  "click 5\n"
                  "expect item 7 text \"スクエア\"\n"
                  "expect item 9 text \"H:800\"\n"
                  "expect item 11 text \"ライトオーク\"\n"
                  "expect item 19 text \"ゲート用吊元柱\"\n"
                  "set 11 1\n"
                  "expect item 11 text \"アジアンブラウン\"\n"
                  "set 11 3\n"
                  "expect item 11 text \"無塗装\"\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_entries, (std::map<int16_t, int32_t>{{7, 2}, {9, 1}, {11, 3}, {19, 3}, {21, 3}}));
    const FenceSettings& s = m_dialog.m_settings;
    EXPECT_EQ(s.line_index, 1);
    EXPECT_EQ(s.fence_type, 2);
    EXPECT_EQ(s.color, 3);
    EXPECT_EQ(s.start_post, EndPostGateHinge);
}

TEST_F(FenceSettingsDlgTest, SwitchBackToLineOneOffersItsSixTypesAgain) {
    ASSERT_EQ(Run("click 5\nset 7 2\nclick 4\n"
                  "expect item 7 text \"プライバシーラティス\"\n"
                  "set 7 6\nset 9 2\nok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_entries[7], 6);
    EXPECT_EQ(m_dialog.m_settings.fence_type, FenceVerticalBars);
    EXPECT_EQ(m_dialog.m_settings.height_type, Height1000);
}

// A type or height line 2 does not have is not kept behind the refilled
// popup: the record holds what the popup shows, also when the dialog is
// cancelled after the switch.
TEST_F(FenceSettingsDlgTest, ChoiceBeyondTheRefilledEntriesMovesToTheLastOne) {
    struct Case {
        const char* name;
        int type;
        int height;
        int16_t expected_type;
    } cases[] = {
        {"cross", 5, 2, 2}, {"vertical bars", 6, 2, 2}, {"privacy lattice", 2, 1, 2}, {"lattice", 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.m_settings = FenceSettings();
        ASSERT_EQ(Run("set 7 " + std::to_string(c.type) + "\nset 9 " + std::to_string(c.height) +
                      "\nclick 5\ncancel"),
                  kCancelButton);
        EXPECT_EQ(m_dialog.m_settings.line_index, 1);
        // The type held is the smaller of the chosen position and 2: cross 5 becomes 2, lattice 1
        // stays 1. Height 2 likewise becomes 1.
        EXPECT_EQ(m_dialog.m_settings.fence_type, c.expected_type);
        EXPECT_EQ(m_dialog.m_settings.height_type, Height800);
    }
}

// The command starts the dialog on the deck's line: choices confirmed on
// line 1 that line 2 lacks are held within its entries from the start.
TEST_F(FenceSettingsDlgTest, StartOnLineTwoHoldsLineOneChoicesWithin) {
    m_dialog.m_settings.line_index = 1;
    m_dialog.m_settings.fence_type = FenceCross;
    m_dialog.m_settings.height_type = Height1000;
    // No click on a line button here: filling the popups at the start already lowers type 5 to 2
    // and height 2 to 1, and cancel keeps the lowered values.
    ASSERT_EQ(Run("expect item 7 text \"スクエア\"\nexpect item 9 text \"H:800\"\ncancel"), kCancelButton);
    EXPECT_EQ(m_dialog.m_settings.fence_type, 2);
    EXPECT_EQ(m_dialog.m_settings.height_type, Height800);
}

}  // namespace

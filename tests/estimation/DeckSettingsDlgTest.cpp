/*
 * Plays scripted answers into the deck settings dialog and checks what its items show, which item
 * closes it and what its record holds afterwards. A test sets up the dialog's m_deckset, queues a
 * script whose "set" and "click" lines act as the user and whose "expect" lines check the items on
 * the way, then runs DoModal. Much of it turns on one sum: the pillar length is the surface level
 * S less the place level P less a fixed depth for the line and joist type. Changing S, P, the line
 * or the joist type therefore also changes the pillar rows offered, and the order of the script
 * lines matters.
 */
#include "EstimationTestSupport.h"
#include "dialogs/DeckSettingsDlg.h"

namespace {

// The messages are compared as whole strings, so they must match the dialog's own texts exactly.
// In turn they say that no pillar type is selected, that the deck kind and the joist type do not
// fit together, and that the pillar pitch must be 100 mm or more.
const char* const kNoPillarRow = "束柱タイプが選択されていません！";
const char* const kNoPillarTable = "デッキ種類と大引きタイプの整合性がとれません！";
const char* const kPitchTooSmall = "束柱ピッチは100mm以上で入力してください。";

// Item numbers used in the scripts: 4 line, 6 surface level, 9 place level, 12 colour, 24 board
// gap, 27 screw and 28 anchor end fixing, 31 joist type, 33 pillar row, 35 pillar length, 38 and
// 39 equal or fixed pitch, 41 pillar pitch. Popup values are positions counted from 1.
class DeckSettingsDlgTest : public EstimationTest {
protected:
    // Runs the dialog on the record with the given answers (the lines after
    // "dialog 32600"); the closing item.
    int16_t Run(const std::string& answers) {
        // The answers have to be queued before DoModal, which uses them up while it runs; a failed
        // "expect" line can therefore be reported only after it returns.
        Answer("dialog 32600\n" + answers);
        int16_t closing = m_dialog.DoModal();
        ExpectScriptClean();
        return closing;
    }

    // Tests change this record before Run() to choose the state the dialog opens in, and read the
    // outcome from the same object.
    DeckSettingsDlg m_dialog;
};

TEST_F(DeckSettingsDlgTest, DefaultsOfferTheAluminiumPillarForLineOne) {
    ASSERT_EQ(Run("expect item 4 text \"オルテウッド\"\n"
                  "expect item 12 text \"ナチュラル\"\n"
                  "expect item 31 text \"アルミ\"\n"
                  "expect item 33 text \"束柱アルミ\"\n"
                  "expect item 35 value 316\n"
                  "expect item 35 disabled\n"
                  "expect item 24 value 5\n"
                  "expect item 24 disabled\n"
                  "expect item 28 value 1\n"
                  "expect item 41 value 1650\n"
                  "expect item 41 disabled\n"
                  "ok"),
              kOkButton);
    const DeckSet& d = m_dialog.m_deckset;
    EXPECT_EQ(d.pillar_size, 316);
    EXPECT_EQ(d.pillar_type, 1);
    // The spec fields are compared by address: the record has to point at the rows of the global
    // tables themselves, and a copy with equal contents would fail.
    EXPECT_EQ(d.pillar_spec, &g_pillar_specs_11[0]);
    EXPECT_EQ(d.joist_spec, &g_joist_specs[0]);
    EXPECT_EQ(d.line_spec, &g_line_specs[0]);
    EXPECT_EQ(d.board_spec, &g_board_specs[0]);
    EXPECT_EQ(d.panel_spec, &g_panel_specs[0]);
    EXPECT_EQ(d.pillar_pitch, 1650);
    EXPECT_EQ(d.surface_level, 450);
    EXPECT_EQ(d.end_fixing, EndFixingAnchor);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(DeckSettingsDlgTest, RadiosAndEditsReachTheRecord) {
    // The place level is set before the surface level on purpose. With P still 0, a surface of 700
    // would be above the 650 limit and be forced down to 190; with P = 100 the height is 600 and
    // stays.
    ASSERT_EQ(Run("click 15\nclick 19\nclick 22\nclick 27\nclick 45\nset 9 100\nset 6 700\nok"), kOkButton);
    const DeckSet& d = m_dialog.m_deckset;
    EXPECT_EQ(d.dimension_mode, DimensionNone);
    EXPECT_EQ(d.board_direction, BoardHorizontal);
    EXPECT_EQ(d.joint_pattern, JointStandard);
    EXPECT_EQ(d.end_fixing, EndFixingScrew);
    EXPECT_EQ(d.deck_base, DeckBaseSlab);
    EXPECT_EQ(d.place_level, 100);
    // 700 - 100 lies within 190 to 650.
    EXPECT_EQ(d.surface_level, 700);
    // The height left after the place level is 600, and the same 134 as for the default deck comes
    // off it: 466.
    EXPECT_EQ(d.pillar_size, 600 - 134);
}

TEST_F(DeckSettingsDlgTest, HeightCheckKeepsTheDeckHeightBuildable) {
    struct Case {
        const char* name;
        int16_t line;
        int16_t joist;
        int surface;  // before the dialog
        int place;
        int pillar_row;  // popup position chosen before the change (0: leave it)
        int new_surface;
        // A surface level, so it includes the place level: with P = 100 the smallest aluminium
        // height of 190 gives 290.
        int expected;
    } cases[] = {
        {"line 1 aluminium, too low", 1, 1, 450, 0, 0, 150, 190},
        {"line 1 aluminium, too high", 1, 1, 450, 0, 0, 700, 190},
        {"line 1 aluminium, upper bound", 1, 1, 450, 0, 0, 650, 650},
        {"line 1 aluminium, lower bound", 1, 1, 450, 0, 0, 190, 190},
        {"line 1 aluminium, placed at 100", 1, 1, 450, 100, 0, 200, 290},
        {"line 1 steel, S type", 1, 2, 450, 0, 1, 120, 145},
        {"line 1 steel, adjustable S type", 1, 2, 450, 0, 2, 120, 200},
        {"line 1 steel, L type", 1, 2, 600, 0, 1, 700, 451},
        {"line 1 steel, adjustable L type", 1, 2, 600, 0, 2, 700, 516},
        {"line 1 steel, deck adjuster", 1, 2, 150, 0, 2, 700, 130},
        {"line 1 steel, lower bound", 1, 2, 450, 0, 1, 130, 130},
        {"line 2 aluminium", 2, 1, 450, 0, 0, 160, 170},
        {"line 2 steel, S type", 2, 2, 300, 0, 1, 700, 131},
        {"line 2 steel, L type", 2, 2, 450, 0, 1, 700, 437},
        {"line 2 steel, adjustable S type", 2, 2, 450, 0, 2, 700, 186},
        {"line 2 steel, adjustable L type", 2, 2, 600, 0, 2, 700, 502},
        {"line 2 steel, deck adjuster", 2, 2, 150, 0, 2, 700, 116},
        {"line 2 wood", 2, 3, 450, 0, 0, 130, 140},
        {"line 2 wood, upper bound", 2, 3, 450, 0, 0, 650, 650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own host, so the check for no messages at the end sees this case
        // alone.
        hollvik_test::TestHost host;
        host.Connect();
        DeckSettingsDlg dialog;
        dialog.m_deckset.deck_line = c.line;
        dialog.m_deckset.joist_type = c.joist;
        dialog.m_deckset.surface_level = c.surface;
        dialog.m_deckset.place_level = c.place;
        std::string answers = "dialog 32600\n";
        // The row has to be picked before the height is typed, since the correction reads the row
        // chosen at that moment.
        if (c.pillar_row != 0) answers += "set 33 " + std::to_string(c.pillar_row) + "\n";
        answers += "set 6 " + std::to_string(c.new_surface) + "\nexpect item 6 value " +
                   std::to_string(c.expected) + "\nok";
        ASSERT_TRUE(host.Queue(answers)) << host.Error();
        EXPECT_EQ(dialog.DoModal(), kOkButton);
        EXPECT_FALSE(host.Host().Runner().Failed()) << host.Host().Runner().Error();
        EXPECT_EQ(dialog.m_deckset.surface_level, c.expected);
        // The height is corrected silently; no warning is shown.
        EXPECT_TRUE(host.Messages().empty());
    }
}

TEST_F(DeckSettingsDlgTest, LineAndJoistChangesCheckTheHeightBeforeTheRefill) {
    // Each change forces the height into the new line and joist type's range
    // first; the pillar rows offered then fit the corrected height.
    struct Case {
        const char* name;
        int16_t line;
        int16_t joist;
        int surface;
        // One script line that switches the line (item 4) or the joist type (item 31).
        const char* change;
        int expected_surface;
        const char* pillar_row;
        int pillar_size;
    } cases[] = {
        {"line 2 to line 1", 2, 1, 180, "set 4 1", 190, "束柱アルミ", 56},
        {"line 1 steel to aluminium", 1, 2, 140, "set 31 1", 190, "束柱アルミ", 56},
        {"line 2 wood to aluminium", 2, 3, 150, "set 31 1", 170, "束柱アルミ", 50},
        {"line 2 steel to wood", 2, 2, 120, "set 31 3", 140, "ネイラ柱90×90", 104},
        {"line 1 aluminium to steel, height within range", 1, 1, 450, "set 31 2", 450, "束柱Ｓタイプ", 335},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        DeckSettingsDlg dialog;
        dialog.m_deckset.deck_line = c.line;
        dialog.m_deckset.joist_type = c.joist;
        dialog.m_deckset.surface_level = c.surface;
        ASSERT_TRUE(host.Queue(std::string("dialog 32600\n") + c.change + "\nexpect item 6 value " +
                               std::to_string(c.expected_surface) + "\nexpect item 33 text \"" +
                               c.pillar_row + "\"\nexpect item 35 value " + std::to_string(c.pillar_size) +
                               "\nok"))
            << host.Error();
        EXPECT_EQ(dialog.DoModal(), kOkButton);
        EXPECT_FALSE(host.Host().Runner().Failed()) << host.Host().Runner().Error();
        EXPECT_EQ(dialog.m_deckset.surface_level, c.expected_surface);
        EXPECT_EQ(dialog.m_deckset.pillar_size, c.pillar_size);
        // The refill has to leave a row chosen, and it is the first one offered.
        ASSERT_NE(dialog.m_deckset.pillar_spec, nullptr);
        EXPECT_EQ(dialog.m_deckset.pillar_type, 1);
        EXPECT_TRUE(host.Messages().empty());
    }
}

TEST_F(DeckSettingsDlgTest, PickingTheSameLineAgainKeepsJoistAndPillarRow) {
    m_dialog.m_deckset.joist_type = JoistSteel;
    ASSERT_EQ(Run("set 33 2\n"
                  "set 4 1\n"
                  "expect item 31 text \"スチール\"\n"
                  "expect item 33 text \"調整機能付束柱Ｓタイプ\"\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_deckset.joist_type, JoistSteel);
    EXPECT_EQ(m_dialog.m_deckset.pillar_type, 2);
    // Popup position and table index differ. The L type, row 1 of the table, does not fit a length
    // of 335 and is not listed, so position 2 is table row 2. pillar_type keeps the position,
    // pillar_spec the table row.
    EXPECT_EQ(m_dialog.m_deckset.pillar_spec, &g_pillar_specs_12[2]);
}

TEST_F(DeckSettingsDlgTest, PillarPopupOffersTheRowsThatFit) {
    // Line 1 steel at S - P = 450: pillar length 335.
    m_dialog.m_deckset.joist_type = JoistSteel;
    ASSERT_EQ(Run("expect item 33 text \"束柱Ｓタイプ\"\n"
                  "set 33 2\n"
                  "expect item 33 text \"調整機能付束柱Ｓタイプ\"\n"
                  "expect item 35 value 335\n"
                  // 51 mm higher the pillar is 386, past the S type's range.
                  "set 6 501\n"
                  "expect item 33 text \"束柱Ｌタイプ\"\n"
                  "expect item 35 value 386\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_deckset.pillar_spec, &g_pillar_specs_12[1]);
    EXPECT_EQ(m_dialog.m_deckset.pillar_size, 386);
    // The L type is now first in the list, so the position goes from 2 back to 1 although the
    // table index is 1 as well.
    EXPECT_EQ(m_dialog.m_deckset.pillar_type, 1);
}

// A height of 50 is far below the aluminium minimum of 190, yet changing P does not correct S as
// changing S would. With no row to take a depth from, item 35 shows the bare 50.
TEST_F(DeckSettingsDlgTest, PlaceLevelRefillsWithoutTheHeightCheck) {
    // S - P = 50 leaves no aluminium pillar: the popup empties, S stays.
    ASSERT_EQ(Run("set 9 400\n"
                  "expect item 6 value 450\n"
                  "expect item 33 text \"\"\n"
                  "expect item 35 value 50\n"
                  "cancel"),
              kCancelButton);
    EXPECT_EQ(m_dialog.m_deckset.pillar_spec, nullptr);
}

TEST_F(DeckSettingsDlgTest, OkWithoutAPillarRowWarnsAndClosesAsCancelled) {
    // A refused OK comes back as the cancel item, so a caller that goes on only for kOkButton
    // never works with a record that lacks a pillar row.
    EXPECT_EQ(Run("set 9 400\nok"), kCancelButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoPillarRow);
    // The transcript also carries the title and the kind of the message box, which Messages()
    // leaves out.
    EXPECT_TRUE(m_host.TranscriptHas("[message] Hollvik (warning): 束柱タイプが選択されていません！"));
}

TEST_F(DeckSettingsDlgTest, LineTwoColoursStandInReverse) {
    struct Case {
        int16_t line;
        int position;
        int16_t color;
        const char* name;
    } cases[] = {
        {2, 1, 3, "無塗装"},     {2, 2, 2, "ライトオーク"},   {2, 3, 1, "アジアンブラウン"},
        {1, 1, 1, "ナチュラル"}, {1, 2, 2, "ダークブラウン"}, {1, 3, 3, "ホワイト"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        DeckSettingsDlg first;
        first.m_deckset.deck_line = c.line;
        ASSERT_TRUE(host.Queue("dialog 32600\nset 12 " + std::to_string(c.position) + "\nok"))
            << host.Error();
        ASSERT_EQ(first.DoModal(), kOkButton);
        EXPECT_EQ(first.m_deckset.color, c.color);

        // Shown again when the dialog opens on that colour.
        DeckSettingsDlg again;
        // Copying the whole record carries the line along with the colour; the same colour number
        // has another name on the other line.
        again.m_deckset = first.m_deckset;
        ASSERT_TRUE(host.Queue(std::string("dialog 32600\nexpect item 12 text \"") + c.name + "\"\nok"))
            << host.Error();
        EXPECT_EQ(again.DoModal(), kOkButton);
        EXPECT_FALSE(host.Host().Runner().Failed()) << host.Host().Runner().Error();
        EXPECT_EQ(again.m_deckset.color, c.color);
    }
}

TEST_F(DeckSettingsDlgTest, SwitchingLineTwoToLineOneResetsJoistAndBoardGap) {
    // A reference into the dialog, so the checks after Run() see what the dialog wrote.
    DeckSet& d = m_dialog.m_deckset;
    d.deck_line = DeckLine2;
    d.joist_type = JoistWood;
    d.board_gap = 20;
    ASSERT_EQ(Run("expect item 31 text \"ネイラウッド\"\n"
                  "expect item 24 value 20\n"
                  "expect item 24 enabled\n"
                  "expect item 27 value 1\n"
                  "expect item 27 disabled\n"
                  "expect item 41 value 1200\n"
                  "set 4 1\n"
                  "expect item 31 text \"アルミ\"\n"
                  "expect item 24 value 5\n"
                  "expect item 24 disabled\n"
                  "expect item 28 enabled\n"
                  "expect item 33 text \"束柱アルミ\"\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(d.deck_line, DeckLine1);
    EXPECT_EQ(d.joist_type, JoistAluminium);
    EXPECT_EQ(d.board_gap, 5);
    EXPECT_EQ(d.joist_spec, &g_joist_specs[0]);
    EXPECT_EQ(d.line_spec, &g_line_specs[0]);
    EXPECT_EQ(d.pillar_spec, &g_pillar_specs_11[0]);
    EXPECT_EQ(d.pillar_pitch, 1650);
}

TEST_F(DeckSettingsDlgTest, LineTwoKeepsScrewFixingAndOffersWood) {
    ASSERT_EQ(Run("set 4 2\n"
                  "expect item 12 text \"無塗装\"\n"
                  "expect item 27 value 1\n"
                  "expect item 27 disabled\n"
                  "expect item 24 enabled\n"
                  "set 24 8\n"
                  "set 31 3\n"
                  "expect item 33 text \"ネイラ柱90×90\"\n"
                  "expect item 35 value 414\n"
                  "expect item 41 value 1200\n"
                  "ok"),
              kOkButton);
    const DeckSet& d = m_dialog.m_deckset;
    EXPECT_EQ(d.deck_line, DeckLine2);
    // Colour 1 (ナチュラル) became position 1 of line 2, that is colour 3.
    EXPECT_EQ(d.color, 3);
    EXPECT_EQ(d.end_fixing, EndFixingScrew);
    EXPECT_EQ(d.board_gap, 8);
    EXPECT_EQ(d.joist_type, JoistWood);
    EXPECT_EQ(d.joist_spec, &g_joist_specs[2]);
    EXPECT_EQ(d.pillar_spec, &g_pillar_specs_23[0]);
    EXPECT_EQ(d.line_spec, &g_line_specs[1]);
    EXPECT_EQ(d.board_spec, &g_board_specs[1]);
    EXPECT_EQ(d.panel_spec, &g_panel_specs[1]);
    EXPECT_EQ(d.pillar_size, 414);
}

TEST_F(DeckSettingsDlgTest, PillarPitchIsEditableForFixedPitchOnly) {
    // Going to equal division and back locks and unlocks the edit but keeps the typed 1200.
    ASSERT_EQ(Run("click 39\n"
                  "expect item 41 enabled\n"
                  "set 41 1200\n"
                  "click 38\n"
                  "expect item 41 disabled\n"
                  "click 39\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_deckset.pillar_layout, PillarFixedPitch);
    EXPECT_EQ(m_dialog.m_deckset.pillar_pitch, 1200);
}

TEST_F(DeckSettingsDlgTest, FixedPitchUnder100WarnsAndClosesAsCancelled) {
    struct Case {
        const char* answers;
        int16_t closing;
        bool warned;
    } cases[] = {
        {"click 39\nset 41 0\nok", kCancelButton, true},
        {"click 39\nset 41 99\nok", kCancelButton, true},
        {"click 39\nset 41 100\nok", kOkButton, false},
        // Under equal division the pitch edit is not used.
        {"click 39\nset 41 99\nclick 38\nok", kOkButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        // The cases share the fixture's host, so the messages of the case before are dropped
        // first; otherwise the counts below would add up.
        m_host.Host().ForgetShown();
        DeckSettingsDlg dialog;
        Answer(std::string("dialog 32600\n") + c.answers);
        EXPECT_EQ(dialog.DoModal(), c.closing);
        ExpectScriptClean();
        if (c.warned) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], kPitchTooSmall);
        } else {
            EXPECT_TRUE(Messages().empty());
        }
    }
}

TEST_F(DeckSettingsDlgTest, NoPillarRowIsToldBeforeTheFixedPitch) {
    // Both refusals apply here: a height of 50 leaves no row, and the pitch of 50 is under 100.
    // Only the first may be shown. The pitch is typed last because a level change can reset it.
    EXPECT_EQ(Run("click 39\nset 9 400\nset 41 50\nok"), kCancelButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoPillarRow);
}

TEST_F(DeckSettingsDlgTest, ChangesOfLevelsOrRowResetThePitchShown) {
    // The typed 1200 is lost once the height changes: the pitch returns to the 1650 of the pillar
    // row, and OK stores that value.
    ASSERT_EQ(Run("click 39\n"
                  "set 41 1200\n"
                  "set 6 500\n"
                  "expect item 41 value 1650\n"
                  "ok"),
              kOkButton);
    EXPECT_EQ(m_dialog.m_deckset.pillar_pitch, 1650);
}

TEST_F(DeckSettingsDlgTest, LineWithoutAPillarTableWarnsAtOpening) {
    // Set before the dialog opens, since the pillar table is looked up at opening. The single
    // message below also shows that Cancel adds no second warning.
    m_dialog.m_deckset.joist_type = JoistWood;  // line 1 has no wood joists
    EXPECT_EQ(Run("expect item 33 text \"\"\ncancel"), kCancelButton);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kNoPillarTable);
}

TEST_F(DeckSettingsDlgTest, CancelCloses) {
    // A changed height that would be valid for OK still closes as cancelled, without a message.
    EXPECT_EQ(Run("set 6 600\ncancel"), kCancelButton);
    EXPECT_TRUE(Messages().empty());
}

}  // namespace

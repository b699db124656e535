// The shell against the stand-in host in-process: the add-on protocol, the
// sketch tools and the menu state through the host's own menu and tools,
// the dialog framework in the host's dialog manager on a real dialog
// resource, and the rubber bands as the host draws them.
#include "Hollvik/Hollvik.h"
#include "Pick/PointInput.h"
#include "TestSettingsDlg.h"
#include "platform/Report.h"
#include "support/TestHost.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using hollvik_test::TestHost;

// Each test gets a fresh host, but the Hollvik instance behind GetInstance() is shared by the
// whole test program. What a test leaves in that instance would reach the next one.
class ShellInHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed assertion in SetUp keeps the test body from running without its library or
        // resources.
        ASSERT_EQ(m_host.SetupErrors(), "");
        // Cleared here as well as in TearDown, so that neither an earlier test nor this one passes
        // a set flag on.
        Hollvik::GetInstance()->m_libpart_ready = false;
    }
    void TearDown() override { Hollvik::GetInstance()->m_libpart_ready = false; }

    // The ASSERT macros leave the enclosing function with a plain return, so these helpers must
    // return void. The host's error text is added to the failure.
    void Attach() { ASSERT_TRUE(m_host.Attach(GetExportedFuncAddrs, SetImportedFuncAddrs)) << m_host.Error(); }
    void Run(const std::string& script) { ASSERT_TRUE(m_host.Run(script)) << m_host.Error(); }
    void Queue(const std::string& answers) { ASSERT_TRUE(m_host.Queue(answers)) << m_host.Error(); }
    // Looks for a substring anywhere in the transcript since it was last cleared, not just in the
    // newest lines.
    bool Has(const std::string& text) const { return m_host.TranscriptHas(text); }

    TestHost m_host;
};

TEST_F(ShellInHostTest, RegistrationShowsNameDescriptionAndMenu) {
    Attach();
    EXPECT_TRUE(Has("Hollvik")) << m_host.Transcript();
    EXPECT_TRUE(Has("Default project in ArchiCAD API Development Kit.")) << m_host.Transcript();
    for (const char* item : {"メーカー(&X)", "Hollvik デッキ積算", "デッキ外形入力", "躯体ライン入力", "幕板ライン入力",
                             "積算処理", "再計算", "フェンス入力", "ゲート入力", "補強用根太入力", "ステップ入力",
                             "点検口入力", "ＣＳＶ出力"})
        EXPECT_TRUE(Has(item)) << item << "\n" << m_host.Transcript();
    EXPECT_TRUE(Has("^32511")) << m_host.Transcript();
}

TEST_F(ShellInHostTest, SketchToolsPresetThePenOfWhatTheUserDraws) {
    Attach();
    // A preset pen applies to the polyline drawn after the command. The commands run in the order
    // 2, 1, 3, so the elements carry the pens 1, 4, 2 in that order.
    Run("menu 2\n"
        "draw polyline 0 5 6 5\n"
        "menu 1\n"
        "draw polyline 0 0 6 0 6 5 0 5 close\n"
        "menu 3\n"
        "draw polyline 0 0 6 0\n");
    auto polylines = m_host.Elements(API_ELEM_POLYLINE);
    ASSERT_EQ(polylines.size(), 3u);
    EXPECT_EQ(polylines[0]->record.attr[0], 1);
    EXPECT_EQ(polylines[1]->record.attr[0], 4);
    EXPECT_EQ(polylines[2]->record.attr[0], 2);
    EXPECT_TRUE(m_host.Host().KeepInMemory());
}

// Items 1 to 3 are on even in an empty plan, item 4 needs a closed outline, and items 5 to 11 need
// the take-off table.
TEST_F(ShellInHostTest, MenuStateFollowsThePlan) {
    Attach();
    Run("menu 3\n");
    EXPECT_TRUE(Has("menu state: 1+ 2+ 3+ 4- 5- 6- 7- 8- 9- 10- 11-")) << m_host.Transcript();
    // Has searches the whole transcript, so it is emptied to make the next match come from the
    // commands that follow.
    m_host.ClearTranscript();
    // The outline is drawn after menu 1, so another command has to run before a menu state with
    // the outline in the plan is written.
    Run("menu 1\ndraw polyline 0 0 6 0 6 5 0 5 close\nmenu 3\n");
    EXPECT_TRUE(Has("menu state: 1+ 2+ 3+ 4+ 5- 6- 7- 8- 9- 10- 11-")) << m_host.Transcript();

    // A placed take-off table switches the take-off items on.
    int id = 0, type = 0;
    // Placed by a direct call instead of a menu command; x = 8 lies to the right of the outline,
    // which ends at x = 6.
    ASSERT_EQ(Hollvik::GetInstance()->PlaceTakeoffTable(Coord(8.0, 0.0), 10, &id, &type), API_OK);
    m_host.ClearTranscript();
    Run("menu 2\n");
    EXPECT_TRUE(Has("menu state: 1+ 2+ 3+ 4+ 5+ 6+ 7+ 8+ 9+ 10+ 11+")) << m_host.Transcript();
}

// When the host refuses the undo session, the command is dropped before it selects a tool or
// presets a pen.
TEST_F(ShellInHostTest, RefusedSessionWritesTheDebugLineAndRunsNothing) {
    Attach();
    Run("refuse-undo\nmenu 1\n");
    ASSERT_EQ(m_host.DebugLines().size(), 1u) << m_host.Transcript();
    // Only the beginning of the line is fixed; what follows the colon is left open.
    EXPECT_EQ(m_host.DebugLines()[0].rfind("Hollvik cannot open undoable session: ", 0), 0u);
    EXPECT_EQ(m_host.Host().SelectedTool(), "");
    Run("draw polyline 0 0 1 0\n");
    ASSERT_EQ(m_host.Count(API_ELEM_POLYLINE), 1);
    // Menu 1 would have preset pen 4, so any other pen shows that the defaults were left alone.
    EXPECT_NE(m_host.Elements(API_ELEM_POLYLINE)[0]->record.attr[0], 4);
}

TEST_F(ShellInHostTest, DialogRadioGroupExchangesAsItsOffset) {
    m_host.Connect();
    // The answers must be queued before DoModal, which runs the dialog to its end before it
    // returns. Item 15 is the second of the group that starts at 14, so the record gets 15 - 14 =
    // 1.
    Queue("dialog 32600\nclick 15\nset 6 600\nok\n");
    TestSettingsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), 1) << m_host.Transcript();
    EXPECT_EQ(dialog.m_record.dimension_mode, 1);
    EXPECT_EQ(dialog.m_record.surface_level, 600);
    // The dialog must not leave the add-on's own resources current once it has closed.
    EXPECT_FALSE(m_host.Host().OwnResourcesCurrent());
}

// Edit 6 is changed to 999, yet the record keeps 450: on cancel the items are not copied back.
// Only item 4 has a change handler, so m_changes stays empty too.
TEST_F(ShellInHostTest, DialogUnmappedMessagesLeaveItOpenAndTheRecordAlone) {
    m_host.Connect();
    // Clicks and changes no map names: the dialog stays open until cancel.
    Queue("dialog 32600\nclick 14\nset 9 300\nclick 18\nset 6 999\ncancel\n");
    TestSettingsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), 2) << m_host.Transcript();
    EXPECT_EQ(dialog.m_record.surface_level, 450);
    EXPECT_EQ(dialog.m_record.dimension_mode, 0);
    EXPECT_TRUE(dialog.m_changes.empty());
}

TEST_F(ShellInHostTest, DialogPopupChangeReachesTheDerivedHandler) {
    m_host.Connect();
    Queue("dialog 32600\nset 4 2\nok\n");
    TestSettingsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), 1) << m_host.Transcript();
    // Counts the handler's calls without looking at the data passed to it. The record's value
    // below comes from the exchange on OK, not from the handler.
    EXPECT_EQ(dialog.m_changes.size(), 1u);
    EXPECT_EQ(dialog.m_record.deck_line, 2);
}

// TestSettingsDlg hands no limits to ExchangeInt, so 5000 is cut to the edit's own upper limit,
// 1300.
TEST_F(ShellInHostTest, DialogEditKeepsToTheResourceRange) {
    m_host.Connect();
    Queue("dialog 32600\nset 6 5000\nok\n");
    TestSettingsDlg dialog;
    EXPECT_EQ(dialog.DoModal(), 1) << m_host.Transcript();
    EXPECT_EQ(dialog.m_record.surface_level, 1300);
}

// With m_refuse set, OnOK first copies the items into the record and then answers with the cancel
// button. That is why the result is 2 while the record already holds 700, unlike after a plain
// cancel.
TEST_F(ShellInHostTest, DialogThatMustNotBeTakenClosesAsCancelled) {
    m_host.Connect();
    Queue("dialog 32600\nset 6 700\nok\n");
    TestSettingsDlg dialog;
    dialog.m_refuse = true;
    EXPECT_EQ(dialog.DoModal(), 2) << m_host.Transcript();
    EXPECT_EQ(dialog.m_record.surface_level, 700);
}

// The two corners are offsets from the cursor. At (2, 1) the corner (0.4, 0.395) becomes (2.4,
// 1.395), and the band is drawn as four sides running round from the cursor.
TEST_F(ShellInHostTest, RectangleRubberBandAtTheCursor) {
    m_host.Connect();
    Queue("point 2 1\n");
    Coord point;
    ASSERT_TRUE(PickAPointByRect("点検口入力", Coord(0.0, 0.0), Coord(0.4, 0.395), &point)) << m_host.Transcript();
    EXPECT_EQ(point, Coord(2.0, 1.0));
    EXPECT_TRUE(Has("点検口入力")) << m_host.Transcript();
    for (const char* line : {"[rubber] (2.0000, 1.0000) - (2.4000, 1.0000)", "[rubber] (2.4000, 1.0000) - (2.4000, 1.3950)",
                             "[rubber] (2.4000, 1.3950) - (2.0000, 1.3950)", "[rubber] (2.0000, 1.3950) - (2.0000, 1.0000)"})
        EXPECT_TRUE(Has(line)) << line << "\n" << m_host.Transcript();
}

// The band hangs on the first point and keeps its own size: (1, 2) plus (0.9, -0.45) gives (1.9,
// 1.55), although the line itself runs 3 units to (4, 2).
TEST_F(ShellInHostTest, LineRectangleRunsEastAndToTheRight) {
    m_host.Connect();
    // The first request takes the point answer, and the second takes the line answer.
    Queue("point 1 2\nline 4 2\n");
    Coord first, second;
    ASSERT_TRUE(PickALineByRect("ステップ入力", Coord(0.0, 0.0), Coord(0.9, -0.45), &first, &second))
        << m_host.Transcript();
    EXPECT_EQ(first, Coord(1.0, 2.0));
    EXPECT_EQ(second, Coord(4.0, 2.0));
    for (const char* line : {"[rubber] (1.0000, 2.0000) - (1.9000, 2.0000)", "[rubber] (1.9000, 2.0000) - (1.9000, 1.5500)",
                             "[rubber] (1.9000, 1.5500) - (1.0000, 1.5500)", "[rubber] (1.0000, 1.5500) - (1.0000, 2.0000)"})
        EXPECT_TRUE(Has(line)) << line << "\n" << m_host.Transcript();
}

TEST_F(ShellInHostTest, CancelledPointIsAlerted) {
    m_host.Connect();
    Queue("cancel\n");
    Coord point;
    EXPECT_FALSE(GetPoint("Enter the first point of the line", &point));
    ASSERT_EQ(m_host.Reports().size(), 1u) << m_host.Transcript();
    // Searched for as a part of the report, so text the host puts around it does not matter.
    EXPECT_NE(m_host.Reports()[0].find("Error in APICmd_GetPointID: " + std::to_string(API_ERR_CANCEL)), std::string::npos);
}

TEST_F(ShellInHostTest, ReportsOfUnnamedCodesAndLongAlerts) {
    m_host.Connect();
    ReportApiError(0x12345, "Place", "text\n");
    ReportApiError(API_OK, "Place", "text\n");
    EXPECT_TRUE(m_host.Reports().empty()) << m_host.Transcript();
    // The temporary string lives until the end of the full statement, so its c_str() stays valid
    // during the call.
    ReportAlert("%s", std::string(600, 'y').c_str());
    ASSERT_EQ(m_host.Reports().size(), 1u);
    EXPECT_NE(m_host.Reports()[0].find(std::string(511, 'y')), std::string::npos);
    // Finding 511 characters in a row but not 512 pins the cut to exactly 511.
    EXPECT_EQ(m_host.Reports()[0].find(std::string(512, 'y')), std::string::npos);
}

}  // namespace

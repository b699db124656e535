/*
 * Drives the plan host's script language at two levels. The parser tests hand text straight to
 * ParseScript and compare the origin, line and reason it reports. The other tests load an add-on
 * into a host, run short scripts against it and read the outcome from the error text, the
 * transcript, the plan elements and the host's counters. Plan and undo history live in the host,
 * so a second Run in the same test carries on from where the first one ended. The last two tests
 * skip scripts and call the host's function table directly.
 */
#include "HostFixture.h"
#include "ScriptParser.h"

namespace planhost_test {
namespace {

class ScriptTest : public HostFixture {
public:
    void SetUp() override {
        HostFixture::SetUp();
        // This local hides the member of the same name, so a load failure is printed here and the
        // member is left for Run.
        std::string error;
        ASSERT_TRUE(host.LoadAddonFile(TEST_ADDON_PATH, &error)) << error;
    }
    // Resets the runner first, because a script stopped by an error can leave actions pending. The
    // name "s.hvs" is what the expected errors start with; on failure the message is left in the
    // member error.
    bool Run(const std::string& script) {
        host.Runner().Reset();
        return host.RunScriptText(script, "s.hvs", &error);
    }
    // Finds a substring anywhere in the transcript, so a match proves neither order nor count. A
    // trailing \n in the argument pins the end of the line.
    bool Said(const std::string& line) const {
        return host.GetTranscript().Text().find(line) != std::string::npos;
    }
    // The result of Live is dereferenced at once, so the index must name a live polyline. Indices
    // start at 1.
    const planhost::PlanElement& Polyline(int32_t index) {
        return *host.Plan().Live(API_ELEM_POLYLINE, index);
    }

    std::string error;
};

struct ParseCase {
    const char* script;
    const char* error;
};

TEST(ScriptParser, MalformedLinesAreRefusedBeforeAnythingRuns) {
    // Blank and comment lines count towards the line number, and a leading byte order mark is
    // skipped. In the hatch case, pens takes three numbers (8 8 0), which leaves 0 1 0 1 1: two
    // corners and an x without its y.
    const ParseCase cases[] = {
        {"menu", "s:1: expected a whole number for the menu item"},
        {"menu 0", "s:1: the menu item 0 is out of range 1 to 1000"},
        {"# comment\n\nmenu x", "s:3: expected a whole number for the menu item, not 'x'"},
        {"draw polyline 0 0", "s:1: a polyline needs two corners"},
        {"draw polyline 0 0 1", "s:1: expected a number for a corner"},
        {"draw polyline 0 0 1 1 arc 1", "s:1: an arc after the last corner needs 'close'"},
        {"draw polyline arc 1 0 0 1 1", "s:1: 'arc' must follow a corner"},
        {"draw polyline 0 0 1 1 close", "s:1: a closed polyline needs three corners"},
        {"draw hatch pens 8 8 0 0 1 0 1 1", "s:1: expected a number for a corner"},
        {"draw hatch 0 0 1 0 1 1 hole 0 0", "s:1: every hatch contour needs three corners"},
        {"draw circle 0 0", "s:1: cannot draw 'circle': polyline, hatch, line or text"},
        {"expect message unquoted", "s:1: expected the message text in double quotes"},
        {"expect message \"open", "s:1: a text in double quotes is not closed"},
        {"expect menu 4 on", "s:1: expected enabled or disabled"},
        {"set 6", "s:1: expected a whole number for the value"},
        {"ok now", "s:1: unexpected 'now'"},
        {"dump elements line \"fence\"", "s:1: only objects are listed by part name"},
        {"fly away", "s:1: unknown action 'fly'"},
        {"menu 1\nexpect message \"\x95\x5c\"", "s:2: the line is not UTF-8"},
        {"\xEF\xBB\xBFmenu 1\nmenu", "s:2: expected a whole number for the menu item"},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.script);
        std::vector<planhost::ScriptAction> actions;
        planhost::ScriptParseError e;
        ASSERT_FALSE(planhost::ParseScript(c.script, "s", &actions, &e));
        // Joins the three fields into the form that runtime errors have too, so line number and
        // wording are checked together.
        EXPECT_EQ(e.origin + ":" + std::to_string(e.line) + ": " + e.reason, c.error);
    }
}

TEST(ScriptParser, ZeroByteInALineIsAScriptError) {
    // The explicit lengths, 26 and 14, carry the text past the zero byte; built from the bare
    // literal, the string would end there. One zero sits inside a quoted text, the other inside an
    // action word.
    for (const std::string& script : {std::string("menu 1\ndraw text 0 0 \"a\0b\"", 26),
                                      std::string("menu 1\nme\0nu 2", 14)}) {
        std::vector<planhost::ScriptAction> actions;
        planhost::ScriptParseError e;
        ASSERT_FALSE(planhost::ParseScript(script, "s", &actions, &e));
        EXPECT_EQ(e.line, 2);
        EXPECT_EQ(e.reason, "the line holds a zero byte");
    }
}

TEST_F(ScriptTest, AParseErrorChangesNothing) {
    // The first line is valid by itself, yet no line is stored: the whole script is parsed before
    // its first action runs.
    EXPECT_FALSE(Run("draw line 0 0 1 1\nmenu 7\ndraw polyline 0"));
    EXPECT_EQ(error, "s.hvs:3: expected a number for a corner");
    EXPECT_EQ(host.Plan().Count(API_ELEM_LINE), 0);
}

TEST_F(ScriptTest, PolylineArcsAreStoredAsTheSketchReaderReadsThem) {
    ASSERT_TRUE(
        Run("draw polyline pen 4 0 0 4 0 arc 1.5 4 3 0 3 arc -0.5 close\n"
            "draw polyline 0 0 arc 0.7 1 0 2 1"))
        << error;
    const planhost::PlanElement& closed = Polyline(1);
    // Four corners and the closing point, which repeats the first.
    ASSERT_EQ(closed.record.poly.point_count, 5);
    // Points are numbered from 1, so with a point_count of 5 the last one is coords[5].
    EXPECT_EQ(closed.memo->coords[5].x, 0.0);
    EXPECT_EQ(closed.memo->coords[5].y, 0.0);
    ASSERT_EQ(closed.memo->arcs.size(), 2u);
    // The arc is written after the second corner (4, 0) and so spans points 2 to 3.
    EXPECT_EQ(closed.memo->arcs[0].begin_index, 2);
    EXPECT_EQ(closed.memo->arcs[0].end_index, 3);
    EXPECT_EQ(closed.memo->arcs[0].angle, 1.5);
    // The arc on the closing edge ends on point n.
    EXPECT_EQ(closed.memo->arcs[1].begin_index, 4);
    EXPECT_EQ(closed.memo->arcs[1].end_index, 5);
    EXPECT_EQ(closed.memo->arcs[1].angle, -0.5);
    EXPECT_EQ(closed.record.attr[0], 4);
    const planhost::PlanElement& open = Polyline(2);
    // Without 'close' no point is added: three corners stay three points.
    EXPECT_EQ(open.record.poly.point_count, 3);
    EXPECT_EQ(open.memo->arcs[0].begin_index, 1);
    EXPECT_EQ(open.record.attr[0], 1);  // the tool's default pen
}

TEST_F(ScriptTest, HatchContoursCloseEachAndNumberThePointsThrough) {
    ASSERT_TRUE(Run("draw hatch pens 8 8 14 0 0 4 0 4 4 0 4 hole 1 1 2 1 arc 1 2 2")) << error;
    const planhost::PlanElement& h = *host.Plan().Live(API_ELEM_HATCH, 1);
    EXPECT_EQ(h.record.attr[2], 14);
    EXPECT_EQ(h.record.poly.point_count, 9);
    EXPECT_EQ(h.record.poly.contour_count, 2);
    // Holds a leading 0, then the last point of each contour. The outer ring has 4 corners and its
    // closing point, ending at 5; the hole has 3 and its closing point, ending at 9.
    EXPECT_EQ(h.memo->contours, (std::vector<int32_t>{0, 5, 9}));
    ASSERT_EQ(h.memo->arcs.size(), 1u);
    // The arc follows the hole's second corner, which is point 5 + 2 = 7 because numbering does
    // not restart for a hole.
    EXPECT_EQ(h.memo->arcs[0].begin_index, 7);
    EXPECT_EQ(h.memo->arcs[0].end_index, 8);
}

struct RunFault {
    const char* script;
    const char* error;
};

TEST_F(ScriptTest, RuntimeErrorsNameTheirLine) {
    // The cases run in order on one host and its plan is not emptied between them, so a new case
    // that stores a polyline would break the later count of 0.
    const RunFault faults[] = {
        {"point 1 2", "s.hvs:1: 'point' answers a request, but none is waiting for it"},
        {"menu 2\nline 1 1", "s.hvs:2: 'line' does not answer the point input"},
        {"menu 3\npoint 1 1", "s.hvs:2: 'point' does not answer the line input"},
        {"menu 1\ndialog 32700\nset 21 5", "s.hvs:3: item 21 of dialog 32700 \"テスト設定\" is disabled"},
        {"menu 42", "s.hvs:1: the menu has no item 42"},
        {"menu 5\nexpect no-message", "s.hvs:2: expected no message, shown: \"外形領域が不正です。\""},
        {"menu 5\nexpect message \"外形\"",
         "s.hvs:2: expected the message \"外形\", shown: \"外形領域が不正です。\""},
        {"menu 5\nexpect result 0", "s.hvs:2: expected the result 0, the command returned -1"},
        {"expect count object \"Nothing\" 0", "s.hvs:1: the library has no part named \"Nothing\""},
        {"expect count polyline 1", "s.hvs:1: expected 1 polyline, the plan holds 0"},
        {"dump elements object \"Nothing\"", "s.hvs:1: the library has no part named \"Nothing\""},
        {"expect menu 8 disabled", "s.hvs:1: expected menu item 8 disabled, it is enabled"},
        {"delete line 3", "s.hvs:1: there is no line 3 to delete"},
        {"load plan /no/such/plan.json", "s.hvs:1: /no/such/plan.json: cannot read the plan"},
    };
    for (const RunFault& f : faults) {
        SCOPED_TRACE(f.script);
        EXPECT_FALSE(Run(f.script));
        EXPECT_EQ(error, f.error);
    }
}

TEST_F(ScriptTest, AnErrorInsideACommandLetsTheCommandReturnAndStopsTheScript) {
    EXPECT_FALSE(Run("menu 1\ndialog 32700\nset 21 5\nok\ndraw line 0 0 1 1"));
    EXPECT_EQ(error, "s.hvs:3: item 21 of dialog 32700 \"テスト設定\" is disabled");
    // The dialog was cancelled, the add-on came back, nothing after ran.
    EXPECT_TRUE(Said("dialog 32700 \"テスト設定\" closes with item 2\n"));
    EXPECT_TRUE(Said("[report] closed 2\n"));
    EXPECT_EQ(host.Plan().Count(API_ELEM_LINE), 0);
    // The failing 'set' is used up; 'ok' and 'draw line' are the two actions left.
    EXPECT_EQ(host.Runner().Pending(), 2u);
}

TEST_F(ScriptTest, MissingAnswersCancelAsEsc) {
    // 'expect' is no answer to an input request, so the request is cancelled and the script still
    // succeeds. An answer of the wrong kind is an error instead.
    ASSERT_TRUE(Run("menu 2\nexpect result -2130313213")) << error;
    EXPECT_TRUE(Said("[prompt] 点を指示してください\n"));
    EXPECT_TRUE(Said("the script has no answer for the point input: cancelled (Esc)\n"));
    ASSERT_TRUE(Run("menu 4\ncancel\nexpect result -2130313213")) << error;
    EXPECT_TRUE(Said("polyline input cancelled (Esc)\n"));
}

TEST_F(ScriptTest, RubberLinesOfTheCallbackAreShown) {
    ASSERT_TRUE(Run("menu 2\npoint 0.25 -1")) << error;
    EXPECT_TRUE(Said("[rubber] (0.2500, -1.0000) - (1.2500, -1.0000)\n"));
    EXPECT_TRUE(Said("[rubber] (0.2500, 0.0000) - (0.2500, -1.0000)\n"));
    EXPECT_TRUE(Said("[report] point 0.25 -1.00\n"));
}

TEST_F(ScriptTest, PolylineInputGivesTheStartAndTheNodesWithArcs) {
    // The arc may come first here, unlike in 'draw polyline', because the input already has a
    // start point. That point and the two given corners make 3 nodes.
    ASSERT_TRUE(Run("menu 4\npolyline arc 0.5 1 0 2 2")) << error;
    EXPECT_TRUE(Said("[report] nodes 3, last 2.00 2.00, arcs 1\n"));
    // Handles made for the input must all be released by the time the command is over.
    EXPECT_EQ(host.Handles().LiveCount(), 0u);
}

TEST_F(ScriptTest, MenuStateShowsAndADisabledItemDoesNotRun) {
    ASSERT_FALSE(Run("menu 7\nexpect menu 8 disabled\nmenu 8\npoint 1 1"));
    EXPECT_TRUE(Said("menu state: 1+ 2+ 3+ 4+ 5+ 6+ 7+ 8- 9+\n"));
    EXPECT_TRUE(Said("[menu] 無効\n  the item is disabled: nothing runs\n"));
    EXPECT_TRUE(Said("changes: +1 line\n"));
    // The error is the pick's own line, not the answer after it.
    EXPECT_EQ(error, "s.hvs:3: menu item 8 is disabled and cannot be picked");
    // The one line comes from menu 7; the refused pick of item 8 adds none.
    EXPECT_EQ(host.Plan().LiveCount(API_ELEM_LINE), 1);
}

TEST_F(ScriptTest, UndoTakesBackTheLastCommand) {
    // Stores 1 + 1 + 1 lines and deletes one, leaving 2 lines and four steps to undo.
    ASSERT_TRUE(Run("draw line 0 0 1 0\nmenu 7\nmenu 7\ndelete line 1\nexpect count line 2")) << error;
    // Counts go 3, 2, 1, 0 as the steps are taken back, across the border between the two runs.
    // The fifth undo finds nothing and is reported without failing the script.
    ASSERT_TRUE(
        Run("undo\nexpect count line 3\nundo\nexpect count line 2\nundo\nundo\nexpect count line 0\nundo"))
        << error;
    EXPECT_TRUE(Said("undo \"delete\": +1 line\n"));
    EXPECT_TRUE(Said("undo \"TestAddon\": -1 line\n"));
    EXPECT_TRUE(Said("undo \"draw line\": -1 line\n"));
    EXPECT_TRUE(Said("nothing to undo\n"));
    // Indices freed by undo are given again.
    ASSERT_TRUE(Run("menu 7")) << error;
    EXPECT_EQ(host.Plan().Count(API_ELEM_LINE), 1);
}

TEST_F(ScriptTest, RefusedUndoSessionRunsNothing) {
    // The refusal is used up by one command: the first menu 7 stores nothing, the second stores
    // its line.
    ASSERT_TRUE(
        Run("refuse-undo\nmenu 7\nexpect count line 0\nexpect debug \"TestAddon cannot open undoable "
            "session: \"\n"
            "expect result -2130313136\nmenu 7\nexpect count line 1"))
        << error;
    EXPECT_TRUE(Said("[host] undoable session \"TestAddon\" refused\n"));
    EXPECT_TRUE(host.KeepInMemory());
}

TEST_F(ScriptTest, SaveDialogAnswers) {
    std::string out = ::testing::TempDir() + "saved.csv";
    ASSERT_TRUE(Run("menu 6\nsave-file " + out + "\nexpect file " + out + " exists")) << error;
    EXPECT_TRUE(Said("[save dialog] folder \"C:\\data\\\" file \"output.csv\" filter \"*.csv\" type csv\n"));
    // The file must go before the next script, which expects it to be missing after a cancelled
    // save.
    std::remove(out.c_str());
    ASSERT_TRUE(
        Run("menu 6\nsave-file cancel\nexpect report \"save cancelled\"\nexpect file " + out + " missing"))
        << error;
    ASSERT_TRUE(Run("menu 6\nexpect report \"save cancelled\"")) << error;
    EXPECT_TRUE(Said("the script has no answer for the save dialog: cancelled\n"));
    // 300 characters exceed the 256-byte buffer whatever the length of the temporary folder's
    // name.
    std::string too_long = ::testing::TempDir() + std::string(300, 'x');
    EXPECT_FALSE(Run("menu 6\nsave-file " + too_long));
    EXPECT_EQ(error, "s.hvs:2: the path is longer than the add-on's buffer of 256 bytes");
}

TEST_F(ScriptTest, TextLineLengthRule) {
    // 【FL450】: two double-byte and five single-byte characters, 9 units;
    // each unit half the character height, 2.5 mm at 1:100 being 0.25 m.
    ApiTextLinePars pars{};
    // Units are counted on cp932 bytes. In UTF-8 the two brackets take three bytes each, which
    // would make 11 instead of 9. The string must outlive the calls, as pars.line points into it.
    std::string line = Cp932("【FL450】");
    pars.line = line.c_str();
    pars.size = 2.5;
    double length = 0;
    ASSERT_EQ(T().utility_call(C(), API_REQ_GTLL, &pars, &length), API_OK);
    // 9 units of 0.125 m.
    EXPECT_DOUBLE_EQ(length, 1.125);
    pars.line = nullptr;
    EXPECT_EQ(T().utility_call(C(), API_REQ_GTLL, &pars, &length), API_ERR_BADPARS);
    // pars.line is still null, so this result shows that the request code is judged before the
    // parameters.
    EXPECT_EQ(T().utility_call(C(), API_REQ_IPOI, &pars, &length), API_ERR_BADREQUEST);
}

TEST_F(ScriptTest, ToolSelection) {
    ApiToolBoxItem item{API_ELEM_POLYLINE, 0};
    ASSERT_EQ(T().environment_call(C(), API_REQ_STBX, &item, nullptr), API_OK);
    EXPECT_EQ(host.SelectedTool(), "polyline");
    EXPECT_TRUE(Said("tool: polyline\n"));
    // An unknown element type is refused with an error code.
    item.type_id = 99;
    EXPECT_EQ(T().environment_call(C(), API_REQ_STBX, &item, nullptr), API_ERR_BADID);
}

}  // namespace
}  // namespace planhost_test

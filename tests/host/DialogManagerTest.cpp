/*
 * Opens a modal dialog against queued script answers and checks the messages its callback
 * receives, the lines the transcript gains and the item number modal_dialog returns. SetUp loads
 * dialog 500 from kDialog, points g_log at the fixture's log and makes the own resources current,
 * which has to happen before a dialog can be found. Run then queues the answers and opens the
 * dialog with Callback. The callbacks are plain functions without captures, so they reach the
 * host's function table and context through globals or statics. A callback that returns zero
 * leaves the dialog open, and a non-zero answer to a click closes it with that number.
 */
#include "HostFixture.h"

namespace planhost_test {
namespace {

// What the add-on's callback saw, and what it answers.
struct CallbackLog {
    // Each entry is "message:item", so "4:20" is a click on item 20 and "6:6" a change of item 6.
    // Opening is logged as "1:0".
    std::vector<std::string> messages;
    int16_t close_on_click = 0;  // a click on this item closes with it
    bool refuse_cancel = false;  // the cancel button does nothing
    // The callback is handed just the message's numbers, so SetUp leaves here what it needs to
    // call the host back.
    const ApiHostFuncs* table = nullptr;
    ApiContext context = nullptr;
};
// Points at the running fixture's log from SetUp to TearDown. Callback dereferences it unchecked,
// so it must not run outside that span.
CallbackLog* g_log = nullptr;

int16_t Callback(int16_t message, int16_t dialog, int16_t item, intptr_t user, intptr_t) {
    // Logged before any decision is made, so a click that gets refused below still shows in the
    // list.
    g_log->messages.push_back(std::to_string(message) + ":" + std::to_string(item));
    const ApiHostFuncs& t = *g_log->table;
    if (message == API_DLG_MSG_INIT) {
        EXPECT_EQ(user, 77);
        // popup_set_last_text reaches just the newest entry, so each insert is followed at once by
        // its text. The host takes texts in CP932, while the literals here are UTF-8.
        for (const char* text : {"一", "二"}) {
            t.popup_insert_end(g_log->context, dialog, 4);
            t.popup_set_last_text(g_log->context, dialog, 4, planhost::Utf8ToCp932(text)->c_str());
        }
        // Entries count from 1. The first one gets no user value, and the dump shows it as 0
        // beside the 42 of the second.
        t.popup_set_user_value(g_log->context, dialog, 4, 2, 42);
        // Radio 14 starts checked, so that a later click on 15 has something to uncheck.
        t.set_item_value(g_log->context, dialog, 14, 1);
    }
    if (message == API_DLG_MSG_CLICK) {
        // Tested before OK and Cancel. The default 0 is the number of no item in kDialog, so by
        // default a click on 20 falls through to the final 0 and the dialog stays open.
        if (item == g_log->close_on_click) return item;
        if (item == 1) return 1;
        if (item == 2 && !g_log->refuse_cancel) return 2;
    }
    return 0;
}

// One record a line, its fields split by tabs: item number, kind, text, lowest and highest value,
// disabled mark and radio group. Item 6 thus takes 116..1300, item 9 takes 0..650 and starts
// disabled, and radios 14 and 15 share group 1 while 16 is in group 2.
const char* kDialog =
    "DIALOG\tTest\t200\t100\n"
    "ITEM\t1\tbutton\tOK\t0\t0\t0\t0\n"
    "ITEM\t2\tbutton\tCancel\t0\t0\t0\t0\n"
    "ITEM\t3\tlabel\tLabel\t0\t0\t0\t0\n"
    "ITEM\t4\tpopup\t\t0\t0\t0\t0\n"
    "ITEM\t6\tintedit\t\t116\t1300\t0\t0\n"
    "ITEM\t9\tintedit\t\t0\t650\tdisabled\t0\n"
    "ITEM\t14\tradio\tA\t0\t0\t0\t1\n"
    "ITEM\t15\tradio\tB\t0\t0\t0\t1\n"
    "ITEM\t16\tradio\tC\t0\t0\t0\t2\n"
    "ITEM\t20\tbutton\tGo\t0\t0\t0\t0\n";

class DialogManagerTest : public HostFixture {
public:
    void SetUp() override {
        HostFixture::SetUp();
        std::string error;
        ASSERT_TRUE(host.Resources().LoadBlob(MakeBlob({{API_RES_DIALOG, 500, kDialog}}), &error)) << error;
        log.table = &host.HostTable();
        log.context = host.Context();
        g_log = &log;
        // The call wants somewhere to store the earlier setting; nothing here goes back to it.
        int32_t previous;
        T().use_own_resources(C(), &previous);
    }
    // The log dies with the fixture, so the global must not keep pointing at it.
    void TearDown() override { g_log = nullptr; }

    // Queues the answers, runs the dialog and returns its closing item.
    int16_t Run(const std::string& answers) {
        std::string error;
        // EXPECT and not ASSERT, because an ASSERT returns without a value and so cannot stand in
        // a method that returns one.
        EXPECT_TRUE(host.QueueScriptText(answers, "answers", &error)) << error;
        // 77 is the user value that Callback expects when the dialog opens.
        return T().modal_dialog(C(), 500, Callback, 77);
    }
    std::string Messages() const {
        std::string all;
        for (const std::string& m : log.messages) all += m + " ";
        return all;
    }
    // Searches the transcript from its start, so in a test that runs several dialogs a line from
    // an earlier run matches too.
    bool Said(const std::string& line) const {
        return host.GetTranscript().Text().find(line) != std::string::npos;
    }

    CallbackLog log;
};

TEST_F(DialogManagerTest, MessagesFollowTheUsersActions) {
    // Inside the callbacks the dialog's state is live; read it back there.
    int16_t closed = Run("dialog 500\nset 6 600\nset 4 2\nclick 15\nclick 20\nok");
    // The click on 20 is answered with 0, so the dialog lives on until "ok" clicks item 1.
    EXPECT_EQ(closed, 1);
    // open, edit change, popup change, radio click then change, button, OK
    EXPECT_EQ(Messages(), "1:0 6:6 6:4 4:15 6:15 4:20 4:1 ");
    EXPECT_EQ(host.Dialogs().OpenCount(), 0u);
    EXPECT_TRUE(Said("dialog 500 \"Test\" opens\n"));
    EXPECT_TRUE(Said("dialog 500 \"Test\" closes with item 1\n"));
}

TEST_F(DialogManagerTest, StateSeenByTheCallbackAndTheDump) {
    // 2000 is above item 6's highest value. That is no script error: the value is cut to 1300,
    // noted in the transcript, and the script goes on.
    Run("dialog 500\nset 6 2000\nclick 15\ndump\ncancel");
    EXPECT_TRUE(Said("item 6: the script's value 2000 is outside 116..1300, kept at 1300\n"));
    // The callback never chose an entry. The first insert into an empty popup selects entry 1, and
    // the second insert leaves that choice alone.
    EXPECT_TRUE(Said("item 4 popup = 1 of 2: \"一\"=0 \"二\"=42\n"));
    EXPECT_TRUE(Said("item 6 intedit = 1300 (116..1300)\n"));
    EXPECT_TRUE(Said("item 9 intedit = 0 (0..650) disabled\n"));
    // Checking 15 unchecked 14 of its group, not 16 of another group.
    EXPECT_TRUE(Said("item 14 radio group 1 \"A\" unchecked\n"));
    EXPECT_TRUE(Said("item 15 radio group 1 \"B\" checked\n"));
    EXPECT_TRUE(Said("item 3 label \"Label\"\n"));
}

TEST_F(DialogManagerTest, AClickThatAnswersNonZeroClosesWithIt) {
    log.close_on_click = 20;
    EXPECT_EQ(Run("dialog 500\nclick 20\n"), 20);
    // The answers end right after the click, yet no "4:2" follows: the dialog had already closed,
    // so there was nothing left to cancel.
    EXPECT_EQ(Messages(), "1:0 4:20 ");
}

TEST_F(DialogManagerTest, NoAnswerCancelsAsTheUserWould) {
    EXPECT_EQ(Run(""), 2);
    // Cancelling goes through the callback as a click on item 2, so the add-on can run its own
    // cancel code.
    EXPECT_EQ(Messages(), "1:0 4:2 ");
    EXPECT_TRUE(Said("the script has no answer for it: cancelled\n"));

    // Answers that stop before the dialog closed: cancelled too.
    log.messages.clear();
    EXPECT_EQ(Run("dialog 500\nset 6 500\n"), 2);
    EXPECT_TRUE(Said("the script has no more answers for it: cancelled\n"));
    // A cancel button that does not close still ends the dialog with 2.
    log.messages.clear();
    log.refuse_cancel = true;
    // Callback answers the cancel click with 0 here, which would normally keep the dialog open.
    // With no answers left that would never end, so the host returns 2 regardless.
    EXPECT_EQ(Run(""), 2);
}

struct ScriptFault {
    const char* answers;
    const char* error;
};

TEST_F(DialogManagerTest, WrongAnswersAreScriptErrorsAtTheirLine) {
    const ScriptFault faults[] = {
        {"dialog 600\nok", "answers:1: the script answers dialog 600 but the add-on opened dialog 500"},
        {"dialog 500\nset 9 10", "answers:2: item 9 of dialog 500 \"Test\" is disabled"},
        {"dialog 500\n\nclick 9", "answers:3: item 9 of dialog 500 \"Test\" is disabled"},
        {"dialog 500\nset 4 3", "answers:2: popup item 4 has 2 entries, not an entry 3"},
        {"dialog 500\nset 7 1", "answers:2: dialog 500 \"Test\" has no item 7"},
        {"dialog 500\nclick 6", "answers:2: item 6 (intedit) is not a button or radio"},
        {"dialog 500\nset 14 0", "answers:2: a radio item is set with 1 (it checks it)"},
        {"dialog 500\nexpect item 6 value 5", "answers:2: expected item 6 value 5, it has value 116"},
        {"dialog 500\nexpect item 3 text \"Lab\"",
         "answers:2: expected item 3 text \"Lab\", it has text \"Label\""},
        {"dialog 500\nexpect item 9 enabled", "answers:2: expected item 9 enabled, it has disabled"},
        {"point 1 2", "answers:1: 'point' does not answer the dialog 500"},
    };
    for (const ScriptFault& f : faults) {
        SCOPED_TRACE(f.answers);
        // The case before left the runner failed, so each one starts from a reset runner and an
        // empty log.
        host.Runner().Reset();
        log.messages.clear();
        // A script error still closes the dialog as a cancel, so the add-on gets an ordinary
        // answer and the fault is read from the runner.
        EXPECT_EQ(Run(f.answers), 2);
        EXPECT_TRUE(host.Runner().Failed());
        EXPECT_EQ(host.Runner().Error(), f.error);
        EXPECT_EQ(host.Dialogs().OpenCount(), 0u);
    }
}

TEST_F(DialogManagerTest, TheAddonsOwnCallsKeepToTheItems) {
    std::string error;
    ASSERT_TRUE(host.QueueScriptText("dialog 500\nok", "answers", &error));
    // Run a dialog whose INIT exercises the calls directly.
    static const ApiHostFuncs* table;
    // Static, because a lambda handed over as a plain function pointer cannot capture locals but
    // can use static ones.
    static ApiContext context;
    table = &T();
    context = C();
    auto init = [](int16_t message, int16_t dialog, int16_t item, intptr_t, intptr_t) -> int16_t {
        const ApiHostFuncs& t = *table;
        if (message == API_DLG_MSG_INIT) {
            // A value outside the range is accepted and cut, not refused: 5 becomes the lowest
            // value, 116.
            EXPECT_EQ(t.set_item_value(context, dialog, 6, 5), API_OK);
            EXPECT_EQ(t.get_item_value(context, dialog, 6), 116);  // kept to the range
            EXPECT_EQ(t.get_item_value(context, dialog, 4), 0);    // an empty popup selects nothing
            t.popup_insert_end(context, dialog, 4);
            EXPECT_EQ(t.get_item_value(context, dialog, 4), 1);
            EXPECT_EQ(t.popup_count(context, dialog, 4), 1);
            EXPECT_EQ(t.set_item_value(context, dialog, 4, 9), API_OK);
            EXPECT_EQ(t.get_item_value(context, dialog, 4), 1);  // beyond the end: the last entry
            // Choosing an entry beyond the end is cut to the last one, but naming such an entry
            // for its user value is an error. Reading it gives 0, the same as an entry without a
            // user value.
            EXPECT_EQ(t.popup_set_user_value(context, dialog, 4, 2, 5), API_ERR_DIALOG);
            EXPECT_EQ(t.popup_get_user_value(context, dialog, 4, 2), 0);
            EXPECT_EQ(t.popup_delete_all(context, dialog, 4), API_OK);
            EXPECT_EQ(t.get_item_value(context, dialog, 4), 0);
            EXPECT_EQ(t.popup_insert_end(context, dialog, 6), API_ERR_DIALOG);  // not a popup
            // This callback checks no radio on opening, so group 1 has none checked yet, which
            // reads as 0.
            EXPECT_EQ(t.get_radio_checked(context, dialog, 1), 0);
            t.set_item_value(context, dialog, 15, 1);
            EXPECT_EQ(t.get_radio_checked(context, dialog, 1), 15);
            t.set_item_value(context, dialog, 14, 1);
            EXPECT_EQ(t.get_radio_checked(context, dialog, 1), 14);
            EXPECT_EQ(t.get_item_value(context, dialog, 15), 0);
            EXPECT_EQ(t.disable_item(context, dialog, 20), API_OK);
            EXPECT_EQ(t.enable_item(context, dialog, 99), API_ERR_DIALOG);
            // Dialog 501 is not open, so even an item number that exists in 500 is refused.
            EXPECT_EQ(t.enable_item(context, 501, 1), API_ERR_DIALOG);
        }
        return message == API_DLG_MSG_CLICK && item == 1 ? 1 : 0;
    };
    EXPECT_EQ(T().modal_dialog(C(), 500, init, 0), 1);
    EXPECT_FALSE(host.Runner().Failed());
}

TEST_F(DialogManagerTest, ValuesTheAddonChangesAfterOpeningAreShownOnTheirOwnLines) {
    std::string error;
    // Typing into item 6 makes the add-on rewrite 6, choose popup entry 2,
    // check radio 15 and set 9 to what it already holds.
    ASSERT_TRUE(host.QueueScriptText("dialog 500\nset 6 1000\nok", "answers", &error));
    auto react = [](int16_t message, int16_t dialog, int16_t item, intptr_t, intptr_t) -> int16_t {
        const ApiHostFuncs& t = *g_log->table;
        ApiContext context = g_log->context;
        if (message == API_DLG_MSG_INIT) {
            // Filling the dialog is no change a user sees.
            t.set_item_value(context, dialog, 6, 450);
            t.popup_insert_end(context, dialog, 4);
            t.popup_set_last_text(context, dialog, 4, "a");
            t.popup_insert_end(context, dialog, 4);
            t.popup_set_last_text(context, dialog, 4, "b");
            t.set_item_value(context, dialog, 14, 1);
        }
        if (message == API_DLG_MSG_CHANGE && item == 6) {
            // 190 lies within 116..1300, so the transcript shows the add-on's own value and not
            // one cut to the range.
            t.set_item_value(context, dialog, 6, 190);
            t.set_item_value(context, dialog, 4, 2);
            t.set_item_value(context, dialog, 15, 1);
            // Item 9 already holds 0. Setting it again must leave no line, which the last check
            // looks for.
            t.set_item_value(context, dialog, 9, 0);
        }
        return message == API_DLG_MSG_CLICK && item == 1 ? 1 : 0;
    };
    ASSERT_EQ(T().modal_dialog(C(), 500, react, 0), 1);
    const std::string shown = host.GetTranscript().Text();
    // Searched as one block, so it also proves the order of the lines and that nothing stands
    // between them. The script's own value comes first, then what the add-on made of it.
    const std::string changes =
        "  > set 6 1000\n"
        "  item 6: the add-on changes the value 1000 to 190\n"
        "  item 4: the add-on chooses entry 2 \"b\"\n"
        "  item 15: the add-on checks it\n"
        "  > ok\n";
    EXPECT_NE(shown.find(changes), std::string::npos) << shown;
    // Item 6 went from 116 to 450 while the dialog was opening, and that must not be reported.
    EXPECT_EQ(shown.find("the add-on changes the value 116"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("item 9:"), std::string::npos) << shown;
}

TEST_F(DialogManagerTest, DialogsComeOnlyFromTheOwnResources) {
    T().restore_resources(C(), 0);
    // 0 means the dialog never opened. An opened dialog without answers would have been cancelled
    // with 2 and would have sent messages.
    EXPECT_EQ(T().modal_dialog(C(), 500, Callback, 77), 0);
    EXPECT_TRUE(log.messages.empty());
    int32_t previous;
    T().use_own_resources(C(), &previous);
    EXPECT_EQ(T().modal_dialog(C(), 501, Callback, 77), 0);
    EXPECT_TRUE(Said("[host] dialog 501 not opened: no such dialog resource\n"));
}

}  // namespace
}  // namespace planhost_test

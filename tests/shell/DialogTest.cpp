/*
 * Runs the dialog classes against the recording tables, with no window on screen. A test plants
 * item values in the fake's state and sets its modal function, which plays the dialog manager by
 * calling the dialog's callback message by message. DoModal ends up in that function, so it has to
 * be set before the dialog runs. The checks then read the dialog's record, the call log and the
 * number the dialog closed with. UpdateData(true) carries items into the record, UpdateData(false)
 * carries the record to the items.
 */
#include "FakeHostTable.h"
#include "TestSettingsDlg.h"
#include "dialogs/DataExchange.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogItems.h"

#include <stdexcept>
#include <utility>

namespace {

using Message = std::pair<int16_t, int16_t>;

// The dialog manager's part: open, the user's messages, then the result of
// the first click that closes the dialog.
void RunMessages(std::vector<Message> messages, std::vector<int16_t>* results = nullptr) {
    // The messages are captured by value because the function runs later, inside DoModal. The
    // results are captured as a pointer, so that vector must live until DoModal returns.
    Fake().modal = [messages, results](int16_t id, ApiDialogCallback callback, intptr_t user) -> int16_t {
        callback(kDialogOpens, id, 0, user, 0);
        for (const Message& m : messages) {
            // The item data is 100 plus the item number, so a handler that passes it on can be
            // recognised: item 4 arrives as 104.
            int16_t result = callback(m.first, id, m.second, user, 100 + m.second);
            if (results != nullptr) results->push_back(result);
            // A nonzero answer closes the run just for a click. The answer is stored first, so the
            // closing one is in the results too.
            if (m.first == kItemClicked && result != 0) return result;
        }
        return 0;
    };
}

using DialogTest = FakeHostFixture;

TEST_F(DialogTest, RadioGroupExchangesAsDistanceFromItsFirstItem) {
    TestSettingsDlg dialog;
    Fake().radio_checked[1] = 15;
    Fake().item_values[6] = 600;
    Fake().item_values[4] = 2;
    ASSERT_TRUE(dialog.UpdateData(true));
    // Item 15 is checked and the group starts at item 14, so the field becomes 15 - 14 = 1.
    EXPECT_EQ(dialog.m_record.dimension_mode, 1);
    EXPECT_EQ(dialog.m_record.surface_level, 600);
    EXPECT_EQ(dialog.m_record.deck_line, 2);

    // Record to items checks item first + field.
    Fake().item_values.clear();
    dialog.m_record = TestRecord{};
    ASSERT_TRUE(dialog.UpdateData(false));
    // The way back: mode 0 of a fresh record checks item 14 + 0.
    EXPECT_EQ(Fake().item_values[14], 1);
    // Looked up with count, because operator[] would create the entry and hide whether the item
    // had been written.
    EXPECT_EQ(Fake().item_values.count(15), 0u);
    EXPECT_EQ(Fake().item_values[6], 450);
    EXPECT_EQ(Fake().item_values[4], 1);
}

TEST_F(DialogTest, ModalRunUsesOwnResourcesAndClosesOnOk) {
    TestSettingsDlg dialog;
    Fake().modal = [](int16_t id, ApiDialogCallback callback, intptr_t user) {
        callback(kDialogOpens, id, 0, user, 0);
        // The user's entries.
        Fake().radio_checked[1] = 15;
        // Set after the opening message, so that nothing written to the items on opening can
        // replace the user's entry.
        Fake().item_values[6] = 700;
        return callback(kItemClicked, id, 1, user, 0);
    };
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_inits, 1);
    EXPECT_EQ(dialog.m_record.dimension_mode, 1);
    EXPECT_EQ(dialog.m_record.surface_level, 700);
    EXPECT_EQ(FakePopup(4).size(), 2u);
    // The list index and the user value both start at 0, so the second entry carries 1.
    EXPECT_EQ(FakePopup(4)[1], std::make_pair(std::string("ネイラウッド"), intptr_t{1}));

    // The dialog ran with own resources current, which were restored after.
    const FakeCall* modal = nullptr;
    // Keeps a pointer into the log's vector. No host call may come between here and the last use,
    // since a new entry could move the others.
    for (const FakeCall& call : Fake().calls)
        if (call.what == "modal_dialog") modal = &call;
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->a, kTestDialog);
    // The fake logs here whether own resources were current when the modal call began.
    EXPECT_EQ(modal->b, 1);
    EXPECT_FALSE(Fake().own_resources);
    EXPECT_EQ(CallNames().back(), "restore_resources");
    // 77 is what the fake handed out as the previous resources, so it must come back unchanged.
    EXPECT_EQ(Fake().calls.back().a, 77);
}

TEST_F(DialogTest, CancelClosesWithTwoAndLeavesTheRecord) {
    TestSettingsDlg dialog;
    Fake().item_values[6] = 999;
    RunMessages({{kItemClicked, 2}});
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.m_record.surface_level, 450);
}

TEST_F(DialogTest, UnmappedMessagesAnswerZeroAndChangeNothing) {
    TestSettingsDlg dialog;
    Fake().item_values[6] = 999;
    Fake().modal = [](int16_t id, ApiDialogCallback callback, intptr_t user) {
        callback(kDialogOpens, id, 0, user, 0);
        // Counted after opening, because opening makes host calls of its own.
        const size_t calls_after_open = Fake().calls.size();
        const Message unmapped[] = {{kItemChanged, 6}, {kItemClicked, 14}, {kItemChanged, 99}, {5, 1}};
        // EXPECT is needed here: ASSERT returns void, which a lambda with a result cannot do.
        for (const Message& m : unmapped) EXPECT_EQ(callback(m.first, id, m.second, user, 0), 0);
        EXPECT_EQ(Fake().calls.size(), calls_after_open) << "an unmapped message reached the host";
        return callback(kItemClicked, id, 2, user, 0);
    };
    EXPECT_EQ(dialog.DoModal(), 2);
    EXPECT_EQ(dialog.m_record.surface_level, 450);
    EXPECT_EQ(dialog.m_record.dimension_mode, 0);
    EXPECT_TRUE(dialog.m_changes.empty());
}

TEST_F(DialogTest, DerivedEntriesRouteWithTheMessageData) {
    TestSettingsDlg dialog;
    std::vector<int16_t> results;
    RunMessages({{kItemChanged, 4}, {kItemClicked, 4}, {kItemClicked, 1}}, &results);
    EXPECT_EQ(dialog.DoModal(), 1);
    // Only the change of item 4 is mapped; its click is not.
    ASSERT_EQ(dialog.m_changes.size(), 1u);
    EXPECT_EQ(dialog.m_changes[0], 104);
    // The mapped change answers 0 just as the unmapped click does, so neither closes the dialog.
    EXPECT_EQ(results, (std::vector<int16_t>{0, 0, 1}));
}

TEST_F(DialogTest, DerivedEntryHidesTheBaseEntry) {
    ShadowingDlg dialog;
    RunMessages({{kItemClicked, 1}});
    EXPECT_EQ(dialog.DoModal(), 1);
    // The base's opening handler did not run: no init was counted and popup 4 stayed unfilled.
    EXPECT_EQ(dialog.m_inits, 0);
    EXPECT_TRUE(FakePopup(4).empty());
}

TEST_F(DialogTest, OnOkChoosesTheClosingItem) {
    struct Case {
        bool refuse;
        int16_t ok_result;
        int16_t closing;
    };
    // A dialog that must not be taken closes as cancelled; an OnOK that
    // names no item still closes the dialog on OK.
    const Case cases[] = {{false, -1, 1}, {true, -1, 2}, {false, 0, 1}};
    for (const Case& c : cases) {
        TestSettingsDlg dialog;
        dialog.m_refuse = c.refuse;
        dialog.m_ok_result = c.ok_result;
        RunMessages({{kItemClicked, 1}});
        EXPECT_EQ(dialog.DoModal(), c.closing) << c.refuse << " " << c.ok_result;
    }
}

TEST_F(DialogTest, ExchangeExceptionIsCaughtAndReported) {
    TestSettingsDlg dialog;
    dialog.m_throw = true;
    EXPECT_FALSE(dialog.UpdateData(true));
    EXPECT_FALSE(dialog.UpdateData(false));
    // Through the dialog manager: OK still closes it, the record untouched.
    Fake().item_values[6] = 800;
    RunMessages({{kItemClicked, 1}});
    EXPECT_EQ(dialog.DoModal(), 1);
    EXPECT_EQ(dialog.m_record.surface_level, 450);
}

TEST_F(DialogTest, ShortPopupFieldExchangesBothWays) {
    DataExchange save{true, nullptr, kTestDialog};
    Fake().item_values[7] = 3;
    int16_t field = 1;
    ExchangePopup(save, 7, field);
    EXPECT_EQ(field, 3);
    DataExchange show{false, nullptr, kTestDialog};
    field = 2;
    ExchangePopup(show, 7, field);
    EXPECT_EQ(Fake().item_values[7], 2);
}

TEST_F(DialogTest, FilledPopupCarriesPositionsAsUserValues) {
    const char* const texts[] = {"a", "b", "c"};
    AppendPopupEntry(kTestDialog, 7, "old", 9);
    FillPopup(kTestDialog, 7, texts);
    // The old entry is gone, or the count would be 4. The loop relies on this check, as the fake
    // throws for a position that is not there.
    ASSERT_EQ(PopupEntryCount(kTestDialog, 7), 3);
    for (int32_t position = 1; position <= 3; ++position)
        EXPECT_EQ(PopupUserValue(kTestDialog, 7, position), position - 1);
}

// Runs without the fixture, so there is no fake state behind it and the lookups must do without
// the host.
TEST(DialogMessageMap, FindStopsAtTheEmptyEntry) {
    const MessageEntry entries[] = {
        {kItemChanged, 4, DialogHandler(&TestSettingsDlg::OnLineChanged)},
        {0, 0, nullptr},
        {kItemChanged, 6, DialogHandler(&TestSettingsDlg::OnLineChanged)},
    };
    const MessageMap map = {nullptr, entries};
    EXPECT_EQ(FindMessageEntry(&map, kItemChanged, 4), &entries[0]);
    // Item 6 is listed, but behind the empty entry that ends the table.
    EXPECT_EQ(FindMessageEntry(&map, kItemChanged, 6), nullptr);
    EXPECT_EQ(FindMessageEntry(&map, kItemClicked, 4), nullptr);
    EXPECT_EQ(FindMessageEntry(&Dialog::s_message_map, kItemClicked, 2)->handler, &Dialog::OnCancelButton);
    EXPECT_EQ(FindMessageEntry(&Dialog::s_message_map, kDialogOpens, 0)->handler, &Dialog::OnInitDialogMsg);
    EXPECT_EQ(FindMessageEntry(nullptr, kItemClicked, 1), nullptr);
    // User data 0 names no dialog, and the callback answers 0 as for an unmapped message.
    EXPECT_EQ(DialogCallback(kItemClicked, kTestDialog, 1, 0, 0), 0);
}

}  // namespace

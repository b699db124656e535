/*
 * Calls MenuCommandHandler as the host would and reads the sequence from the call log: the undo
 * session opens, library parts are looked up, the command runs, the menu flags are set and the
 * session is closed, or aborted after an exception. The toolbox request, logged as STBX, stands
 * for the command having run. The Hollvik object and the deck globals outlive a test, so the
 * fixture resets the lookup flag and the exception test compares globals with values saved
 * beforehand.
 */
#include "FakeHostTable.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "Hollvik/ModuleState.h"

#include <algorithm>
#include <new>
#include <stdexcept>

namespace {

class MenuCommandHandlerTest : public FakeHostFixture {
protected:
    void SetUp() override {
        // Has to run first, because Fake() has no state before it.
        FakeHostFixture::SetUp();
        // Left set by an earlier test, the flag would suppress the lookup and make the counts
        // depend on test order.
        Hollvik::GetInstance()->m_libpart_ready = false;
        // The one part the library knows; the others are not found.
        Fake().libparts["Hollvik拾出"] = 5;
    }
    void TearDown() override {
        Hollvik::GetInstance()->m_libpart_ready = false;
        FakeHostFixture::TearDown();
    }
    static ApiErr Pick(int32_t item) {
        ApiMenuParams params{32500, item};
        return MenuCommandHandler(&params);
    }
    size_t Count(const std::string& name) const {
        auto names = CallNames();
        return static_cast<size_t>(std::count(names.begin(), names.end(), name));
    }
};

TEST_F(MenuCommandHandlerTest, RefusedSessionRunsNothing) {
    Fake().undo_result = API_ERR_UNDOREFUSED;
    EXPECT_EQ(Pick(1), API_ERR_UNDOREFUSED);
    // Memory is kept even when the session is refused, but there is no lookup, command, menu
    // update or close.
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"open_undo_session", "keep_in_memory", "debug_print"}));
    EXPECT_EQ(Fake().calls[0].text, "Hollvik");
    EXPECT_EQ(Fake().calls[1].a, 1);
    ASSERT_EQ(Fake().debug_lines.size(), 1u);
    EXPECT_EQ(Fake().debug_lines[0],
              "Hollvik cannot open undoable session: " + std::to_string(API_ERR_UNDOREFUSED) + "\n");
    EXPECT_FALSE(Hollvik::GetInstance()->m_libpart_ready);
}

TEST_F(MenuCommandHandlerTest, SketchCommandRunsInsideTheSession) {
    EXPECT_EQ(Pick(1), API_OK);
    std::vector<std::string> names = CallNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], "open_undo_session");
    EXPECT_EQ(names[1], "keep_in_memory");
    EXPECT_EQ(names.back(), "close_undo_session");
    // Parts are resolved before the command, the menu updated after it.
    auto first = [&](const std::string& what) { return std::find(names.begin(), names.end(), what) - names.begin(); };
    EXPECT_LT(first("search_libpart"), first("STBX"));
    // A name that is not in the log gives the log's size, so this comparison would pass without
    // any SMIF. The count of 8 below rules that out.
    EXPECT_LT(first("STBX"), first("SMIF"));
    EXPECT_EQ(Count("search_libpart"), static_cast<size_t>(LibPartCount));
    EXPECT_EQ(Count("SMIF"), 8u);
    EXPECT_EQ(Hollvik::GetInstance()->m_libpart_index[LibPartTakeoffTable], 5);
    // A part that is not found is stored as -1.
    EXPECT_EQ(Hollvik::GetInstance()->m_libpart_index[LibPartBoard], -1);

    // The parts are looked up the first time only.
    Fake().calls.clear();
    EXPECT_EQ(Pick(2), API_OK);
    EXPECT_EQ(Count("search_libpart"), 0u);
}

TEST_F(MenuCommandHandlerTest, CommandResultIsTheHandlersResult) {
    Fake().toolbox_result = API_ERR_REFUSED;
    EXPECT_EQ(Pick(3), API_ERR_REFUSED);
    EXPECT_EQ(Count("SMIF"), 8u);
    // An error result is not an exception: the menu is still updated and the session closed, not
    // aborted.
    EXPECT_EQ(CallNames().back(), "close_undo_session");
}

TEST_F(MenuCommandHandlerTest, ItemsWithoutACommandRunNothingButUpdateTheMenu) {
    // 6 has no command in this build yet; 0 and 12 are no items.
    for (int32_t item : {0, 6, 12, -1}) {
        // Cleared for each item, or the SMIF count would grow to 16 on the second pass.
        Fake().calls.clear();
        EXPECT_EQ(Pick(item), API_OK) << item;
        EXPECT_EQ(Count("STBX"), 0u) << item;
        EXPECT_EQ(Count("SMIF"), 8u) << item;
        EXPECT_EQ(CallNames().back(), "close_undo_session") << item;
    }
    EXPECT_EQ(MenuCommandHandler(nullptr), API_ERR_BADPARS);
}

// A command that throws is stopped at the handler: the host takes its plan
// changes back, the module's memory is put back, the user is told, and the
// session is closed by the abort (never left open, never closed as a step).
TEST_F(MenuCommandHandlerTest, ThrowingCommandIsTakenBackWithItsMessage) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        ApiErr result;
        const char* message;
    };
    const Case cases[] = {
        {"OutOfMemory", [] { throw std::bad_alloc(); }, API_ERR_MEMFULL,
         "メモリが不足したため、処理を中止しました。図面は処理の前に戻しました。"},
        {"OtherException", [] { throw std::length_error("vector"); }, API_ERR_GENERAL,
         "処理中にエラーが発生したため、処理を中止しました。図面は処理の前に戻しました。"},
        {"NotAnException", [] { throw 7; }, API_ERR_GENERAL,
         "処理中にエラーが発生したため、処理を中止しました。図面は処理の前に戻しました。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().calls.clear();
        Fake().message_boxes.clear();
        // Saved before the command runs, to compare with after the abort.
        const size_t runs = g_deckset_history.size();
        const Coord deck_max = g_deck_max;
        // Captures the loop's variables by reference, so it is valid for this pass and must be
        // removed after the loop.
        Fake().toolbox_throw = [&] {
            // What a command may have changed before it failed.
            g_deckset_history.push_back(DeckSet{});
            g_deck_max = Coord(1e9, 1e9);
            // Thrown after the changes, so there is something to put back.
            c.thrower();
        };
        EXPECT_EQ(Pick(1), c.result);
        EXPECT_EQ(Count("abort_undo_session"), 1u);
        EXPECT_EQ(Count("close_undo_session"), 0u);
        // Stops the test if there is no box, as the next line reads the first one.
        ASSERT_EQ(Fake().message_boxes.size(), 1u);
        EXPECT_EQ(Fake().message_boxes[0], std::string("Hollvik|48|") + c.message);
        EXPECT_EQ(g_deckset_history.size(), runs);
        EXPECT_EQ(g_deck_max.x, deck_max.x);
        EXPECT_EQ(Count("SMIF"), 8u);  // the menu is worked out again
    }
    Fake().toolbox_throw = nullptr;
    Fake().calls.clear();
    // After three failed commands a normal one closes its session as usual.
    EXPECT_EQ(Pick(1), API_OK);
    EXPECT_EQ(CallNames().back(), "close_undo_session");
}

}  // namespace

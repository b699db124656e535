/*
 * Exercises the host wrappers with no table, with an empty slot and with a table too short for a
 * slot, expecting each time an error, false or null instead of a call. The tables are shared by
 * the whole process, so every test sets its own.
 */
#include "platform/HostServices.h"

#include <gtest/gtest.h>

namespace {

ApiErr OpenSessionOk(ApiContext, const char*) { return API_OK; }

TEST(HostServices, AnswersMissingFunctionBeforeTheTableArrives) {
    HostSetTables(nullptr, nullptr);
    // 7 is a marker showing that a failed call leaves the output alone.
    int32_t count = 7;
    EXPECT_EQ(HostGetElementCount(API_ELEM_POLYLINE, &count), API_ERR_MISSINGFUNC);
    EXPECT_EQ(count, 7);
    EXPECT_FALSE(HostFilterElement(API_ELEM_POLYLINE, 1, 6));
    EXPECT_EQ(HostOpenUndoSession("Hollvik"), API_ERR_MISSINGFUNC);
    EXPECT_EQ(HostNewHandle(16), nullptr);
    EXPECT_EQ(HostSystemTable(), nullptr);
}

TEST(HostServices, EmptySlotOrShortTableIsMissing) {
    ApiHostFuncs table{};
    table.size = sizeof(ApiHostFuncs);
    table.open_undo_session = OpenSessionOk;
    HostSetTables(&table, nullptr);
    EXPECT_EQ(HostOpenUndoSession("Hollvik"), API_OK);
    EXPECT_EQ(HostCloseUndoSession(), API_ERR_MISSINGFUNC);

    // A host whose table ends before a slot: that slot is missing too.
    table.size = offsetof(ApiHostFuncs, open_undo_session);
    HostSetTables(&table, nullptr);
    // The slot still holds its function here, so only the smaller size can make it missing.
    EXPECT_EQ(HostOpenUndoSession("Hollvik"), API_ERR_MISSINGFUNC);
    HostSetTables(nullptr, nullptr);
}

}  // namespace

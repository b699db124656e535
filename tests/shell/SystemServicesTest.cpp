/*
 * Checks the system wrappers once through the fixture's fake host and once with no host tables at
 * all. The tables are set for the whole process, so the second test clears them before its first
 * call. Without them the wrappers return their failure values and leave outputs empty or null.
 */
#include "FakeHostTable.h"
#include "platform/SystemServices.h"

#include <cstring>

namespace {

using SystemServicesTest = FakeHostFixture;

TEST_F(SystemServicesTest, WarningBoxHasTheAddOnCaptionAndWarningIcon) {
    ShowWarning("外形領域が不正です。");
    ASSERT_EQ(Fake().message_boxes.size(), 1u);
    EXPECT_EQ(Fake().message_boxes[0], "Hollvik|48|外形領域が不正です。");
}

TEST(SystemServicesBeforeTables, EveryWrapperFailsQuietly) {
    HostSetTables(nullptr, nullptr);
    char buffer[8];
    // The filler makes sure that a terminator found afterwards was written by the wrapper.
    std::memset(buffer, 'z', sizeof buffer);
    EXPECT_EQ(SysMessageBox("text", "Hollvik", 0x30), 0);
    EXPECT_EQ(SysGetModuleFileName(buffer, sizeof buffer), 0u);
    EXPECT_EQ(buffer[0], '\0');
    std::memset(buffer, 'z', sizeof buffer);
    // Without tables even the default "5" is not handed over: the count is 0 and the text empty.
    EXPECT_EQ(SysGetPrivateProfileString("BuildLine", "Gap", "5", buffer, sizeof buffer, "x.ini"), 0u);
    EXPECT_EQ(buffer[0], '\0');
    ApiRegKey key = nullptr;
    EXPECT_NE(SysRegOpenKey(API_HKEY_CLASSES_ROOT, "QEV_file", 0, &key), API_ERROR_SUCCESS);
    EXPECT_EQ(key, nullptr);
    EXPECT_NE(SysRegCloseKey(key), API_ERROR_SUCCESS);
    const char* argv[] = {"GetMdb.exe", nullptr};
    // Starts non-null so that the null below shows the wrapper cleared it.
    ApiProcess process = reinterpret_cast<ApiProcess>(1);
    EXPECT_FALSE(SysCreateProcess("GetMdb.exe", argv, true, &process));
    EXPECT_EQ(process, nullptr);
    EXPECT_EQ(SysWaitForProcess(process, 10), API_WAIT_FAILED);
    EXPECT_EQ(SysExpandEnvironmentStrings("%PATH%", buffer, sizeof buffer), 0u);
    EXPECT_FALSE(SysDeleteFile("planinfo.txt"));
    EXPECT_EQ(SysFileOpen("out.csv", "w"), nullptr);
    EXPECT_EQ(SysFileReadLine(nullptr, buffer, sizeof buffer), nullptr);
    EXPECT_FALSE(SysFileWrite(nullptr, "x"));
    EXPECT_EQ(SysFileTell(nullptr), -1L);
}

}  // namespace

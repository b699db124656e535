/*
 * Drives the reporting functions against the fixture's fake host and compares the lines it
 * records. An API error goes out as name, place and formatted text under the report flag, an alert
 * as bare text under the alert flag, and debug output lands in a list of its own. Repeats are
 * counted per error and place across calls until ResetReportCounts, so the order of calls within a
 * test matters.
 */
#include <set>
#include <string>

#include "FakeHostTable.h"
#include "platform/Report.h"

namespace {

using ReportTest = FakeHostFixture;

TEST_F(ReportTest, ApiErrorWritesNameAndPlaceWithoutAlert) {
    ReportApiError(API_ERR_CANCEL, "PickAPointByRect", "error\n");
    ReportApiError(API_ERR_BADPARS, "Hollvik::CreateLine", "err %d\n", 7);
    ASSERT_EQ(Fake().reports.size(), 2u);
    EXPECT_EQ(Fake().reports[0], "report: APIERR_CANCEL:(PickAPointByRect) error\n");
    EXPECT_EQ(Fake().reports[1], "report: APIERR_BADPARS:(Hollvik::CreateLine) err 7\n");
}

// A step that fails for every member would write a line per member; a
// command writes five of one error at one place, then says the rest is left
// out. Another error or another place counts on its own; a new command
// starts again.
TEST_F(ReportTest, OneKindOfReportIsCutAfterFiveLines) {
    // Calls 0 to 4 are written, call 5 brings the notice and the other 994 leave nothing; with the
    // two differing reports that makes 5 + 1 + 2 = 8 lines.
    for (int i = 0; i < 1000; ++i) ReportApiError(API_ERR_GENERAL, "Hollvik::CreateLine", "line %d\n", i);
    ReportApiError(API_ERR_BADPARS, "Hollvik::CreateLine", "other error\n");
    ReportApiError(API_ERR_GENERAL, "PickAPointByRect", "other place\n");
    ASSERT_EQ(Fake().reports.size(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Fake().reports[size_t(i)],
                  "report: APIERR_GENERAL:(Hollvik::CreateLine) line " + std::to_string(i) + "\n");
    EXPECT_EQ(Fake().reports[5],
              "report: APIERR_GENERAL:(Hollvik::CreateLine) (further reports of this kind are left out)\n");
    EXPECT_EQ(Fake().reports[6], "report: APIERR_BADPARS:(Hollvik::CreateLine) other error\n");
    EXPECT_EQ(Fake().reports[7], "report: APIERR_GENERAL:(PickAPointByRect) other place\n");

    // The count for this error and place is past its limit here, so without the reset the next
    // report would be dropped.
    ResetReportCounts();
    ReportApiError(API_ERR_GENERAL, "Hollvik::CreateLine", "next command\n");
    EXPECT_EQ(Fake().reports.back(), "report: APIERR_GENERAL:(Hollvik::CreateLine) next command\n");
}

TEST_F(ReportTest, ApiErrorOfAnUnnamedCodeWritesNothing) {
    for (ApiErr code : {API_OK, static_cast<ApiErr>(-1), static_cast<ApiErr>(0x81060004),
                        static_cast<ApiErr>(0x81060388), static_cast<ApiErr>(1)}) {
        // A code without a name must end the report before the host is reached, which is why calls
        // has to stay empty as well as reports.
        ReportApiError(code, "Place", "text\n");
        EXPECT_EQ(ApiErrorName(code), nullptr) << std::hex << code;
    }
    EXPECT_TRUE(Fake().reports.empty());
    EXPECT_TRUE(Fake().calls.empty());
}

TEST_F(ReportTest, EveryHostErrorHasItsOwnName) {
    const ApiErr codes[] = {
        API_ERR_GENERAL,        API_ERR_MEMFULL,         API_ERR_CANCEL,     API_ERR_BADID,
        API_ERR_BADINDEX,       API_ERR_DELETED,         API_ERR_BADPARS,    API_ERR_BADELEMENT,
        API_ERR_NOLIBPART,      API_ERR_BADLIBPARTINDEX, API_ERR_NOMEMO,     API_ERR_NORESOURCE,
        API_ERR_RESOURCEMODULE, API_ERR_UNDOREFUSED,     API_ERR_NOSESSION,  API_ERR_REFUSED,
        API_ERR_BADREQUEST,     API_ERR_DIALOG,          API_ERR_MISSINGFUNC};
    // A name given to two codes is stored once, so 19 codes would leave 18 names and the size
    // check would fail.
    std::set<std::string> names;
    for (ApiErr code : codes) {
        const char* name = ApiErrorName(code);
        // Has to stop the test, because building a std::string from a null pointer is undefined.
        ASSERT_NE(name, nullptr) << std::hex << code;
        EXPECT_EQ(std::string(name).rfind("APIERR_", 0), 0u) << name;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), std::size(codes));
    EXPECT_STREQ(ApiErrorName(API_ERR_MISSINGFUNC), "APIERR_MISSINGFUNC");
    EXPECT_STREQ(ApiErrorName(API_ERR_GENERAL), "APIERR_GENERAL");
}

TEST_F(ReportTest, AlertGoesWithAlertFlag) {
    ReportAlert("Error in APICmd_GetPointID: %d", API_ERR_CANCEL);
    ASSERT_EQ(Fake().reports.size(), 1u);
    EXPECT_EQ(Fake().reports[0], "alert: Error in APICmd_GetPointID: " + std::to_string(API_ERR_CANCEL));
}

TEST_F(ReportTest, LongTextsAreCutAt512Bytes) {
    const std::string long_text(700, 'x');
    ReportAlert("%s", long_text.c_str());
    ReportApiError(API_ERR_GENERAL, "Place", "%s", long_text.c_str());
    DebugPrintf("%s", long_text.c_str());
    ASSERT_EQ(Fake().reports.size(), 2u);
    // The 512 bytes include the terminating null, which leaves 511 characters; the recorded prefix
    // comes on top.
    EXPECT_EQ(Fake().reports[0], "alert: " + std::string(511, 'x'));
    const std::string head = "APIERR_GENERAL:(Place) ";
    // Name and place share the 511 characters with the text: the head takes 23, so 488 of the 700
    // remain.
    EXPECT_EQ(Fake().reports[1], "report: " + head + std::string(511 - head.size(), 'x'));
    ASSERT_EQ(Fake().debug_lines.size(), 1u);
    EXPECT_EQ(Fake().debug_lines[0], std::string(511, 'x'));
}

}  // namespace

// The in-process host as the add-on's tests use it: compiled like the
// add-on (cp932 literals), reached through the add-on's own wrappers.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/HostServices.h"
#include "support/TestHost.h"

namespace {

const char* kLibrary = R"({"format": "hollvik-library", "version": 1, "parts": [
  {"name": "Hollvik束柱", "a": 0.09, "b": 0.09, "symbol": "pillar",
   "params": [{"name": "TYPE2", "type": "text", "value": "束柱ｱﾙﾐ"}]}]})";

hollvik_test::TestHostOptions SmallLibrary() {
    hollvik_test::TestHostOptions options;
    options.library_json = kLibrary;
    options.resources.clear();
    return options;
}

TEST(TestHost, TextsCrossInTheTestsOwnCharset) {
    ASSERT_TRUE(hollvik_test::kNarrowIsCp932);
    hollvik_test::TestHost host(SmallLibrary());
    ASSERT_EQ(host.SetupErrors(), "");
    host.Connect();

    // A part name in a cp932 literal finds the part the library names in UTF-8.
    ApiLibPart part{};
    std::strcpy(part.name, "Hollvik束柱");
    ASSERT_EQ(HostSearchLibPart(&part, false), API_OK);
    EXPECT_EQ(part.index, host.PartIndex("Hollvik束柱"));
    HostFreeHandle(part.location);

    ApiElement object{};
    object.head.type = API_ELEM_OBJECT;
    object.object.libpart_index = part.index;
    ApiMemo memo{};
    ASSERT_EQ(HostCreateElement(&object, &memo), API_OK);
    auto pillars = host.Objects("Hollvik束柱");
    ASSERT_EQ(pillars.size(), 1u);
    const planhost::ParamValue* type2 = hollvik_test::TestHost::Param(*pillars[0], "TYPE2");
    ASSERT_NE(type2, nullptr);
    EXPECT_EQ(type2->Text(), "束柱ｱﾙﾐ");

    HostSystemTable()->message_box("外形領域が不正です。", "Hollvik", API_MB_ICONWARNING);
    ASSERT_EQ(host.Messages().size(), 1u);
    EXPECT_EQ(host.Messages()[0], "外形領域が不正です。");
    EXPECT_TRUE(host.TranscriptHas("[message] Hollvik (warning): 外形領域が不正です。"));
    EXPECT_EQ(host.LiveHandles(), 0u);
}

TEST(TestHost, QueuedAnswersMeetTheAddonsRequests) {
    hollvik_test::TestHost host(SmallLibrary());
    host.Connect();
    ASSERT_TRUE(host.Queue("point 1.5 -2")) << host.Error();
    ApiGetPoint point{};
    std::strcpy(point.prompt, "フェンスの始点");
    ASSERT_EQ(HostInterfaceCall(API_REQ_IPOI, &point, nullptr), API_OK);
    EXPECT_EQ(point.pos.x, 1.5);
    EXPECT_EQ(point.pos.y, -2.0);
    EXPECT_TRUE(host.TranscriptHas("[prompt] フェンスの始点"));
    // Nothing queued: the next input is cancelled as Esc.
    EXPECT_EQ(HostInterfaceCall(API_REQ_IPOI, &point, nullptr), API_ERR_CANCEL);

    ASSERT_TRUE(host.Run("draw polyline pen 4 0 0 3 0 3 2 close\nexpect count polyline pen 4 1"))
        << host.Error();
    EXPECT_EQ(host.Count(API_ELEM_POLYLINE), 1);
    EXPECT_FALSE(host.Run("expect count polyline 2\ndraw line 0 0 1 1"));
    EXPECT_NE(host.Error().find("test:1:"), std::string::npos);
    // The next run starts afresh: the failed script's last line never runs.
    EXPECT_TRUE(host.Run("expect count polyline 1\nexpect count line 0")) << host.Error();
}

}  // namespace

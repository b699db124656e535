// The host's handles: blocks the add-on gets by handle, refused when the
// handle is not live, whatever became of its memory since.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "HandleStore.h"

namespace {

using planhost::HandleStore;

TEST(HandleStoreTest, ABlockStartsWithItsDataAndIsClearedAfterIt) {
    planhost::HandleStore handles;
    const unsigned char data[] = {1, 2, 3, 4, 5, 6};
    struct Case {
        const char* what;
        const unsigned char* data;
        size_t data_size, size;
        std::vector<unsigned char> bytes;
    };
    const Case cases[] = {
        {"shorter data, the rest cleared", data, 2, 5, {1, 2, 0, 0, 0}},
        {"longer data, cut at the block's end", data, 6, 3, {1, 2, 3}},
        {"no data, a cleared block", nullptr, 4, 3, {0, 0, 0}},
        {"an empty block", data, 6, 0, {}},
    };
    std::vector<ApiHandle> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ApiHandle handle = handles.NewStartingWith(c.data, c.data_size, c.size);
        ASSERT_NE(handle, nullptr);
        ASSERT_NE(handles.Data(handle), nullptr);
        EXPECT_EQ(handles.Size(handle), c.size);
        const std::string bytes = handles.Bytes(handle);
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.end()), c.bytes);
        made.push_back(handle);
    }
    // A block's data stays in place while many others come and go.
    void* first = handles.Data(made[0]);
    for (int i = 0; i < 10000; ++i) {
        ApiHandle other = handles.New(64);
        if (i % 2 == 0) handles.Free(other);
    }
    EXPECT_EQ(handles.Data(made[0]), first);
    EXPECT_EQ(handles.Bytes(made[0]), std::string("\1\2\0\0\0", 5));
    EXPECT_EQ(handles.NewStartingWith(data, 6, (size_t(1) << 30) + 1), nullptr);
}

TEST(HandleStoreTest, AFreedHandleStaysDeadWhenItsPlaceIsUsedAgain) {
    HandleStore handles;
    ApiHandle first = handles.NewFrom("secret", 6);
    ASSERT_TRUE(handles.Free(first));
    // The next block takes the freed one's place (and memory): the old
    // handle still names nothing, and the new block starts cleared.
    ApiHandle second = handles.New(6);
    ASSERT_NE(second, first);
    EXPECT_FALSE(handles.IsLive(first));
    EXPECT_EQ(handles.Data(first), nullptr);
    EXPECT_EQ(handles.Size(first), 0u);
    EXPECT_EQ(handles.Bytes(first), "");
    EXPECT_EQ(handles.Resize(first, 10), API_ERR_BADPARS);
    EXPECT_EQ(handles.Bytes(second), std::string(6, '\0'));
    EXPECT_FALSE(handles.Free(first));
    EXPECT_EQ(handles.StrayFrees(), 1u);
    EXPECT_TRUE(handles.IsLive(second));

    // Pointers that never were handles, null and a block's own data among
    // them, are refused and counted.
    int local = 0;
    for (ApiHandle stray : {static_cast<ApiHandle>(nullptr), reinterpret_cast<ApiHandle>(&local),
                            static_cast<ApiHandle>(handles.Data(second)),
                            reinterpret_cast<ApiHandle>(reinterpret_cast<uintptr_t>(second) + 1),
                            reinterpret_cast<ApiHandle>(reinterpret_cast<uintptr_t>(second) + 16)}) {
        EXPECT_FALSE(handles.IsLive(stray));
        EXPECT_FALSE(handles.Free(stray));
    }
    EXPECT_EQ(handles.StrayFrees(), 5u);  // null is refused without being counted
    EXPECT_EQ(handles.LiveCount(), 1u);
}

TEST(HandleStoreTest, EveryHandleHandedOutIsNew) {
    HandleStore handles;
    std::vector<ApiHandle> seen;
    std::vector<ApiHandle> live;
    for (int round = 0; round < 2000; ++round) {
        ApiHandle h = handles.New(size_t(round % 7) * 1000);
        ASSERT_NE(h, nullptr);
        seen.push_back(h);
        live.push_back(h);
        // Free some, in an order other than they were made.
        if (round % 3 == 2) {
            for (size_t k : {size_t(1), size_t(0)}) {
                ASSERT_TRUE(handles.Free(live[live.size() - 1 - k]));
                live.erase(live.end() - 1 - long(k));
            }
        }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    EXPECT_EQ(handles.LiveCount(), live.size());
    for (ApiHandle h : live) EXPECT_TRUE(handles.IsLive(h));

    handles.FreeAll();
    EXPECT_EQ(handles.LiveCount(), 0u);
    for (ApiHandle h : live) EXPECT_FALSE(handles.IsLive(h));
    EXPECT_EQ(handles.StrayFrees(), 0u);
}

TEST(HandleStoreTest, ResizeKeepsTheBytesAndClearsTheNewOnes) {
    HandleStore handles;
    ApiHandle h = handles.NewFrom("abc", 3);
    ASSERT_EQ(handles.Resize(h, 5), API_OK);
    EXPECT_EQ(handles.Bytes(h), std::string("abc\0\0", 5));
    ASSERT_EQ(handles.Resize(h, 2), API_OK);
    EXPECT_EQ(handles.Bytes(h), "ab");
    ASSERT_TRUE(handles.Free(h));
    // A larger block in the same place is cleared, however large its
    // place's memory was.
    ApiHandle big = handles.New(100000);
    const std::string bytes = handles.Bytes(big);
    EXPECT_EQ(bytes.find_first_not_of('\0'), std::string::npos);
    EXPECT_EQ(handles.Resize(big, (size_t(1) << 30) + 1), API_ERR_MEMFULL);
}

}  // namespace

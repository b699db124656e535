#include <memory>

#include "HostFixture.h"

namespace planhost_test {
namespace {

TEST(HostTables, EveryEntryIsFilled) {
    planhost::PlanHost host;
    const ApiHostFuncs& h = host.HostTable();
    const ApiSystemFuncs& s = host.SystemTable();
    EXPECT_EQ(h.size, sizeof(ApiHostFuncs));
    EXPECT_EQ(s.size, sizeof(ApiSystemFuncs));
    // Every slot after the size is a function.
    auto filled = [](const void* table, size_t size) {
        const unsigned char* bytes = static_cast<const unsigned char*>(table);
        // The walk starts one pointer width in, past the size field, and reads the rest of the
        // table as pointer-sized slots.
        for (size_t at = sizeof(void*); at + sizeof(void*) <= size; at += sizeof(void*)) {
            void* slot;
            // Copying the bytes out avoids reading a function pointer through an object pointer
            // type.
            std::memcpy(&slot, bytes + at, sizeof slot);
            if (slot == nullptr) return false;
        }
        return true;
    };
    EXPECT_TRUE(filled(&h, sizeof h));
    EXPECT_TRUE(filled(&s, sizeof s));
}

TEST(HostTables, EachHostIsReachedByItsContext) {
    planhost::PlanHost outer;
    auto inner = std::make_unique<planhost::PlanHost>();
    ApiElement line{};
    line.head.type = API_ELEM_LINE;
    ApiMemo memo{};
    ASSERT_EQ(inner->HostTable().create_element(inner->Context(), &line, &memo), API_OK);
    EXPECT_EQ(inner->Plan().Count(API_ELEM_LINE), 1);
    EXPECT_EQ(outer.Plan().Count(API_ELEM_LINE), 0);
    // The system table has no context: the newest host answers it.
    inner->SystemTable().message_box("inner", "t", 0);
    EXPECT_EQ(inner->System().Messages().size(), 1u);
    // With the inner host gone, the outer one is the newest again, which the last message box
    // relies on.
    inner.reset();
    // Starting at -1 shows that the 0 read below was written by the call.
    int32_t count = -1;
    EXPECT_EQ(outer.HostTable().get_element_count(outer.Context(), API_ELEM_LINE, &count), API_OK);
    EXPECT_EQ(count, 0);
    // A context that names no live host is refused.
    int not_a_host = 0;
    EXPECT_EQ(outer.HostTable().get_element_count(&not_a_host, API_ELEM_LINE, &count), API_ERR_GENERAL);
    outer.SystemTable().message_box("outer", "t", 0);
    EXPECT_EQ(outer.System().Messages().size(), 1u);
}

}  // namespace
}  // namespace planhost_test

namespace planhost_test {
namespace {

// A command that fails inside has the host take back what it changed: the
// plan is as before, and no undo step is left.
TEST(HostTables, AbortedSessionTakesBackItsChanges) {
    planhost::PlanHost host;
    const ApiHostFuncs& h = host.HostTable();
    ApiElement line{};
    line.head.type = API_ELEM_LINE;
    ApiMemo memo{};
    ASSERT_EQ(h.create_element(host.Context(), &line, &memo), API_OK);  // outside any session

    ASSERT_EQ(h.open_undo_session(host.Context(), "cmd"), API_OK);
    ApiElemHead first{};
    first.type = API_ELEM_LINE;
    first.index = 1;
    ASSERT_EQ(h.delete_elements(host.Context(), &first, 1), API_OK);
    ASSERT_EQ(h.create_element(host.Context(), &line, &memo), API_OK);
    ASSERT_EQ(h.create_element(host.Context(), &line, &memo), API_OK);
    EXPECT_EQ(host.Plan().LiveCount(API_ELEM_LINE), 2);

    EXPECT_EQ(h.abort_undo_session(host.Context()), API_OK);
    EXPECT_EQ(host.Plan().LiveCount(API_ELEM_LINE), 1);
    EXPECT_EQ(host.Plan().Count(API_ELEM_LINE), 1);
    EXPECT_FALSE(host.Plan().Journal().IsOpen());
    EXPECT_FALSE(host.Plan().Journal().HasSteps());
    EXPECT_EQ(h.abort_undo_session(host.Context()), API_ERR_NOSESSION);
    EXPECT_EQ(h.close_undo_session(host.Context()), API_ERR_NOSESSION);
}

}  // namespace
}  // namespace planhost_test

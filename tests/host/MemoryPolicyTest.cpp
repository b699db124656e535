// A large block the add-on frees stays with the process: the next one of
// its size is served without faulting its pages in again.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>

#include "MemoryPolicy.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Every page written, through a pointer the compiler cannot see through.
void TouchEveryPage(void* block, size_t size) {
    volatile char* bytes = static_cast<volatile char*>(block);
    for (size_t i = 0; i < size; i += 4096) bytes[i] = 1;
}

TEST(MemoryPolicyTest, AFreedLargeBlockIsServedAgainWithoutFaults) {
    if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator keeps memory its own way";
    planhost::KeepFreedMemory();
    constexpr size_t kSize = size_t(16) << 20;
    void* volatile first = std::malloc(kSize);
    ASSERT_NE(first, nullptr);
    TouchEveryPage(first, kSize);
    std::free(first);

    const long before = MinorFaults();
    void* volatile again = std::malloc(kSize);
    ASSERT_NE(again, nullptr);
    TouchEveryPage(again, kSize);
    const long faults = MinorFaults() - before;
    std::free(again);
    // 4096 pages; a few for the allocator's own bookkeeping.
    EXPECT_LT(faults, 64);
}

}  // namespace

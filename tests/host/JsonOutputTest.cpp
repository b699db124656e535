#include <gtest/gtest.h>

#include <string>

#include "JsonOutput.h"

namespace {

using planhost::JsonOutput;

// Whatever the sizes of the pieces, and across growing and clearing, the
// bytes come out as they went in.
TEST(JsonOutput, KeepsEveryByteAcrossGrowingAndClearing) {
    JsonOutput out;
    EXPECT_EQ(out.Written(), "");
    std::string expected;
    for (size_t i = 0; i < 3000; ++i) {
        const std::string piece(i % 37, char('a' + i % 26));
        out.Append(piece.data(), piece.size());
        out.Append(char('0' + i % 10));
        expected += piece;
        expected += char('0' + i % 10);
    }
    // One piece larger than twice what the buffer holds.
    const std::string large(3 * expected.size(), 'x');
    out.Append(large.data(), large.size());
    expected += large;
    EXPECT_EQ(out.Size(), expected.size());
    EXPECT_EQ(out.Written(), expected);

    out.Clear();
    EXPECT_EQ(out.Written(), "");
    out.Append("tail", 4);
    EXPECT_EQ(out.Written(), "tail");
}

}  // namespace

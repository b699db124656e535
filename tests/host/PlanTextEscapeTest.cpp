#include <gtest/gtest.h>

#include <string>

#include "PlanTextEscape.h"

namespace {

using planhost::Cp932FromPlanText;
using planhost::PlanTextFromCp932;

// Bytes the add-on may store, the text the plan file holds for them, and
// back. A cp932 character stands as itself; any other byte as U+F700 + byte.
TEST(PlanTextEscape, EveryByteStringIsKeptByteForByte) {
    struct Case {
        const char* name;
        std::string cp932;
        std::string utf8;
    } cases[] = {
        {"cp932 text", "\x8F\xB0\x8D\xDE 1182", "床材 1182"},
        {"yen sign byte", "\\315,620", "\\315,620"},
        {"stray 0xFF", "\x8F\xB0\xFF", "床\xEF\x9F\xBF"},
        {"lone lead byte at the end", "A\x8F", "A\xEF\x9E\x8F"},
        {"lead byte before a blank", "\x93 x", "\xEF\x9E\x93 x"},
        {"0x80 and 0xA0", "\x80\xA0", "\xEF\x9E\x80\xEF\x9E\xA0"},
        // The NEC-selected IBM extension (0xED40) converts to the character
        // of 0xFA5C, which converts back to 0xFA5C: its bytes are escaped.
        {"code whose character converts back to other bytes", "\xED\x40", "\xEF\x9F\xAD\x40"},
        // E2 80 is a cp932 character (窶); the 0x93 after it is a lone lead byte.
        {"UTF-8 read as cp932", "\xE2\x80\x93", "窶\xEF\x9E\x93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanTextFromCp932(c.cp932), c.utf8);
        std::optional<std::string> back = Cp932FromPlanText(c.utf8);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.cp932);
    }
}

TEST(PlanTextEscape, TextsThatAreNotTheWritersFormAreRefused) {
    struct Case {
        const char* name;
        std::string utf8;
    } cases[] = {
        // 'A' stands as itself: its escape would save as "A".
        {"escape of a byte that is a character", "\xEF\x9D\x81"},
        {"escaped lead and trail of a character", "\xEF\x9E\x8F\xEF\x9E\xB0"},
        {"character without a cp932 form", "\xC3\xA9\xEF\x9F\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Cp932FromPlanText(c.utf8).has_value());
    }
}

}  // namespace

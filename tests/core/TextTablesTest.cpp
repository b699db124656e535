/*
 * Checks the helpers that turn numbers and setting codes into text and the name comparison that
 * ignores ASCII case. The tests are mostly tables of input and expected result, walked by a loop
 * that names the failing entry. Code lookups are tried just outside their ranges as well, where
 * they must return null. The last test pins the values a fresh settings record starts with. No
 * host is needed and the tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/MemberCodes.h"
#include "Hollvik/NumberText.h"
#include "platform/NameMatch.h"

namespace {

// Makes a null result comparable and printable. A lookup that returns null then differs from one
// that returns an empty text.
std::string Text(const char* text) { return text == nullptr ? std::string("<null>") : std::string(text); }

// The sign must not count as a digit: "-123" stays as it is, while "-1234" gets its comma after
// the 1. The lowest 32-bit number is the longest of these inputs.
TEST(FormatThousands, GroupsDigitsAndKeepsTheSignOutside) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"0", "0"},
        {"12", "12"},
        {"123", "123"},
        {"1234", "1,234"},
        {"12345", "12,345"},
        {"123456", "123,456"},
        {"1234567", "1,234,567"},
        {"-1", "-1"},
        {"-123", "-123"},
        {"-1234", "-1,234"},
        {"-123456", "-123,456"},
        {"-2147483648", "-2,147,483,648"},
        {"", ""},
    };
    for (const Case& c : cases) {
        char out[32];
        FormatThousands(c.in, out, sizeof out);
        EXPECT_STREQ(out, c.out) << c.in;
    }
}

TEST(FormatThousands, NeverWritesPastTheBuffer) {
    char out[8];
    std::memset(out, 'x', sizeof out);
    // The size 6 counts the terminator, so five characters remain. The buffer is really 8 bytes
    // long and filled with x, so a write past the given size would change out[6] or out[7].
    FormatThousands("1234567890", out, 6);  // "1,234,567,890" cut to 5 bytes
    EXPECT_STREQ(out, "1,234");
    EXPECT_EQ(out[6], 'x');
    EXPECT_EQ(out[7], 'x');
    // A size of 1 has room for the terminator alone.
    FormatThousands("123", out, 1);
    EXPECT_STREQ(out, "");
}

// The sign does not bring a separator forward: -980 has three digits and gets none.
TEST(FormatAmount, PrintsLongWithSeparators) {
    EXPECT_EQ(FormatAmount(13860), "13,860");
    EXPECT_EQ(FormatAmount(0), "0");
    EXPECT_EQ(FormatAmount(-980), "-980");
    EXPECT_EQ(FormatAmount(-1980), "-1,980");
}

// Length counts, trailing blanks included, and the two names must end together. The bracket and
// brace pairs differ by 0x20 just as upper and lower case do, so folding by that bit alone would
// wrongly match them.
TEST(MatchNoCase, FoldsOnlyAsciiLetters) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"ZZYZX", "zzyzx", true}, {"Num_Coords", "num_coords", true},
        {"IRO", "iro", true},     {"dsno", "dsno ", false},
        {"dsno", "dsn", false},   {"", "", true},
        {"A", "", false},         {"[", "{", false},  // 0x5B and 0x7B are no letters
        {"@", "`", false},        {"Sﾀｲﾌﾟ(1段)", "sﾀｲﾌﾟ(1段)", true},
        {"ﾅﾁｭﾗﾙ", "ﾅﾁｭﾗﾙ", true}, {"ﾅﾁｭﾗﾙ", "ﾀﾞｰｸﾌﾞﾗｳﾝ", false},
    };
    for (const Case& c : cases) EXPECT_EQ(MatchNoCase(c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(MatchNoCase, TrailBytesOfDoubleByteCharactersAreNoLetters) {
    // "段" is 0x92 0x69 ('i' as second byte), "棚" is 0x92 0x49 ('I').
    ASSERT_EQ(std::string("段"), std::string("\x92\x69"));
    // Makes sure the literals really are in the double-byte encoding; otherwise the comparisons
    // below would not test trail bytes at all.
    ASSERT_EQ(std::string("棚"), std::string("\x92\x49"));
    // The two characters share the lead byte 0x92 and differ by 0x20 in the second, exactly like i
    // and I. A comparison that folded byte by byte would call them equal.
    EXPECT_FALSE(MatchNoCase("段", "棚"));
    EXPECT_FALSE(MatchNoCase("Sﾀｲﾌﾟ(1段)", "Sﾀｲﾌﾟ(1棚)"));
    // "表" ends in 0x5C, which must not be taken for anything either.
    EXPECT_TRUE(MatchNoCase("躯体表記", "躯体表記"));
    // 0x5C and 0x7C also lie 0x20 apart behind the same lead byte.
    EXPECT_FALSE(MatchNoCase("表", "\x95\x7C"));
    EXPECT_FALSE(MatchNoCase(nullptr, "a"));
}

// A lead byte with nothing after it must be compared as it stands. Taking it for half of a pair
// would step over the terminator.
TEST(MatchNoCase, CutDoubleByteCharacterAtTheEnd) {
    EXPECT_TRUE(MatchNoCase("a\x92", "A\x92"));
    EXPECT_FALSE(MatchNoCase("a\x92", "a\x92\x69"));
}

TEST(MemberCodes, LookupsAndTheirEdges) {
    struct Case {
        const char* got;
        const char* want;
    } cases[] = {
        {DeckTypeText(1), "ｵﾙﾃ"},
        {DeckTypeText(2), "ﾈｲﾗ"},
        {DeckTypeText(0), nullptr},
        {DeckTypeText(3), nullptr},
        {JoistTypeText(1, 1), "ｱﾙﾐ"},
        {JoistTypeText(1, 2), "ｽﾁｰﾙ"},
        {JoistTypeText(1, 3), nullptr},
        {JoistTypeText(2, 3), "木製"},
        {JoistTypeText(2, 4), nullptr},
        {PillarTypeText(1, 0), "束柱ｱﾙﾐ"},
        {PillarTypeText(1, 1), nullptr},
        {PillarTypeText(2, 0), "束柱Sﾀｲﾌﾟ"},
        {PillarTypeText(2, 1), "束柱Lﾀｲﾌﾟ"},
        {PillarTypeText(2, 2), "調整機能付束柱Sﾀｲﾌﾟ"},
        {PillarTypeText(2, 3), "調整機能付束柱Lﾀｲﾌﾟ"},
        {PillarTypeText(2, 4), "ﾃﾞｯｷ調整束"},
        {PillarTypeText(2, 5), nullptr},
        {PillarTypeText(3, 0), "無塗装"},
        {PillarTypeText(0, 0), nullptr},
        {ColorText(1, 1), "ﾅﾁｭﾗﾙ"},
        {ColorText(1, 2), "ﾀﾞｰｸﾌﾞﾗｳﾝ"},
        {ColorText(1, 3), "ﾎﾜｲﾄ"},
        {ColorText(2, 1), "ｱｼﾞｱﾝﾌﾞﾗｳﾝ"},
        {ColorText(2, 2), "ﾗｲﾄｵｰｸ"},
        {ColorText(2, 3), "無塗装"},
        {ColorText(2, 0), nullptr},
        {ColorText(2, 4), nullptr},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Text(cases[i].got), Text(cases[i].want)) << "case " << i;
}

TEST(AccessoryCodes, LookupsAndTheirEdges) {
    struct Case {
        const char* got;
        const char* want;
    } cases[] = {
        {FenceTypeText(0, 1), "ﾗﾃｨｽ"},
        {FenceTypeText(0, 2), "ﾌﾟﾗｲﾊﾞｼｰﾗﾃｨｽ"},
        {FenceTypeText(0, 3), "ｽｸｴｱ"},
        {FenceTypeText(0, 4), "ﾌﾟﾗｲﾊﾞｼｰｽｸｴｱ"},
        {FenceTypeText(0, 5), "ｸﾛｽ"},
        {FenceTypeText(0, 6), "縦格子"},
        {FenceTypeText(0, 7), nullptr},
        {FenceTypeText(1, 1), "ﾗﾃｨｽ"},
        {FenceTypeText(1, 2), "ｽｸｴｱ"},
        {FenceTypeText(1, 3), nullptr},
        {FenceTypeText(2, 1), nullptr},
        {HeightTypeText(1), "H:800"},
        {HeightTypeText(2), "H:1000"},
        {HeightTypeText(0), nullptr},
        {CutKindText(0), "ｶｯﾄ無し"},
        {CutKindText(1), "中間"},
        {CutKindText(2), "45°ｶｯﾄ"},
        {CutKindText(3), "-45°ｶｯﾄ"},
        {CutKindText(4), nullptr},
        {CutKindText(-1), nullptr},
        {PostTypeText(0), "ﾃﾞｯｷ手摺用ｴﾝﾄﾞ"},
        {PostTypeText(1), "ﾃﾞｯｷ手摺用ｾﾝﾀｰ"},
        {PostTypeText(2), "ﾃﾞｯｷ手摺用ｺｰﾅｰ"},
        {PostTypeText(3), "ﾃﾞｯｷ手摺ｹﾞｰﾄ用ｴﾝﾄﾞ柱"},
        {PostTypeText(4), "ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱"},
        {PostTypeText(5), nullptr},
        {GateTypeText(1), "ｽｸｴｱ"},
        {GateTypeText(2), "ﾗﾃｨｽ"},
        {GateTypeText(3), "ｸﾛｽ"},
        {GateTypeText(4), nullptr},
        {HingeSideText(0), "左"},
        {HingeSideText(1), "右"},
        {HingeSideText(2), nullptr},
        {StepTypeText(1), "Sﾀｲﾌﾟ(1段)"},
        {StepTypeText(2), "Lﾀｲﾌﾟ(2段)"},
        {StepTypeText(0), nullptr},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(Text(cases[i].got), Text(cases[i].want)) << "case " << i;
}

// The placement cases build on these values: they reset a record and then set just the fields they
// are about.
TEST(AccessorySettings, FreshRecordsHoldTheirDefaults) {
    FenceSettings f;
    EXPECT_EQ(f.line_index, 0);
    EXPECT_EQ(f.fence_type, 1);
    EXPECT_EQ(f.height_type, 1);
    EXPECT_EQ(f.color, 1);
    EXPECT_EQ(f.layout, 0);
    EXPECT_EQ(f.level, 450);
    EXPECT_EQ(f.start_post, 1);
    EXPECT_EQ(f.end_post, 1);
    GateSettings g;
    EXPECT_EQ(g.gate_type, 1);
    EXPECT_EQ(g.height_type, 1);
    EXPECT_EQ(g.color, 1);
    EXPECT_EQ(g.level, 450);
    EXPECT_EQ(g.door_stop, 1);
    HatchSettings h;
    EXPECT_EQ(h.width, 400);
    EXPECT_EQ(h.depth, 395);
    EXPECT_EQ(h.level, 450);
    StepSettings s;
    EXPECT_EQ(s.line_index, 0);
    EXPECT_EQ(s.step_type, StepSingle);  // never 0, which would name no step type
    EXPECT_EQ(s.level, 0);
}

}  // namespace

/*
 * Feeds small source texts to the resource readers and compares the records they return byte for
 * byte, then joins records into a blob and embeds that in source code. Faulty sources must raise a
 * PackError whose message starts with the file name and line number. Payloads contain zero bytes,
 * so expected strings are built with explicit lengths or from U32 words.
 */
#include "Cp932Encoder.h"
#include "HostResources.h"
#include "ResourceBlob.h"
#include "ResourceSources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

namespace {

// Writes a number as four bytes, lowest first: 300 becomes 2C 01 00 00. The expected blobs are
// built with it, independently of the packer's own writer.
std::string U32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// Turns the outcome into text so that a test can compare messages directly. Only PackError is
// caught; an exception of another type leaves the helper and fails the test.
std::string ErrorOf(const std::function<void()>& pack) {
    try {
        pack();
    } catch (const ::PackError& e) {
        return e.what();
    }
    return "no error";
}

TEST(Cp932Encoder, ConvertsJapaneseAndRefusesWhatCp932Lacks) {
    Cp932Encoder encoder;
    // The second byte of this character is 0x5C, the ASCII backslash. Code that looks for escapes
    // after the conversion would damage it.
    EXPECT_EQ(encoder.Encode("表"), "\x95\x5c");
    // Half-width katakana take a single byte each, unlike the full-width letters in the next
    // check.
    EXPECT_EQ(encoder.Encode("ｷｬﾝｾﾙ"), "\xb7\xac\xdd\xbe\xd9");
    EXPECT_EQ(encoder.Encode("ＣＳＶ出力"), "\x82\x62\x82\x72\x82\x75\x8f\x6f\x97\xcd");
    EXPECT_THROW(encoder.Encode("\xF0\x9F\x98\x80"), std::runtime_error);  // no emoji in cp932
    EXPECT_THROW(encoder.Encode("a\xFF"), std::runtime_error);
    // The two failures above must leave no state behind, since one encoder serves many texts.
    EXPECT_EQ(encoder.Encode("after an error"), "after an error");
}

TEST(StringSource, TextsInOrderEachEndedByZero) {
    Cp932Encoder encoder;
    // The comment, the blank line and the indentation before the second text must not add entries,
    // and the escaped quotes and backslash must come out single.
    auto records = ReadStringSource("s.txt",
                                    "# comment\n\nstrings 32000\n\"Hollvik\"\n  \"a \\\"quoted\\\" \\\\ text\"\n"
                                    "strings 32520\n\"表示\"\n\"\"\n",
                                    encoder);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].kind, API_RES_STRINGS);
    EXPECT_EQ(records[0].id, 32000);
    // 7 characters and a zero, then 17 characters and a zero, make 26 bytes. Without the length
    // the string would end at the first zero.
    EXPECT_EQ(records[0].payload, std::string("Hollvik\0a \"quoted\" \\ text\0", 26));
    EXPECT_EQ(records[1].id, 32520);
    // Two characters of two bytes, their zero, and one more zero for the empty text make 6 bytes.
    // The empty text must not vanish, or the texts behind it would move up by one.
    EXPECT_EQ(records[1].payload, std::string("\x95\x5c\x8e\xa6\0\0", 6));
}

TEST(DialogSource, ItemsBecomeTabSeparatedLines) {
    Cp932Encoder encoder;
    auto records = ReadDialogSource("d.txt",
                                    "dialog 32640 \"点検口入力\" 260 110\n"
                                    "item 1 button \"OK\"\n"
                                    "item 2 button \"ｷｬﾝｾﾙ\"\n"
                                    "item 4 intedit \"\" range 0 1000 disabled\n"
                                    "item 14 radio \"あり\" group 1\n",
                                    encoder);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, API_RES_DIALOG);
    EXPECT_EQ(records[0].id, 32640);
    // Options that a source line leaves out are written as 0, so each item line has the same eight
    // fields whatever its kind.
    EXPECT_EQ(records[0].payload,
              "DIALOG\t" + encoder.Encode("点検口入力") + "\t260\t110\n"
              "ITEM\t1\tbutton\tOK\t0\t0\t0\t0\n"
              "ITEM\t2\tbutton\t" + encoder.Encode("ｷｬﾝｾﾙ") + "\t0\t0\t0\t0\n"
              "ITEM\t4\tintedit\t\t0\t1000\tdisabled\t0\n"
              "ITEM\t14\tradio\t" + encoder.Encode("あり") + "\t0\t0\t0\t1\n");
}

TEST(DialogSource, FaultsNameTheirLine) {
    struct Case {
        const char* items;
        const char* error;
    };
    // These are three valid lines with the required buttons, so the line under test is number 4 in
    // each case and is the sole cause of the error.
    const std::string head = "dialog 32600 \"T\" 500 320\nitem 1 button \"OK\"\nitem 2 button \"C\"\n";
    const Case cases[] = {
        {"item 4 popup \"open\n", "d.txt:4: text without its closing quote"},
        {"item 4 slider \"\"\n", "d.txt:4: unknown item kind slider"},
        {"item 14 radio \"あり\"\n", "d.txt:4: a radio group belongs to radio items"},
        {"item 4 popup \"\" group 2\n", "d.txt:4: a radio group belongs to radio items"},
        {"item 4 popup \"\" range 0 10\n", "d.txt:4: a range belongs to integer edits"},
        {"item 6 intedit \"\"\n", "d.txt:4: a range belongs to integer edits"},
        {"item 6 intedit \"\" range 10 0\n", "d.txt:4: range minimum above its maximum"},
        {"item 2 label \"x\"\n", "d.txt:4: item 2 twice"},
        {"item 40000 label \"x\"\n", "d.txt:4: item number 40000 is out of 1 to 32767"},
        {"item 4 label \"\xF0\x9F\x98\x80\"\n", "d.txt:4: character"},
        {"item 4 label \"x\" wide\n", "d.txt:4: unknown item option wide"},
        {"item 4 label \"a\tb\"\n", "d.txt:4: control character in a text"},
        {"label 4\n", "d.txt:4: expected an item statement"},
        {"item x label \"\"\n", "d.txt:4: not a number for item number: x"},
    };
    Cp932Encoder encoder;
    for (const Case& c : cases) {
        std::string error = ErrorOf([&] { ReadDialogSource("d.txt", head + c.items, encoder); });
        // Only the start of the message is compared, because some messages go on with details, as
        // the one beginning with "character" does.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.items << " -> " << error;
    }
    // A missing button belongs to no line of its own, so the error names the line of the dialog
    // statement.
    EXPECT_EQ(ErrorOf([&] { ReadDialogSource("d.txt", "dialog 32600 \"T\" 500 320\nitem 1 button \"OK\"\n", encoder); }),
              "d.txt:1: items 1 and 2 must be the OK and cancel buttons");
    EXPECT_EQ(ErrorOf([&] { ReadDialogSource("d.txt", "# nothing\nitem 1 button \"OK\"\n", encoder); }),
              "d.txt:2: a dialog source starts with its dialog statement");
}

TEST(StringSource, FaultsNameTheirLine) {
    Cp932Encoder encoder;
    EXPECT_EQ(ErrorOf([&] { ReadStringSource("s.txt", "\"orphan\"\n", encoder); }),
              "s.txt:1: text before the first strings statement");
    EXPECT_EQ(ErrorOf([&] { ReadStringSource("s.txt", "strings 1\nstrings 1\n", encoder); }),
              "s.txt:2: string resource 1 twice");
    EXPECT_EQ(ErrorOf([&] { ReadStringSource("s.txt", "strings 1\nbare words\n", encoder); }),
              "s.txt:2: expected one quoted text a line");
}

TEST(ModuleIdSource, TwoLittleEndianWords) {
    auto records = ReadModuleIdSource("m.txt", "moduleid 32500 developer 0x484C564B local 1\n");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].kind, API_RES_MODULE_ID);
    EXPECT_EQ(records[0].id, 32500);
    // With the lowest byte first, the developer word starts with 0x4B and ends with 0x48.
    EXPECT_EQ(records[0].payload, U32(0x484C564B) + U32(1));
    EXPECT_NE(ErrorOf([] { ReadModuleIdSource("m.txt", "moduleid 32500 developer -1 local 1\n"); }), "no error");
}

TEST(IconSource, PlainPbmWithExactPixelCount) {
    const std::string good = "P1\n# icon\n3 2\n1 0 1\n0 1 0\n";
    ResourceRecord record = ReadIconSource("icons/32501.pbm", good);
    EXPECT_EQ(record.kind, API_RES_ICON);
    EXPECT_EQ(record.id, 32501);
    // The icon is stored as its source text, comment included, and is not converted to pixels.
    EXPECT_EQ(record.payload, good);
    struct Case {
        const char* path;
        const char* text;
    };
    // The id comes from the file name, so a name without a number fails just like bad content. The
    // second row has 5 pixels where 3 by 2 needs 6, the third has a pixel that is neither 0 nor 1,
    // and the last declares 100 pixels but gives one.
    const Case bad[] = {
        {"icons/32501.pbm", "P4\n3 2\n101010\n"},
        {"icons/32501.pbm", "P1\n3 2\n1 0 1\n0 1\n"},
        {"icons/32501.pbm", "P1\n3 2\n1 0 1\n0 1 2\n"},
        {"icons/icon.pbm", "P1\n1 1\n1\n"},
        {"icons/32501.png", "P1\n1 1\n1\n"},
        {"icons/32501.pbm", "P1\n100 1\n1\n"},
    };
    for (const Case& c : bad) EXPECT_NE(ErrorOf([&] { ReadIconSource(c.path, c.text); }), "no error") << c.text;
}

TEST(ResourceBlob, HeaderThenRecordsAndNoDuplicates) {
    std::vector<ResourceRecord> records = {{API_RES_STRINGS, 32000, std::string("ab\0", 3)},
                                           {API_RES_MODULE_ID, 32500, U32(7) + U32(8)}};
    std::string blob = BuildResourceBlob(records);
    // 8 magic bytes and the count, then 12 + 3 and 12 + 8 bytes for the two records, 47 in all.
    // Records follow each other without padding, so the second starts at the odd offset 27.
    std::string expected = std::string("HLVKRSRC") + U32(2) + U32(API_RES_STRINGS) + U32(32000) + U32(3) +
                           std::string("ab\0", 3) + U32(API_RES_MODULE_ID) + U32(32500) + U32(8) + U32(7) + U32(8);
    EXPECT_EQ(blob, expected);

    records.push_back({API_RES_STRINGS, 32000, "x"});
    EXPECT_EQ(ErrorOf([&] { BuildResourceBlob(records); }), "resource 'STR#' 32000 is defined twice");
    // The same id in another kind is another resource.
    records.back().kind = API_RES_ICON;
    EXPECT_NO_THROW(BuildResourceBlob(records));
}

TEST(ResourceBlob, EmbeddedInTheResourceSection) {
    std::string source = EmbedResourceBlob(std::string("HL\xff", 3));
    EXPECT_NE(source.find("__attribute__((section(\"hlvkrsrc\"), used))"), std::string::npos);
    // 0xff has its top bit set and must still print as two hex digits, not as a sign-extended
    // number.
    EXPECT_NE(source.find("0x48, 0x4c, 0xff,"), std::string::npos);
}

}  // namespace

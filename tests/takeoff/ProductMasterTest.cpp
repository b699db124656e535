// Reading the product master file from the host program's Add-Ons folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "platform/HostServices.h"
#include "support/TestHost.h"

namespace {

using hollvik_test::TestHost;

// Path below the host's home folder. kCannotOpen and kRefusedLines repeat the user's messages byte
// for byte, since the tests compare whole strings. The numbers of the refused lines are appended
// to kRefusedLines, as in "3, 4, 7".
constexpr const char* kMasterFile = "Add-Ons/hollvik_master.csv";
const std::string kCannotOpen = "hollvik_master.csvがオープンできません";
const std::string kRefusedLines = "hollvik_master.csvの次の行は形式が正しくないため読み込みませんでした: ";

// Members stand in the column order of the CSV, so a braced list in a test reads like the line it
// belongs to. Reordering them would silently change what the int values mean.
struct Fields {
    std::string code, name;
    int price, line, color, item, size;
};

// EXPECT rather than ASSERT, so one run shows all the fields that differ. When columns shift, the
// whole pattern is more telling than the first mismatch.
void ExpectRecord(const MasterRecord& record, const Fields& expected) {
    EXPECT_EQ(std::string(record.code), expected.code);
    EXPECT_EQ(std::string(record.name), expected.name);
    EXPECT_EQ(record.price, expected.price);
    EXPECT_EQ(record.line, expected.line);
    EXPECT_EQ(record.color, expected.color);
    EXPECT_EQ(record.item, expected.item);
    EXPECT_EQ(record.size, expected.size);
}

// Each test writes master bytes into the test host's home folder, calls ReadMasterCsv and then
// checks three results: the return value, the rows in m_master and the message boxes. A refused
// line does not make the read fail: the result stays 0 and the line is named in a message. -1 is
// the answer when the master cannot be opened.
class ProductMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
        // host that was not set up.
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
    }
    void WriteMaster(const std::string& bytes) { m_host.WriteHomeFile(kMasterFile, bytes); }
    // The message boxes shown since the last call.
    std::vector<std::string> NewMessages() {
        std::vector<std::string> all = m_host.Messages();
        // Messages() gives the whole list, so the first m_seen entries are skipped: with one seen
        // and two in the list, just the second is returned. std::min keeps the start iterator
        // within the list should it ever be shorter than m_seen.
        std::vector<std::string> fresh(all.begin() + std::min(m_seen, all.size()), all.end());
        m_seen = all.size();
        return fresh;
    }

    // Declared before m_hollvik, so the host is constructed first and destroyed last.
    TestHost m_host;
    Hollvik m_hollvik;

private:
    size_t m_seen = 0;
};

struct LineCase {
    const char* what;
    std::string line;
    Fields expected;
};

TEST_F(ProductMasterTest, FieldsOfOneLine) {
    const LineCase cases[] = {
        {"plain", "O101-882,ﾃﾞｯｷ材 882,2480,1,1,101,882", {"O101-882", "ﾃﾞｯｷ材 882", 2480, 1, 1, 101, 882}},
        {"quoted price with a thousands comma",
         "O101,床材,\"1,980\",1,2,101,1182",
         {"O101", "床材", 1980, 1, 2, 101, 1182}},
        {"unquoted thousands comma shifts every later field",
         "O101,床材,1,980,1,2,101,1182",
         {"O101", "床材", 1, 980, 1, 2, 101}},
        {"quoted name loses its commas and quotes",
         "\"O-1\",\"床材, 長尺\",500,2,3,101,3600",
         {"O-1", "床材 長尺", 500, 2, 3, 101, 3600}},
        {"a run of commas is one separator",
         ",,O1,,床材,,,500,1,1,,101,882,,",
         {"O1", "床材", 500, 1, 1, 101, 882}},
        {"leading blanks and signs, trailing bytes",
         "O1,床材, 500,+1,  -2,101x,882mm",
         {"O1", "床材", 500, 1, -2, 101, 882}},
        {"a field without digits reads 0", "O1,床材,abc,1,1,101,882", {"O1", "床材", 0, 1, 1, 101, 882}},
        {"fields after the seventh are ignored",
         "O1,床材,500,1,1,101,882,備考,999",
         {"O1", "床材", 500, 1, 1, 101, 882}},
        {"a blank before the slash is no comment",
         " /O1,床材,500,1,1,101,882",
         {" /O1", "床材", 500, 1, 1, 101, 882}},
        {"a number beyond 32 bits stops at the bound",
         "O1,床材,99999999999,1,-99999999999,101,882",
         {"O1", "床材", 2147483647, 1, -2147483647 - 1, 101, 882}},
        {"a code of 15 and a name of 127 bytes fit",
         "ABCDEFGHIJKLMNO," + std::string(127, 'n') + ",1,1,1,1,1",
         {"ABCDEFGHIJKLMNO", std::string(127, 'n'), 1, 1, 1, 1, 1}},
        {"a trail byte 0x5C is no separator",
         "表-1,表示ソフト,100,1,1,101,882",
         {"表-1", "表示ソフト", 100, 1, 1, 101, 882}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same record must result with a CR LF and at the end of the file without a line end.
        for (const char* line_end : {"\r\n", ""}) {
            WriteMaster(c.line + line_end);
            ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
            // Checked before [0] is read. It also shows that each reading replaces the rows, as
            // the loop rereads with the same object.
            ASSERT_EQ(m_hollvik.m_master.size(), 1u);
            ExpectRecord(m_hollvik.m_master[0], c.expected);
        }
    }
    // Covers all the cases at once, since no call to NewMessages came before it.
    EXPECT_TRUE(NewMessages().empty());
}

struct RefusedCase {
    const char* what;
    std::string line;
};

TEST_F(ProductMasterTest, LinesWithoutRoomForTheirFieldsAreRefused) {
    // A good line on both sides fixes the refused line's number at 2 and shows that reading
    // resumes properly at the next line.
    const std::string ok = "OK,床材,500,1,1,101,882\r\n";
    // The far seventh field has 20 bytes and 240 blanks before it, so 882 starts at byte 261. The
    // zero byte case passes its length, 24, because a string built from a bare literal would end
    // at the zero; the count relies on two bytes for each Japanese character.
    const RefusedCase cases[] = {
        {"empty line", ""},
        {"blanks only", "   "},
        {"six fields", "O1,床材,500,1,1,101"},
        {"six fields and a trailing comma", "O1,床材,500,1,1,101,"},
        {"commas inside an unclosed quote", "O1,\"床材,500,1,1,101,882"},
        {"code of 16 bytes", "ABCDEFGHIJKLMNOP,床材,500,1,1,101,882"},
        {"name of 128 bytes", "O1," + std::string(128, 'n') + ",500,1,1,101,882"},
        {"seventh field past byte 255", "O1,床材,500,1,1,101," + std::string(240, ' ') + "882"},
        // Texts that are not cp932: the plan could not show or keep them as text.
        // UTF-8 often passes for cp932 bytes; its dash E2 80 93 before a blank does not.
        {"name in UTF-8", "O1,Deck \xE2\x80\x93 1182,500,1,1,101,882"},
        {"stray 0xFF in the name", "O1,\x8F\xB0\xFF,500,1,1,101,882"},
        {"lead byte without its trail byte", "O1,\x8F,500,1,1,101,882"},
        {"trail byte out of range", "O1,\x8F\x30,500,1,1,101,882"},
        {"0x80 in the code", "O\x80,床材,500,1,1,101,882"},
        {"zero byte in a short line", std::string("O1,床\0材,500,1,1,101,882", 24)},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteMaster(ok + c.line + "\r\n" + ok);
        ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
        EXPECT_EQ(m_hollvik.m_master.size(), 2u);
        for (const MasterRecord& record : m_hollvik.m_master) EXPECT_STREQ(record.code, "OK");
        // Comparing the whole vector also proves that there was one message and no more.
        EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + "2"});
    }
}

TEST_F(ProductMasterTest, LongLinesNeverLendTheirRestToAnotherRecord) {
    std::string remark(300, 'r');
    // Seven fields that end within the first 255 bytes keep their record
    // however long the remark behind them.
    std::string long_remark = "O1,床材,500,1,1,101,882," + remark;
    // The rest after byte 255 would read as a record of its own.
    std::string hidden = "O2,床材,500,1,1,101," + std::string(250, ' ') + "3,X,9,9,9,9,9,9";
    // The slash and 260 letters reach past byte 255, so what follows holds enough fields to pass
    // for a record. The line must be skipped as one comment, and it is not reported as refused
    // either.
    std::string long_comment = "/" + std::string(260, 'c') + ",O3,床材,500,1,1,101,882";
    WriteMaster(long_remark + "\r\n" + hidden + "\r\n" + long_comment + "\r\n" +
                "O4,床材,600,1,1,101,1182\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 2u);
    ExpectRecord(m_hollvik.m_master[0], {"O1", "床材", 500, 1, 1, 101, 882});
    ExpectRecord(m_hollvik.m_master[1], {"O4", "床材", 600, 1, 1, 101, 1182});
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + "2"});
}

// A zero byte once ended the read early, and the rest of a long line was
// then read as a line of its own: "EVIL" priced a board at 1 yen.
TEST_F(ProductMasterTest, ZeroByteInALongLineRefusesTheWholeLine) {
    // The length 4 keeps the zero byte in the string. 4 + 252 = 256 bytes stand before X1, so a
    // complete set of seven fields lies beyond byte 255.
    std::string evil = std::string("A,B\0", 4) + std::string(252, 'q') + "X1,EVIL,1,1,1,101,882";
    WriteMaster("O1,床材,500,1,1,101,882\r\n" + evil + "\r\nO4,床材,600,1,1,101,1182\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 2u);
    EXPECT_STREQ(m_hollvik.m_master[0].code, "O1");
    EXPECT_STREQ(m_hollvik.m_master[1].code, "O4");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + "2"});
}

// A folder opens on this system; on Windows it does not, and the user is
// told the master cannot be opened rather than given an empty estimate.
TEST_F(ProductMasterTest, MasterThatIsAFolderCannotBeOpened) {
    // Puts a folder at the very path where the master is expected.
    std::filesystem::create_directories(std::filesystem::path(m_host.Home()) / kMasterFile);
    EXPECT_EQ(m_hollvik.ReadMasterCsv(), -1);
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kCannotOpen});
    // The message box is the same as for an absent master, so the transcript has to show that the
    // folder was the reason.
    EXPECT_TRUE(m_host.TranscriptHas("for reading: Is a directory")) << m_host.Transcript();
}

TEST_F(ProductMasterTest, LineOfExactly255BytesFits) {
    std::string head = "O1,床材,500,1,1,101,";
    // The head has 20 bytes, so 232 blanks follow and 882 fills bytes 253 to 255.
    std::string line = head + std::string(255 - head.size() - 3, ' ') + "882";
    ASSERT_EQ(line.size(), 255u);
    // The line end does not count towards the 255 bytes. The O2 line behind it shows that no
    // leftover CR or LF is taken for a line of its own, which would add a message or a row.
    for (const char* line_end : {"\r\n", "\n"}) {
        SCOPED_TRACE(line_end);
        WriteMaster(line + line_end + "O2,床材,600,1,1,101,1182\r\n");
        ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
        ASSERT_EQ(m_hollvik.m_master.size(), 2u);
        EXPECT_EQ(m_hollvik.m_master[0].size, 882);
        EXPECT_STREQ(m_hollvik.m_master[1].code, "O2");
    }
    // As the last line of the file, without a line end.
    WriteMaster(line);
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 1u);
    EXPECT_EQ(m_hollvik.m_master[0].size, 882);
    // One byte more and the size key is cut off.
    NewMessages();
    // With 233 blanks the last digit is byte 256. Reading the cut field would give size 88, a
    // plausible but wrong key, so the line has to be refused.
    WriteMaster(head + std::string(255 - head.size() - 2, ' ') + "882\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    EXPECT_TRUE(m_hollvik.m_master.empty());
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + "1"});
}

TEST_F(ProductMasterTest, OneMessageNamesEveryRefusedLine) {
    WriteMaster(
        "/ 見本\r\n"
        "O1,床材,500,1,1,101,882\r\n"
        "\r\n"
        "O2,床材\r\n"
        "/ 幕板\r\n"
        "O3,幕板,700,1,1,210,1826\r\n"
        "O4\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 2u);
    EXPECT_STREQ(m_hollvik.m_master[0].code, "O1");
    EXPECT_STREQ(m_hollvik.m_master[1].code, "O3");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + "3, 4, 7"});

    // Every reading tells again.
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    EXPECT_EQ(NewMessages().size(), 1u);
}

TEST_F(ProductMasterTest, ManyRefusedLinesAreCountedBeyondTwenty) {
    // 25 line feeds make 25 empty lines; the last one does not begin a 26th.
    WriteMaster(std::string(25, '\n'));
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    EXPECT_TRUE(m_hollvik.m_master.empty());
    std::string listed;
    for (int i = 1; i <= 20; ++i) listed += (i > 1 ? ", " : "") + std::to_string(i);
    // The tail says "and 5 more lines": 25 refused less the 20 listed.
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kRefusedLines + listed + " ほか5行"});
}

TEST_F(ProductMasterTest, CommentsAndDuplicatesAreKeptInFileOrder) {
    // The first line has seven valid fields and is skipped for its leading slash alone. O1 and O2
    // share the key 1, 1, 101, 882 at different prices, and both rows stay without a message.
    WriteMaster(
        "/O0,見出し,1,1,1,101,882\r\n"
        "O1,床材,500,1,1,101,882\r\n"
        "O2,床材 別価格,900,1,1,101,882\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 2u);
    EXPECT_STREQ(m_hollvik.m_master[0].code, "O1");
    EXPECT_STREQ(m_hollvik.m_master[1].code, "O2");
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(ProductMasterTest, EmptyFileGivesNoRows) {
    // Fills the rows first, so the empty result below shows that the old row was removed.
    WriteMaster("O1,床材,500,1,1,101,882\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    WriteMaster("");
    EXPECT_EQ(m_hollvik.ReadMasterCsv(), 0);
    EXPECT_TRUE(m_hollvik.m_master.empty());
    EXPECT_TRUE(NewMessages().empty());
}

TEST_F(ProductMasterTest, RereadingReplacesRowsAndDropsTheirBookings) {
    WriteMaster("O1,床材,500,1,1,101,882\r\nO2,床材,700,1,1,101,1182\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    // Books on the key of O2, the second row. Bookings are held by row index, so after a reload
    // with a single row this one would point past the end of m_master.
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 1182, 2));
    WriteMaster("O3,床材,900,1,1,101,882\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    ASSERT_EQ(m_hollvik.m_master.size(), 1u);
    EXPECT_STREQ(m_hollvik.m_master[0].code, "O3");
    EXPECT_TRUE(m_hollvik.m_takeoff.empty());
}

TEST_F(ProductMasterTest, MissingFileIsReportedAndKeepsTheRows) {
    WriteMaster("O1,床材,500,1,1,101,882\r\n");
    ASSERT_EQ(m_hollvik.ReadMasterCsv(), 0);
    // Unlike an empty master, one that cannot be opened leaves the rows of the last reading in
    // place.
    std::filesystem::remove(std::filesystem::path(m_host.Home()) / kMasterFile);
    EXPECT_EQ(m_hollvik.ReadMasterCsv(), -1);
    ASSERT_EQ(m_hollvik.m_master.size(), 1u);
    EXPECT_STREQ(m_hollvik.m_master[0].code, "O1");
    EXPECT_EQ(NewMessages(), std::vector<std::string>{kCannotOpen});
}

// ---------------------------------------------------------------------------
// The path, through a system table of our own that names the program.

struct FakeSystem {
    // Static because the table's lambdas capture nothing and can reach no fixture object. The
    // values therefore outlive a test: SetUp clears the two lists, and each case sets module_name
    // itself.
    static inline std::string module_name;
    static inline std::vector<std::string> opened;
    static inline std::vector<std::string> messages;

    static ApiSystemFuncs Table() {
        // The braces zero the table, so entries not set below are null.
        ApiSystemFuncs table{};
        table.size = sizeof table;
        table.get_module_file_name = [](char* buffer, uint32_t size) -> uint32_t {
            // An empty name plays the failing call. The test for 0 also keeps size - 1 from
            // wrapping round to a huge number.
            if (module_name.empty() || size == 0) return 0;
            size_t n = std::min<size_t>(module_name.size(), size - 1);
            std::memcpy(buffer, module_name.data(), n);
            buffer[n] = '\0';
            // Answers as GetModuleFileName does: the length without the terminator, or the buffer
            // size when the name was cut. For the 7 bytes of cad.exe, size 8 returns 7 with the
            // full name, while size 7 also returns 7 but with 6 bytes copied. A result equal to
            // the size marks the cut.
            return module_name.size() + 1 > size ? size : uint32_t(n);
        };
        table.file_open = [](const char* path, const char*) -> ApiFile {
            // Notes the path and then refuses, so the tests see which file was asked for without
            // touching the disk.
            opened.push_back(path);
            return nullptr;
        };
        table.message_box = [](const char* text, const char*, uint32_t) -> int32_t {
            messages.push_back(text);
            return API_IDOK;
        };
        return table;
    }
};

class MasterPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        FakeSystem::opened.clear();
        FakeSystem::messages.clear();
        m_table = FakeSystem::Table();
        HostSetTables(nullptr, &m_table);
    }
    // Runs before m_table is destroyed, so the tables are taken back while it still exists and the
    // next test starts without them.
    void TearDown() override { HostSetTables(nullptr, nullptr); }

    ApiSystemFuncs m_table;
    Hollvik m_hollvik;
};

TEST_F(MasterPathTest, FolderOfTheProgramHoldsTheMaster) {
    struct PathCase {
        std::string program;
        std::string master;
    };
    // The folder is all that stands before the last separator. For \planhost that is the empty
    // text, which leaves the master path starting with a backslash.
    const PathCase cases[] = {
        {"C:\\Program Files\\CAD\\cad.exe", "C:\\Program Files\\CAD\\Add-Ons\\hollvik_master.csv"},
        // The second bytes of "ソ" and "表" are 0x5C: no separators.
        {"C:\\ソフト\\表示.exe", "C:\\ソフト\\Add-Ons\\hollvik_master.csv"},
        {"\\planhost", "\\Add-Ons\\hollvik_master.csv"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.program);
        FakeSystem::opened.clear();
        FakeSystem::module_name = c.program;
        EXPECT_EQ(m_hollvik.ReadMasterCsv(), -1);
        // A single entry also shows that no second place is tried after the first open fails.
        EXPECT_EQ(FakeSystem::opened, std::vector<std::string>{c.master});
    }
}

TEST_F(MasterPathTest, ProgramPathThatNamesNoFolderOpensNothing) {
    // No name at all, a name without a separator, and one of 303 bytes. The last does contain a
    // folder, but a name too long for the buffer must not be used to find it.
    for (const std::string& program :
         {std::string(), std::string("cad.exe"), std::string("C:\\") + std::string(300, 'x')}) {
        // Traces the length (0, 7 or 303), which tells the cases apart even for the empty name.
        SCOPED_TRACE(program.size());
        FakeSystem::opened.clear();
        FakeSystem::messages.clear();
        FakeSystem::module_name = program;
        EXPECT_EQ(m_hollvik.ReadMasterCsv(), -1);
        EXPECT_TRUE(FakeSystem::opened.empty());
        // The user gets the same message as for a master that is not there, and gets it once.
        EXPECT_EQ(FakeSystem::messages, std::vector<std::string>{kCannotOpen});
    }
}

}  // namespace

/*
 * Tests the Windows-style services that the host offers to add-ons: ini files, registry, text
 * files, paths, processes and message boxes. Each test gets an empty home folder of its own; it
 * writes files there with Write, hands their Windows paths to the function table through Win, and
 * checks the results with Read, the transcript or the host's counters. Paths and message texts
 * cross the table as cp932 with backslashes, while the test itself works with UTF-8 and native
 * paths. Open keys and files are counted at the end of their tests, so each one opened must also
 * be closed.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Encoding.h"
#include "HostFixture.h"
#include "ProfileReader.h"
#include "RegistryFile.h"

namespace planhost_test {
namespace {

namespace fs = std::filesystem;

class SystemServicesTest : public HostFixture {
public:
    // The process id and the test name make the folder unique, so that runs side by side do not
    // disturb each other. Leftovers of a run with the same id are removed first. The folder is
    // created before any test calls Win, since canonical fails on a missing path.
    void SetUp() override {
        HostFixture::SetUp();
        home = fs::path(::testing::TempDir()) /
               ("home-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "Add-Ons");
        host.SetHome(home.string());
    }
    void TearDown() override { fs::remove_all(home); }

    void Write(const std::string& relative, const std::string& bytes) {
        // Binary mode keeps the CR LF pairs as given. The temporary stream closes at the end of
        // the statement, so the bytes are in the file before the host reads it.
        std::ofstream(home / relative, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string.
    std::string Read(const std::string& relative) {
        std::ifstream in(home / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The Windows form of a file under the home folder.
    std::string Win(const std::string& relative) {
        // Only the home folder is made canonical, so the file itself need not exist; the tests for
        // missing files rely on that.
        return *planhost::NativeToWindowsPath(fs::canonical(home).string() + "/" + relative);
    }
    const ApiSystemFuncs& S() const { return host.SystemTable(); }

    fs::path home;
};

struct ProfileCase {
    const char* name;
    const char* file;  // null: no file
    const char* section;
    const char* key;
    const char* def;
    // The size told to the host, not the real size of the buffer, which is larger in every case.
    uint32_t size;
    const char* value;
};

// Keys and sections match without regard to case, and the first matching section wins: "[
// buildline ]" gives 8 and the later "[BuildLine]" with 9 is never reached. Size 10 leaves 9
// characters and the terminator, so "123456789012" ends after the 9; a default of "defaultvalue"
// with size 4 becomes "def".
TEST_F(SystemServicesTest, PrivateProfileFollowsTheWindowsRules) {
    const char* ini =
        "; settings\r\n"
        "[General]\r\n"
        "DefaultPath = C:\\Plans\\  \r\n"
        "[ buildline ]\r\n"
        "  gap=8\r\n"
        "Quoted = \"  spaced  \"\r\n"
        "Long=123456789012\r\n"
        "[BuildLine]\r\n"
        "Gap=9\r\n";
    const ProfileCase cases[] = {
        {"key and value trimmed", ini, "General", "DefaultPath", "null", 260, "C:\\Plans\\"},
        {"section and key without case", ini, "BUILDLINE", "GAP", "5", 16, "8"},
        {"first section of a name counts", ini, "BuildLine", "Gap", "5", 16, "8"},
        {"quotes around a value go", ini, "BuildLine", "Quoted", "", 16, "  spaced  "},
        {"cut to the size less one", ini, "BuildLine", "Long", "", 10, "123456789"},
        {"missing key gives the default", ini, "General", "DataRoot", "null", 260, "null"},
        {"missing section gives the default", ini, "Common", "DataRoot", "null", 260, "null"},
        {"missing file gives the default", nullptr, "General", "DefaultPath", "null", 260, "null"},
        {"default cut as well", nullptr, "General", "X", "defaultvalue", 4, "def"},
    };
    for (const ProfileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the file of the case before, so that the cases with a null file really find
        // none.
        fs::remove(home / "test.ini");
        if (c.file != nullptr) Write("test.ini", c.file);
        char buffer[300];
        // Filled with a letter so that a missing terminator shows up as extra characters in the
        // comparison.
        std::memset(buffer, 'x', sizeof buffer);
        uint32_t n =
            S().get_private_profile_string(c.section, c.key, c.def, buffer, c.size, Win("test.ini").c_str());
        EXPECT_STREQ(buffer, c.value);
        // The returned length leaves out the terminator, also when the value was cut.
        EXPECT_EQ(n, std::strlen(c.value));
    }
}

TEST_F(SystemServicesTest, ProfileKeysWithCp932SecondBytesAreNotFolded) {
    // 0x83 0x41 is "ア"; 0x83 0x61 is "ャ": the second bytes differ only in
    // ASCII case, the characters are different.
    std::optional<std::string> file = std::string("[S]\n\x83\x61=1\n");
    char buffer[8];
    // Folding byte by byte would take the two keys for equal and return "1". The expected 4 is the
    // length of the default.
    EXPECT_EQ(planhost::ReadProfileString(file, "S", "\x83\x41", "none", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "none");
    // The ASCII letters in front still match without case, while the double-byte character has to
    // be the same.
    EXPECT_TRUE(planhost::EqualNoCase("Gap\x83\x41", "GAP\x83\x41"));
}

TEST_F(SystemServicesTest, RegistryDefaultValues) {
    // Covers the forms a default value can take: a quoted string with escaped quotes and
    // backslashes, and a hex(2) list that runs on to the next line after a trailing backslash.
    // NoDefault has only a named value.
    Write("registry.reg",
          "REGEDIT4\r\n\r\n"
          "[HKEY_CLASSES_ROOT\\QEV_file\\shell\\open\\command]\r\n"
          "@=\"\\\"C:\\\\QEV\\\\QEVMng.exe\\\" \\\"%1\\\"\"\r\n"
          "\r\n"
          "[HKEY_CLASSES_ROOT\\Expand\\command]\r\n"
          "@=hex(2):25,51,45,56,25,5c,\\\r\n"
          "  51,2e,65,78,65,00\r\n"
          "[HKEY_CLASSES_ROOT\\NoDefault]\r\n"
          "\"Other\"=dword:0000002a\r\n");
    ApiRegKey key = nullptr;
    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "qev_FILE\\Shell\\open\\command", 0x2001F, &key),
              API_ERROR_SUCCESS);
    uint8_t data[64];
    // Goes in as the room in data and comes back as the bytes of the value, terminator included.
    // It therefore has to be set again before each later query.
    uint32_t size = sizeof data;
    uint32_t type = 0;
    ASSERT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_SUCCESS);
    EXPECT_EQ(type, API_REG_SZ);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "\"C:\\QEV\\QEVMng.exe\" \"%1\"");
    EXPECT_EQ(size, std::strlen("\"C:\\QEV\\QEVMng.exe\" \"%1\"") + 1);
    // Too small a buffer: the size needed and ERROR_MORE_DATA.
    uint32_t small = 4;
    EXPECT_EQ(S().reg_query_value(key, nullptr, &type, data, &small), API_ERROR_MORE_DATA);
    EXPECT_EQ(small, size);
    EXPECT_EQ(S().reg_close_key(key), API_ERROR_SUCCESS);
    EXPECT_NE(S().reg_close_key(key), API_ERROR_SUCCESS);  // closed already

    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "Expand\\command", 0x2001F, &key), API_ERROR_SUCCESS);
    size = sizeof data;
    ASSERT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_SUCCESS);
    EXPECT_EQ(type, API_REG_EXPAND_SZ);
    // The percent signs stay: the variable is handed over as written, and expanding it is left to
    // the caller.
    EXPECT_STREQ(reinterpret_cast<char*>(data), "%QEV%\\Q.exe");
    S().reg_close_key(key);

    // A key that only has sub-keys exists; a value it does not have is missing.
    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell", 0, &key), API_ERROR_SUCCESS);
    size = sizeof data;
    EXPECT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_FILE_NOT_FOUND);
    S().reg_close_key(key);
    EXPECT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\edit", 0, &key),
              API_ERROR_FILE_NOT_FOUND);
    // The variable still held the handle closed just before, so a failed open must clear it.
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(host.System().OpenKeyCount(), 0u);

    // The file goes away after it has been used, and the same key must then be missing: earlier
    // answers may not outlive the file.
    fs::remove(home / "registry.reg");
    EXPECT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\open\\command", 0, &key),
              API_ERROR_FILE_NOT_FOUND);
}

// The header decides: a file of the newer format is refused as a whole, while a blank line before
// REGEDIT4 does no harm. Bad lines after the header do not make Parse fail.
TEST_F(SystemServicesTest, RegistryFileMustBeRegedit4) {
    planhost::RegistryFile file;
    EXPECT_FALSE(file.Parse("Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\A]\n@=\"x\"\n"));
    EXPECT_TRUE(file.Parse("\nREGEDIT4\n[HKEY_CLASSES_ROOT\\A]\n@=\"x\"\nbroken line\n@=nonsense\n"));
    ASSERT_NE(file.Find("HKEY_CLASSES_ROOT\\a"), nullptr);
    // The malformed value line is skipped; the good one before it stays.
    EXPECT_EQ(file.Find("HKEY_CLASSES_ROOT\\A")->values.at("").type, 1u);
}

TEST_F(SystemServicesTest, TextModeFiles) {
    ApiFile out = S().file_open(Win("Add-Ons/out.csv").c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(S().file_write(out, "a,1\nb,2\n"));
    S().file_close(out);
    // Each LF written becomes CR LF on disk.
    EXPECT_EQ(Read("Add-Ons/out.csv"), "a,1\r\nb,2\r\n");

    Write("in.txt", "first line\r\nsecond\rstill\r\nlast");
    ApiFile in = S().file_open(Win("in.txt").c_str(), "r");
    ASSERT_NE(in, nullptr);
    char buffer[8];
    // Like fgets: at most size - 1 bytes, the line end kept as LF.
    EXPECT_STREQ(S().file_read_line(in, buffer, sizeof buffer), "first l");
    EXPECT_STREQ(S().file_read_line(in, buffer, sizeof buffer), "ine\n");
    // The position counts bytes on disk: "first line" has 10 and its CR LF 2, though the caller
    // saw a single LF.
    EXPECT_EQ(S().file_tell(in), 12);
    char line[64];
    // A CR is dropped only in front of an LF; one standing alone is ordinary text.
    EXPECT_STREQ(S().file_read_line(in, line, sizeof line), "second\rstill\n");
    EXPECT_STREQ(S().file_read_line(in, line, sizeof line), "last");
    // The last line had no line end and was still returned; only the call after it reports the end
    // with null.
    EXPECT_EQ(S().file_read_line(in, line, sizeof line), nullptr);
    S().file_close(in);
    EXPECT_EQ(S().file_open(Win("missing.txt").c_str(), "r"), nullptr);
    // The file exists, so it is the append mode that is refused.
    EXPECT_EQ(S().file_open(Win("in.txt").c_str(), "a"), nullptr);
    EXPECT_EQ(host.System().OpenFileCount(), 0u);

    EXPECT_TRUE(S().delete_file(Win("in.txt").c_str()));
    EXPECT_FALSE(fs::exists(home / "in.txt"));
    EXPECT_FALSE(S().delete_file(Win("in.txt").c_str()));
    // Only files are deleted, as on Windows: an empty folder stays.
    fs::create_directory(home / "planinfo.txt");
    EXPECT_FALSE(S().delete_file(Win("planinfo.txt").c_str()));
    EXPECT_TRUE(fs::is_directory(home / "planinfo.txt"));
}

// The name is the home folder plus "planhost". The test creates no such file, so the host may not
// depend on finding it.
TEST_F(SystemServicesTest, ModuleFileNameIsTheProgramInWindowsForm) {
    std::string expected = *planhost::NativeToWindowsPath(fs::canonical(home).string() + "/planhost");
    ASSERT_EQ(expected[0], '\\');
    EXPECT_EQ(expected.find('/'), std::string::npos);
    char buffer[260];
    EXPECT_EQ(S().get_module_file_name(buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    char small[5];
    // When the buffer is too small the result is the buffer's size, here 5, with 4 characters and
    // a terminator stored. A full copy returns the length without the terminator, which lets a
    // caller tell the two apart.
    EXPECT_EQ(S().get_module_file_name(small, sizeof small), 5u);
    EXPECT_EQ(std::string(small), expected.substr(0, 4));
}

// In the Windows form the bytes after "tmp" are 5C 95 5C 5C: the first and the last 5C part the
// folders, the middle one belongs to the character. A plain replacement of backslashes would tear
// it apart.
TEST_F(SystemServicesTest, PathsTurnOnlyRealSeparators) {
    // "表" is 0x95 0x5C: its second byte is not a separator.
    std::string windows = "\\tmp\\" + Cp932("表") + "\\a.csv";
    EXPECT_EQ(*planhost::WindowsToNativePath(windows), "/tmp/表/a.csv");
    EXPECT_EQ(*planhost::NativeToWindowsPath("/tmp/表/a.csv"), windows);
}

TEST_F(SystemServicesTest, ProcessesStartWithoutAShell) {
    // A file name full of shell syntax reaches the program as one argument.
    // Arguments pass as the add-on wrote them; only the program's own path
    // is turned into a path of this system.
    std::string odd = "a; touch hacked $(id) 'x'.txt";
    std::string target = (home / odd).string();
    const char* argv[] = {"touch", target.c_str(), nullptr};
    ASSERT_TRUE(S().create_process("\\usr\\bin\\touch", argv, true));
    // create_process does not wait for the program to finish, so the test polls for up to 200 * 10
    // ms = 2 seconds and stops as soon as the file is there.
    for (int i = 0; i < 200 && !fs::exists(home / odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(home / odd));
    EXPECT_FALSE(fs::exists(home / "hacked"));
    EXPECT_NE(host.GetTranscript().Text().find("[process] started /usr/bin/touch (hidden): touch "),
              std::string::npos);

    const char* none[] = {"nothing", nullptr};
    // A program that cannot be started is reported by the return value and by a transcript line
    // with the native path.
    EXPECT_FALSE(S().create_process("\\no\\such\\program", none, true));
    EXPECT_NE(host.GetTranscript().Text().find("[process] cannot start /no/such/program"), std::string::npos);
}

TEST_F(SystemServicesTest, MessageBoxesGoToTheTranscriptAndAnswerOk) {
    // The text goes in as cp932 and must come out of the transcript and the message list as UTF-8.
    // The call answers at once, with nobody to press a button.
    EXPECT_EQ(S().message_box(Cp932("外形領域が不正です。").c_str(), "Hollvik", API_MB_ICONWARNING),
              API_IDOK);
    EXPECT_NE(host.GetTranscript().Text().find("[message] Hollvik (warning): 外形領域が不正です。\n"),
              std::string::npos);
    ASSERT_EQ(host.System().Messages().size(), 1u);
    EXPECT_EQ(host.System().Messages()[0].text, "外形領域が不正です。");
}

}  // namespace
}  // namespace planhost_test

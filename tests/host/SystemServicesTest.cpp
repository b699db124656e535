/*
 * Runs a table of Windows-style system calls (settings files, registry, environment, files,
 * processes, message boxes) against real files, and checks the path, registry and profile helpers
 * directly. The fixture makes a new home folder for each test and hands it to the host; tests put
 * input files there, call through the table with paths in Windows form, and compare return codes
 * and buffers with fixed expectations. Side effects are read back from the home folder, the host's
 * transcript and its counts of open keys, files and processes, which must drop to zero once
 * handles are closed.
 */
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "DrivePaths.h"
#include "Encoding.h"
#include "HostFixture.h"
#include "ProfileReader.h"
#include "RegistryFile.h"

namespace planhost_test {
namespace {

namespace fs = std::filesystem;

class SystemServicesTest : public HostFixture {
public:
    void SetUp() override {
        HostFixture::SetUp();
        // The process id and test name keep test processes that run side by side out of each
        // other's folders. The folder is cleared first, since an earlier run may have had the same
        // id.
        home = fs::path(::testing::TempDir()) /
               ("home-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(home);
        fs::create_directories(home / "Add-Ons");
        host.SetHome(home.string());
    }
    void TearDown() override { fs::remove_all(home); }

    void Write(const std::string& relative, const std::string& bytes) {
        // Binary mode keeps the CR and LF bytes exactly as the test gives them. The stream is a
        // temporary, so the file is closed and complete before the next statement reads it.
        std::ofstream(home / relative, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& relative) {
        std::ifstream in(home / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The Windows form of a file under the home folder.
    std::string Win(const std::string& relative) {
        // Only the home part is resolved, so the home must exist, but the relative part may name a
        // file that does not, such as missing.txt.
        return *planhost::NativeToWindowsPath(fs::canonical(home).string() + "/" + relative);
    }
    const ApiSystemFuncs& S() const { return host.SystemTable(); }

    // May still contain symbolic links; tests that compare whole paths as text go through
    // fs::canonical first.
    fs::path home;
};

// One lookup and its expected text. The size is what the call is told, which can be far less than
// the real buffer, so that cutting can be tested.
struct ProfileCase {
    const char* name;
    const char* file;  // null: no file
    const char* section;
    const char* key;
    const char* def;
    uint32_t size;
    const char* value;
};

TEST_F(SystemServicesTest, PrivateProfileFollowsTheWindowsRules) {
    // The section name appears twice, once with spaces inside the brackets and in another case.
    // Gap is 8 in the first and 9 in the second, so the value returned tells which one was used.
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
    // The size includes the closing zero. Long has 12 digits, so size 10 leaves the first 9; the
    // 12-letter default with size 4 becomes "def".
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
        // Without this the cases that need a missing file would find the one written by the case
        // before.
        fs::remove(home / "test.ini");
        if (c.file != nullptr) Write("test.ini", c.file);
        char buffer[300];
        // The buffer holds no zero byte before the call, so the text can only match if the call
        // writes its own terminator.
        std::memset(buffer, 'x', sizeof buffer);
        uint32_t n =
            S().get_private_profile_string(c.section, c.key, c.def, buffer, c.size, Win("test.ini").c_str());
        EXPECT_STREQ(buffer, c.value);
        // The count leaves out the closing zero and describes the text after cutting: 9 for the
        // cut number, 3 for "def".
        EXPECT_EQ(n, std::strlen(c.value));
    }
}

TEST_F(SystemServicesTest, ProfileKeysWithCp932SecondBytesAreNotFolded) {
    // 0x83 0x41 is "ア"; 0x83 0x61 is "ャ": the second bytes differ only in
    // ASCII case, the characters are different.
    std::optional<std::string> file = std::string("[S]\n\x83\x61=1\n");
    // Folding byte by byte would turn 0x61 into 0x41 and wrongly match the key asked for below.
    // The expected 4 is the length of the default "none".
    char buffer[8];
    EXPECT_EQ(planhost::ReadProfileString(file, "S", "\x83\x41", "none", buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "none");
    // Single-byte letters beside a two-byte character are still compared without case.
    EXPECT_TRUE(planhost::EqualNoCase("Gap\x83\x41", "GAP\x83\x41"));
}

// Found by the settings fuzzer: a zero byte inside a value made the count
// returned longer than the text in the buffer.
TEST_F(SystemServicesTest, ProfileValueEndsAtAZeroByte) {
    // The explicit length is needed because a plain C string would stop at the first zero, after
    // 27 bytes. 37 takes in the zeros and the Next line but not its final LF, so the last line
    // also has no line end.
    std::optional<std::string> file = std::string("[Common]\r\nDataRoot=C:\\QEV\r\x01\0\0\0\nNext=1\n", 37);
    char buffer[64];
    const uint32_t n = planhost::ReadProfileString(file, "Common", "DataRoot", "none", buffer, sizeof buffer);
    EXPECT_EQ(n, std::strlen(buffer));
    // Eight bytes remain: the six of the path, the CR and the 0x01. A CR without LF does not end
    // the line.
    EXPECT_STREQ(buffer, "C:\\QEV\r\x01");
    // The zeros end only the value, not the file: the line after them is still found.
    EXPECT_EQ(planhost::ReadProfileString(file, "Common", "Next", "none", buffer, sizeof buffer), 1u);
}

TEST_F(SystemServicesTest, RegistryDefaultValues) {
    // The second key's value is a hex list that a trailing backslash carries on to the next line;
    // its 12 bytes spell %QEV%\Q.exe and a closing zero.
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
    // The path is spelled in another case than in the file, so key names have to match without
    // case.
    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "qev_FILE\\Shell\\open\\command", API_KEY_READ, &key),
              API_ERROR_SUCCESS);
    uint8_t data[64];
    uint32_t size = sizeof data;
    uint32_t type = 0;
    ASSERT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_SUCCESS);
    EXPECT_EQ(type, API_REG_SZ);
    EXPECT_STREQ(reinterpret_cast<char*>(data), "\"C:\\QEV\\QEVMng.exe\" \"%1\"");
    // The size counts the closing zero, unlike the profile calls: 24 characters give 25.
    EXPECT_EQ(size, std::strlen("\"C:\\QEV\\QEVMng.exe\" \"%1\"") + 1);
    // Too small a buffer: the size needed and ERROR_MORE_DATA.
    uint32_t small = 4;
    EXPECT_EQ(S().reg_query_value(key, nullptr, &type, data, &small), API_ERROR_MORE_DATA);
    EXPECT_EQ(small, size);
    EXPECT_EQ(S().reg_close_key(key), API_ERROR_SUCCESS);
    EXPECT_NE(S().reg_close_key(key), API_ERROR_SUCCESS);  // closed already

    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "Expand\\command", API_KEY_READ, &key), API_ERROR_SUCCESS);
    // The previous query replaced the size with 25, so the full room has to be set again before
    // each query.
    size = sizeof data;
    ASSERT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_SUCCESS);
    EXPECT_EQ(type, API_REG_EXPAND_SZ);
    // The query returns the name between percent signs as stored; expanding it is a separate call.
    EXPECT_STREQ(reinterpret_cast<char*>(data), "%QEV%\\Q.exe");
    S().reg_close_key(key);

    // A key that only has sub-keys exists; a value it does not have is missing.
    ASSERT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell", 0, &key), API_ERROR_SUCCESS);
    size = sizeof data;
    EXPECT_EQ(S().reg_query_value(key, nullptr, &type, data, &size), API_ERROR_FILE_NOT_FOUND);
    S().reg_close_key(key);
    EXPECT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\edit", 0, &key),
              API_ERROR_FILE_NOT_FOUND);
    // The variable still held the handle closed above, so null here shows that a failed open
    // clears it.
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(host.System().OpenKeyCount(), 0u);

    // The same path opened successfully before. Once the file is gone the open has to fail, so
    // keys found earlier must not answer later opens.
    fs::remove(home / "registry.reg");
    EXPECT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\open\\command", 0, &key),
              API_ERROR_FILE_NOT_FOUND);
}

TEST_F(SystemServicesTest, RegistryClassesRootIsReadOnlyForTheUser) {
    Write("registry.reg",
          "REGEDIT4\r\n[HKEY_CLASSES_ROOT\\QEV_file\\shell\\open\\command]\r\n@=\"x\"\r\n");
    struct AccessCase {
        const char* name;
        uint32_t access;
        long result;
    };
    // One write right is enough for a refusal, even next to read rights: 0x2001F contains 0x1,
    // which is granted alone, but also 0x2 and 0x4, which are refused alone.
    const AccessCase cases[] = {
        {"read (KEY_READ)", API_KEY_READ, API_ERROR_SUCCESS},
        {"query value only", 0x1, API_ERROR_SUCCESS},
        {"no rights asked", 0, API_ERROR_SUCCESS},
        {"read and write (KEY_ALL_ACCESS less link)", 0x2001F, API_ERROR_ACCESS_DENIED},
        {"set value", 0x2, API_ERROR_ACCESS_DENIED},
        {"create sub-key", 0x4, API_ERROR_ACCESS_DENIED},
        {"delete", 0x10000, API_ERROR_ACCESS_DENIED},
        {"generic write", 0x40000000, API_ERROR_ACCESS_DENIED},
        {"maximum allowed", 0x02000000, API_ERROR_ACCESS_DENIED},
    };
    for (const AccessCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a non-null dummy, so a refused open passes the check below only if it sets the
        // handle to null.
        ApiRegKey key = reinterpret_cast<ApiRegKey>(1);
        EXPECT_EQ(S().reg_open_key(API_HKEY_CLASSES_ROOT, "QEV_file\\shell\\open\\command", c.access, &key),
                  c.result);
        EXPECT_EQ(key != nullptr, c.result == API_ERROR_SUCCESS);
        if (key != nullptr) S().reg_close_key(key);
    }
    // Refused opens must not leave an entry behind either.
    EXPECT_EQ(host.System().OpenKeyCount(), 0u);
}

TEST_F(SystemServicesTest, EnvironmentStringsExpandAsOnWindows) {
    ::setenv("HOLLVIK_TEST_QEV", "/opt/qev", 1);
    ::setenv("HOLLVIK_TEST_KANJI", "表示", 1);
    ::unsetenv("HOLLVIK_TEST_UNSET");
    struct ExpandCase {
        const char* name;
        std::string source;
        std::string expanded;
    };
    // Percent signs are used up in pairs: in "%A%%A%" the third one starts a new name. A pair with
    // nothing or an unknown name between stays as written. Values come from the environment in
    // UTF-8 and go out in cp932, so the two kanji take 4 bytes and the size needed is 5.
    const ExpandCase cases[] = {
        {"a name", "%HOLLVIK_TEST_QEV%\\QEVMng.exe", "/opt/qev\\QEVMng.exe"},
        {"names without case", "\"%hollvik_test_qev%\\x\" \"%1\"", "\"/opt/qev\\x\" \"%1\""},
        {"an unknown name stays", "%HOLLVIK_TEST_UNSET%\\a", "%HOLLVIK_TEST_UNSET%\\a"},
        {"a lone percent stays", "50% off", "50% off"},
        {"two in a row", "%HOLLVIK_TEST_QEV%%HOLLVIK_TEST_QEV%", "/opt/qev/opt/qev"},
        {"empty name stays", "a%%b", "a%%b"},
        {"a value in cp932", "%HOLLVIK_TEST_KANJI%", Cp932("表示")},
        {"nothing to expand", "", ""},
    };
    for (const ExpandCase& c : cases) {
        SCOPED_TRACE(c.name);
        char buffer[64];
        uint32_t needed = S().expand_environment_strings(c.source.c_str(), buffer, sizeof buffer);
        // The result counts the closing zero, so even an empty source gives 1. That leaves 0 free
        // to signal failure, as for the null source below.
        EXPECT_EQ(needed, c.expanded.size() + 1);
        EXPECT_EQ(std::string(buffer), c.expanded);
    }
    // Too small a buffer: the size needed, nothing usable written.
    char small[4];
    // "/opt/qev" is 8 bytes, plus the zero makes 9, more than the 4 available.
    EXPECT_EQ(S().expand_environment_strings("%HOLLVIK_TEST_QEV%", small, sizeof small), 9u);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(S().expand_environment_strings(nullptr, small, sizeof small), 0u);
}

TEST_F(SystemServicesTest, DriveLetterPathsLiveInTheHome) {
    fs::create_directories(home / "drive_c" / "QEV");
    std::ofstream(home / "drive_c" / "QEV" / "QEVMng.ini") << "[Common]\r\nDataRoot=C:\\QEV\\Data\r\n";
    char buffer[64];
    // The letter is in lower case here, while the folder made above is drive_c: the letter's case
    // must not matter.
    S().get_private_profile_string("Common", "DataRoot", "null", buffer, sizeof buffer, "c:\\QEV\\QEVMng.ini");
    EXPECT_STREQ(buffer, "C:\\QEV\\Data");

    std::string root = fs::canonical(home).string();
    struct PathCase {
        const char* name;
        std::string windows;
        std::string native;
    };
    // These are text conversions only: no folder for D or E is made. A path without a backslash
    // after the colon is taken from the top of the drive's folder. The second byte of "表" in cp932
    // is 0x5C and must not become a slash.
    const PathCase cases[] = {
        {"drive path", "C:\\QEV\\QEVMng.exe", root + "/drive_c/QEV/QEVMng.exe"},
        {"letter in lower case", "d:\\x", root + "/drive_d/x"},
        {"drive-relative path", "E:data\\p.mdb", root + "/drive_e/data/p.mdb"},
        {"the drive itself", "C:", root + "/drive_c"},
        {"cp932 name with a 0x5C byte", "C:\\" + Cp932("表") + "\\a", root + "/drive_c/表/a"},
        {"no drive: the path itself", "\\srv\\x.csv", "/srv/x.csv"},
        {"a colon later is no drive", "\\a:b", "/a:b"},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto native = host.System().NativePath(c.windows.c_str());
        ASSERT_TRUE(native.has_value());
        EXPECT_EQ(*native, c.native);
    }
    // With no home there is nowhere to put a drive, and a digit is no drive letter; both give an
    // empty result instead of a made-up path.
    EXPECT_FALSE(planhost::WindowsToHomePath("C:\\x", "").has_value());
    EXPECT_FALSE(planhost::DriveFolder('1').has_value());
}

TEST_F(SystemServicesTest, FileCloseTellsWhetherTheBytesReachedTheFile) {
    // On Linux every write to /dev/full fails for lack of space. Buffered bytes may reach the
    // device only on closing, so the result of the write is left unchecked and the close has to
    // report the loss.
    ApiFile full = S().file_open("\\dev\\full", "w");
    ASSERT_NE(full, nullptr);
    S().file_write(full, "a,1\n");
    EXPECT_FALSE(S().file_close(full));
    ApiFile out = S().file_open(Win("ok.csv").c_str(), "w");
    ASSERT_NE(out, nullptr);
    EXPECT_TRUE(S().file_write(out, "a,1\n"));
    EXPECT_TRUE(S().file_close(out));
    EXPECT_FALSE(S().file_close(out));  // closed already
    EXPECT_EQ(host.System().OpenFileCount(), 0u);
}

TEST_F(SystemServicesTest, ExpandTextWithoutItsZeroGetsOne) {
    planhost::RegistryFile file;
    // Covers text without its zero, an empty list, text that already has its zero, and binary
    // data. The first becomes 41 00, the second a single 00, and the third must not get another
    // zero.
    ASSERT_TRUE(file.Parse("REGEDIT4\r\n[HKEY_CLASSES_ROOT\\A]\r\n@=hex(2):41\r\n\"e\"=hex(2):,\r\n"
                           "\"z\"=hex(2):41,00\r\n\"b\"=hex:41\r\n"));
    const planhost::RegistryKey* key = file.Find("HKEY_CLASSES_ROOT\\A");
    ASSERT_NE(key, nullptr);
    // The empty name stands for the key's default value, written as @ in the file.
    EXPECT_EQ(key->values.at("").data, (std::vector<unsigned char>{0x41, 0}));
    EXPECT_EQ(key->values.at("e").data, (std::vector<unsigned char>{0}));
    EXPECT_EQ(key->values.at("z").data, (std::vector<unsigned char>{0x41, 0}));
    // Binary data stays as written.
    EXPECT_EQ(key->values.at("b").data, (std::vector<unsigned char>{0x41}));
}

TEST_F(SystemServicesTest, RegistryFileMustBeRegedit4) {
    planhost::RegistryFile file;
    EXPECT_FALSE(file.Parse("Windows Registry Editor Version 5.00\n[HKEY_CLASSES_ROOT\\A]\n@=\"x\"\n"));
    // A blank line before the header is allowed, and bad lines further down do not make the parse
    // fail; only the wrong header above does.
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
    // Each LF written becomes CR LF, so 8 bytes given are 10 bytes in the file.
    EXPECT_EQ(Read("Add-Ons/out.csv"), "a,1\r\nb,2\r\n");

    Write("in.txt", "first line\r\nsecond\rstill\r\nlast");
    ApiFile in = S().file_open(Win("in.txt").c_str(), "r");
    ASSERT_NE(in, nullptr);
    char buffer[8];
    // Like fgets: at most size - 1 bytes, the line end kept as LF.
    EXPECT_STREQ(S().file_read_line(in, buffer, sizeof buffer), "first l");
    EXPECT_STREQ(S().file_read_line(in, buffer, sizeof buffer), "ine\n");
    // The position counts bytes in the file, not characters handed out: the two reads returned 7
    // and 4, but the line takes 10 plus CR and LF, 12 in all.
    EXPECT_EQ(S().file_tell(in), 12);
    char line[64];
    // Only a CR directly before LF is dropped; one inside the line is kept.
    EXPECT_STREQ(S().file_read_line(in, line, sizeof line), "second\rstill\n");
    EXPECT_STREQ(S().file_read_line(in, line, sizeof line), "last");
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
    // Nor a device or a pipe, whoever runs the host.
    ASSERT_EQ(::mkfifo((home / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(S().delete_file(Win("pipe").c_str()));
    EXPECT_TRUE(fs::is_fifo(home / "pipe"));
}

TEST_F(SystemServicesTest, ModuleFileNameIsTheProgramInWindowsForm) {
    std::string expected = *planhost::NativeToWindowsPath(fs::canonical(home).string() + "/planhost");
    // The home lies under no drive letter in this form, so the name starts with a backslash.
    ASSERT_EQ(expected[0], '\\');
    EXPECT_EQ(expected.find('/'), std::string::npos);
    char buffer[260];
    EXPECT_EQ(S().get_module_file_name(buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    char small[5];
    // A cut name returns the whole buffer size, 5, for 4 characters and a zero. A full name
    // returns its length without the zero, so a result equal to the size tells the caller it was
    // cut.
    EXPECT_EQ(S().get_module_file_name(small, sizeof small), 5u);
    EXPECT_EQ(std::string(small), expected.substr(0, 4));
}

TEST_F(SystemServicesTest, PathsTurnOnlyRealSeparators) {
    // "表" is 0x95 0x5C: its second byte is not a separator.
    std::string windows = "\\tmp\\" + Cp932("表") + "\\a.csv";
    // The two conversions are checked as inverses: the path must come back with the same cp932
    // bytes.
    EXPECT_EQ(*planhost::WindowsToNativePath(windows), "/tmp/表/a.csv");
    EXPECT_EQ(*planhost::NativeToWindowsPath("/tmp/表/a.csv"), windows);
}

TEST_F(SystemServicesTest, ProcessesStartWithoutAShell) {
    // A file name full of shell syntax reaches the program as one argument.
    // Arguments pass as the add-on wrote them; only the program's own path
    // is turned into a path of this system.
    std::string odd = "a; touch hacked $(id) 'x'.txt";
    std::string target = (home / odd).string();
    // The closing null ends the list. The first entry is the name the program sees for itself; the
    // file to run is given separately.
    const char* argv[] = {"touch", target.c_str(), nullptr};
    ASSERT_TRUE(S().create_process("\\usr\\bin\\touch", argv, true, nullptr));
    // No process handle was asked for, so there is nothing to wait on. The file is polled for
    // instead, for about 2 seconds at most.
    for (int i = 0; i < 200 && !fs::exists(home / odd); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(fs::exists(home / odd));
    EXPECT_FALSE(fs::exists(home / "hacked"));
    EXPECT_NE(host.GetTranscript().Text().find("[process] started /usr/bin/touch (hidden): touch "),
              std::string::npos);

    const char* none[] = {"nothing", nullptr};
    // A non-null dummy, so that the failed start has to clear it.
    ApiProcess process = reinterpret_cast<ApiProcess>(1);
    EXPECT_FALSE(S().create_process("\\no\\such\\program", none, true, &process));
    EXPECT_EQ(process, nullptr);
    EXPECT_NE(host.GetTranscript().Text().find("[process] cannot start /no/such/program"), std::string::npos);
}

// A small program for the process tests: a shell script written into the home.
std::string WriteScript(const fs::path& path, const std::string& body) {
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    // The script is started directly, so it needs the execute right, which a newly written file
    // does not have.
    fs::permissions(path, fs::perms::owner_all);
    return *planhost::NativeToWindowsPath(path.string());
}

TEST_F(SystemServicesTest, WaitingForAProcessEndsAtItsEndOrTheTimeLimit) {
    // Inside the script $1 is the second entry of argv, the path of seen.txt. The exit status 3 is
    // there to be found in the transcript; a non-zero status still counts as a normal end of the
    // wait.
    std::string quick = WriteScript(fs::canonical(home) / "quick.sh", "echo \"$PLANHOST_HOME\" > \"$1\"; exit 3");
    std::string seen = (fs::canonical(home) / "seen.txt").string();
    const char* argv[] = {"quick.sh", seen.c_str(), nullptr};
    ApiProcess process = nullptr;
    ASSERT_TRUE(S().create_process(quick.c_str(), argv, true, &process));
    ASSERT_NE(process, nullptr);
    // This wait must come before seen.txt is read, or the script might not have written it yet.
    EXPECT_EQ(S().wait_for_process(process, 10000), API_WAIT_OBJECT_0);
    EXPECT_EQ(S().wait_for_process(process, 0), API_WAIT_OBJECT_0);  // ended stays ended
    S().close_process(process);
    // The program finds the home that drive-letter paths live in.
    EXPECT_EQ(Read("seen.txt"), fs::canonical(home).string() + "\n");
    EXPECT_NE(host.GetTranscript().Text().find("[process] ended: exit status 3"), std::string::npos);

    host.System().SetSleepScale(0.01);  // the 5 s limit is 50 ms of real time
    // Sleeps far longer than the 50 ms of real waiting, so the limit is reached first.
    std::string slow = WriteScript(fs::canonical(home) / "slow.sh", "sleep 2");
    const char* slow_argv[] = {"slow.sh", nullptr};
    ASSERT_TRUE(S().create_process(slow.c_str(), slow_argv, true, &process));
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(S().wait_for_process(process, 5000), API_WAIT_TIMEOUT);
    // A wait that ignored the scale would last until the script ends, about 2 seconds.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    // The transcript gives the limit as the caller passed it, not the scaled time.
    EXPECT_NE(host.GetTranscript().Text().find("[process] still running after 5000 ms"), std::string::npos);
    S().close_process(process);
    // Closing drops the host's entry even though the script is still running.
    EXPECT_EQ(host.System().OpenProcessCount(), 0u);
    // The old handle value is passed on purpose: it has to be recognised as released, not taken
    // for a running process.
    EXPECT_EQ(S().wait_for_process(process, 10), API_WAIT_FAILED);  // released
    EXPECT_EQ(S().wait_for_process(nullptr, 10), API_WAIT_FAILED);
}

TEST_F(SystemServicesTest, MessageBoxesGoToTheTranscriptAndAnswerOk) {
    // The text goes in as cp932 and is expected back as UTF-8, both in the transcript and in the
    // stored message. The icon flag decides the word in brackets.
    EXPECT_EQ(S().message_box(Cp932("外形領域が不正です。").c_str(), "Hollvik", API_MB_ICONWARNING),
              API_IDOK);
    EXPECT_NE(host.GetTranscript().Text().find("[message] Hollvik (warning): 外形領域が不正です。\n"),
              std::string::npos);
    // Stops the test here if no message was stored, since the next line reads the first entry.
    ASSERT_EQ(host.System().Messages().size(), 1u);
    EXPECT_EQ(host.System().Messages()[0].text, "外形領域が不正です。");
}

}  // namespace
}  // namespace planhost_test

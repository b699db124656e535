/*
 * Checks how the current plan is read from an SQLite database, turned into a cp932 exchange line
 * and written to a file. Some tests call the getmdb functions directly; others start the built
 * program and judge it by exit status, stderr text and the exchange file. Each test works in its
 * own temporary folder, with databases built there from the schema file plus a few rows. The
 * program is expected to end with 0 whether or not there is a plan, 1 when the exchange file
 * cannot be written and 2 for bad arguments.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "CustomerPlanDatabase.h"
#include "DrivePaths.h"
#include "Encoding.h"
#include "PlanInfoFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using getmdb::CurrentPlan;

// Binary mode lets CR LF and cp932 bytes be compared exactly. A file that cannot be opened reads
// as an empty string, so an empty result alone does not prove that the file exists.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The result is dereferenced unchecked, so pass only text that has a cp932 form. That is why the
// expected value for the tree emoji adds its "?" by hand.
std::string Cp932(const std::string& utf8) { return *planhost::Utf8ToCp932(utf8); }

// Plans as SQL text, loaded over the committed schema.
void MakeDatabase(const fs::path& path, const std::string& rows_sql) {
    // A failing ASSERT returns from this helper only; the calling test goes on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string sql = ReadFile(GETMDB_SCHEMA) + rows_sql;
    char* message = nullptr;
    int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    // The message belongs to SQLite, so it is copied before it is freed. Freeing and closing come
    // before the ASSERT, which would otherwise leave early and leak both.
    std::string error = message != nullptr ? message : "";
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << error;
}

struct ProgramRun {
    // Stays -1 when the program could not be started or was ended by a signal.
    int status = -1;
    std::string stderr_text;
};

// The program started as planhost starts it: an argument vector, no shell,
// and the home in the environment (unless home is empty).
ProgramRun RunGetMdb(const std::vector<std::string>& arguments, const fs::path& home, const fs::path& work) {
    // The pointers refer to the caller's strings, which must live until the spawn call. This first
    // entry is only the name the program sees; the file that runs is GETMDB_PROGRAM.
    std::vector<char*> argv{const_cast<char*>("GetMdb.exe")};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env_text;
    // The inherited home variable is dropped first, so a run with an empty home really has none
    // and a run with a home has just one. The match is on the start of the entry, so variables
    // with longer names beginning the same way go too.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string(*e).rfind(planhost::kHomeVariable, 0) != 0) env_text.push_back(*e);
    if (!home.empty()) env_text.push_back(std::string(planhost::kHomeVariable) + "=" + home.string());
    // Pointers are taken only once env_text is complete, because a growing vector moves its
    // strings and would leave earlier pointers dangling.
    std::vector<char*> env;
    for (std::string& e : env_text) env.push_back(e.data());
    env.push_back(nullptr);

    // Stderr goes to a file rather than a pipe, so the program cannot block on a full pipe while
    // waitpid waits for it.
    fs::path err = work / "stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ProgramRun run;
    if (posix_spawn(&pid, GETMDB_PROGRAM, &actions, nullptr, argv.data(), env.data()) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    run.stderr_text = ReadFile(err);
    fs::remove(err);
    return run;
}

class GetMdbTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        root = fs::path(::testing::TempDir()) /
               ("getmdb-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // canonical fails on a path that does not exist, so the folder has to be created first.
        root = fs::canonical(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::string Windows(const fs::path& path) { return *planhost::NativeToWindowsPath(path.string()); }

    fs::path root;
};

TEST_F(GetMdbTest, CurrentPlanOfTheDatabase) {
    struct DatabaseCase {
        const char* name;
        const char* rows;
        CurrentPlan::Outcome outcome;
        std::vector<std::string> fields;
    };
    const DatabaseCase cases[] = {
        {"the current plan among others",
         "INSERT INTO plans VALUES ('P-0146', '佐藤 花子', '佐藤邸', 0);"
         "INSERT INTO plans VALUES ('P-0147', '山田 太郎', '山田邸 ウッドデッキ', 1);"
         "INSERT INTO plans VALUES ('P-0148', '鈴木', '鈴木邸', 0);",
         CurrentPlan::Outcome::Found,
         {"P-0147", "山田 太郎", "山田邸 ウッドデッキ"}},
        {"none current", "INSERT INTO plans VALUES ('P-0146', '佐藤 花子', '佐藤邸', 0);",
         CurrentPlan::Outcome::NoPlan, {}},
        {"no plans at all", "", CurrentPlan::Outcome::NoPlan, {}},
        // Text that looks like SQL is a value like any other.
        {"a customer name with a comma and a quote",
         "INSERT INTO plans VALUES ('P-1', '北村, \"工務店\"''s; DROP TABLE plans;--', 'x', 1);",
         CurrentPlan::Outcome::Found,
         {"P-1", "北村, \"工務店\"'s; DROP TABLE plans;--", "x"}},
    };
    for (const DatabaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path db = root / "CustomerPlan.mdb";
        // Without this the rows of the previous case would still be in the database.
        fs::remove(db);
        MakeDatabase(db, c.rows);
        std::string before = ReadFile(db);
        CurrentPlan plan = getmdb::ReadCurrentPlan(db.string());
        EXPECT_EQ(plan.outcome, c.outcome) << plan.reason;
        EXPECT_EQ(plan.fields, c.fields);
        EXPECT_EQ(ReadFile(db), before);  // read-only
    }
    // A second current plan is refused by the schema itself.
    fs::path db = root / "two.mdb";
    // Opened by hand because MakeDatabase asserts that its script succeeds, and this one has to
    // fail. The rows differ in their first column, so a clash there cannot be the cause.
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    std::string sql = ReadFile(GETMDB_SCHEMA) +
                      "INSERT INTO plans VALUES ('A', '', '', 1); INSERT INTO plans VALUES ('B', '', '', 1);";
    EXPECT_NE(sqlite3_exec(handle, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

TEST_F(GetMdbTest, NoDatabaseIsNeverCreated) {
    fs::path missing = root / "missing.mdb";
    CurrentPlan plan = getmdb::ReadCurrentPlan(missing.string());
    EXPECT_EQ(plan.outcome, CurrentPlan::Outcome::NoDatabase);
    EXPECT_NE(plan.reason.find("missing.mdb"), std::string::npos);
    EXPECT_FALSE(fs::exists(missing));

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next one reads it. SQLite notices a file that is not a database only on first access, not on
    // opening.
    std::ofstream(root / "text.mdb") << "not a database at all, just some text of a file";
    EXPECT_EQ(getmdb::ReadCurrentPlan((root / "text.mdb").string()).outcome, CurrentPlan::Outcome::NoDatabase);
    // An SQLite file of another program: no plans table.
    fs::path other = root / "other.mdb";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t (x);", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    plan = getmdb::ReadCurrentPlan(other.string());
    EXPECT_EQ(plan.outcome, CurrentPlan::Outcome::NoDatabase);
    EXPECT_NE(plan.reason.find("not a customer-plan database"), std::string::npos);
}

TEST_F(GetMdbTest, ExchangeLineKeepsEveryFieldInItsColumn) {
    struct FieldCase {
        const char* name;
        std::string field;
        std::string column;  // cp932
    };
    // A comma or a quote puts the column in quotes and doubles the quotes inside; CR and LF each
    // become a blank. The literal "a\xff" "b" is split because b is a hex digit and would be read
    // as part of the escape.
    const FieldCase cases[] = {
        {"plain", "山田邸", Cp932("山田邸")},
        {"a comma", "北村, 工務店", "\"" + Cp932("北村, 工務店") + "\""},
        {"a quote", "\"匠\"工房", "\"\"\"" + Cp932("匠") + "\"\"" + Cp932("工房") + "\""},
        {"a line break", "二行\r\n目", Cp932("二行  目")},
        {"no cp932 form", "デッキ🌲", Cp932("デッキ") + "?"},
        {"not UTF-8", std::string("a\xff" "b"), "a?b"},
        {"empty", "", ""},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each field is followed by a comma, the last one too, so an empty field gives "0,,\r\n".
        EXPECT_EQ(getmdb::PlanInfoLine({c.field}), "0," + c.column + ",\r\n");
    }
    // "表" ends in 0x5C and "ソ" in 0x5C too: cp932 second bytes never are a
    // comma or a quote, so the columns stay where the text has them.
    EXPECT_EQ(getmdb::PlanInfoLine({"表", "ソ"}), "0," + Cp932("表") + "," + Cp932("ソ") + ",\r\n");
}

TEST_F(GetMdbTest, ProgramWritesTheExchangeFileForPathsWithBlanksAndCp932Names) {
    // The host's form: drive-letter database path under the home, exchange
    // file by its full Windows path; both folders with blanks and kanji.
    fs::path data = root / "drive_c" / "QEV" / "顧客 データ";
    fs::path addons = root / "Add-Ons 表";
    fs::create_directories(data);
    fs::create_directories(addons);
    MakeDatabase(data / "CustomerPlan.mdb",
                 "INSERT INTO plans VALUES ('P-0147', '北村, \"匠\"', '山田邸', 1);");
    fs::path exchange = addons / "planinfo.txt";
    // The old content is longer than the new line, so bytes left from it would show in the
    // comparison.
    std::ofstream(exchange) << "0,an older plan that must go,\r\n0,and its second line,\r\n";

    // The work folder is root, not addons, so stderr.txt cannot disturb the count of files there.
    ProgramRun run = RunGetMdb({Cp932("C:\\QEV\\顧客 データ\\CustomerPlan.mdb"), Windows(exchange)}, root, root);
    EXPECT_EQ(run.status, 0) << run.stderr_text;
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_EQ(ReadFile(exchange), Cp932("0,P-0147,\"北村, \"\"匠\"\"\",山田邸,\r\n"));
    // Nothing but the exchange file is left in its folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(addons), fs::directory_iterator()), 1);
}

TEST_F(GetMdbTest, ProgramWritesAnEmptyFileWithoutAPlan) {
    fs::path exchange = root / "planinfo.txt";
    MakeDatabase(root / "none.mdb", "INSERT INTO plans VALUES ('P-1', 'a', 'b', 0);");
    std::ofstream(exchange) << "0,stale,\r\n";
    ProgramRun run = RunGetMdb({Windows(root / "none.mdb"), Windows(exchange)}, root, root);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.stderr_text, "");
    EXPECT_TRUE(fs::exists(exchange));
    EXPECT_EQ(ReadFile(exchange), "");

    std::ofstream(exchange) << "0,stale,\r\n";
    // A missing database also ends with 0 and an emptied file; only the stderr line tells it from
    // a database without a current plan.
    run = RunGetMdb({Windows(root / "missing.mdb"), Windows(exchange)}, root, root);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ReadFile(exchange), "");
    EXPECT_NE(run.stderr_text.find("GetMdb: cannot open " + (root / "missing.mdb").string()), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "missing.mdb"));
}

TEST_F(GetMdbTest, BadArgumentsGiveOneLineAndNoFile) {
    MakeDatabase(root / "plans.mdb", "INSERT INTO plans VALUES ('P-1', 'a', 'b', 1);");
    // This database has a current plan, so a run that wrongly accepted its arguments would have
    // something to write.
    std::string db = Windows(root / "plans.mdb");
    std::string exchange = Windows(root / "planinfo.txt");
    struct ArgumentCase {
        const char* name;
        std::vector<std::string> arguments;
        bool with_home;
        const char* says;
    };
    // In the cp932 case, 0x81 is the first byte of a two-byte character and nothing follows it.
    const ArgumentCase cases[] = {
        {"no arguments", {}, true, "two arguments wanted, 0 given"},
        {"one argument", {db}, true, "two arguments wanted, 1 given"},
        // What an unquoted command line would have made of a DataRoot with a blank.
        {"three arguments", {"C:\\QEV", "Data\\CustomerPlan.mdb", exchange}, true, "two arguments wanted, 3 given"},
        {"an empty path", {db, ""}, true, "the exchange-file path is empty"},
        {"not cp932", {std::string("\\tmp\\\x81"), exchange}, true, "the database path is not cp932 text"},
        {"a drive letter without a home", {"C:\\QEV\\CustomerPlan.mdb", exchange}, false,
         "has a drive letter and PLANHOST_HOME is not set"},
    };
    for (const ArgumentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramRun run = RunGetMdb(c.arguments, c.with_home ? root : fs::path(), root);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.stderr_text.find(c.says), std::string::npos) << run.stderr_text;
        EXPECT_EQ(std::count(run.stderr_text.begin(), run.stderr_text.end(), '\n'), 1);
        EXPECT_FALSE(fs::exists(root / "planinfo.txt"));
    }
}

TEST_F(GetMdbTest, AnUnwritableExchangeFolderFailsWithoutAFile) {
    MakeDatabase(root / "plans.mdb", "INSERT INTO plans VALUES ('P-1', 'a', 'b', 1);");
    // The folder is missing rather than write-protected, so the write fails whatever rights the
    // test runs with.
    ProgramRun run = RunGetMdb({Windows(root / "plans.mdb"), Windows(root / "no folder" / "planinfo.txt")}, root, root);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.stderr_text.find("GetMdb: cannot write"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "no folder"));
    std::string error;
    EXPECT_FALSE(getmdb::WriteFileAtomically((root / "no folder" / "x").string(), "x", &error));
    EXPECT_NE(error.find("no folder"), std::string::npos);
}

}  // namespace

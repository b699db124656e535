// The estimate CSV export (menu 11) against the in-process host: the home
// holds the host product's configuration, and the plan-information program
// is a small stand-in that records its arguments and answers with a
// prepared exchange file.
#include <gtest/gtest.h>

#include <cfloat>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "platform/HostServices.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

const std::string kNoTable = "拾い出し表が、用紙上に存在しません。積算処理もしくは、再計算を実行してください";
const std::string kNoModulePath = "カレント実行モジュールのパスを取得できません。";
const std::string kRegistryOpen = "レジストリQEV_file\\shell\\openをオープンできません。";
const std::string kRegistryValue = "レジストリQEV_file\\shell\\open\\command\\(既定)が読めません。";
const std::string kRegistryBad = "レジストリ値が不正です。";
const std::string kNoDataRoot = "QEVMng.iniの[Common][DataRoot]から値を取得できません。";
const std::string kNoCaption = "QEVMng.iniの[Common][PlanCaption]から値を取得できません。";
const std::string kExchangeOpen = "planinfo.txtをオープンできません。";
const std::string kNoPlanInfo = "mdbからプラン情報を取得できません。";
const std::string kNotEstimated = "積算されていません。";
const std::string kCsvOpen = "CSVファイルをオープンできません。";
const std::string kCsvWrite = "CSVファイルに書き込めません。";

const std::string kManagerCommand = "@=\"\\\"C:\\\\QEV\\\\QEVMng.exe\\\" \\\"%1\\\"\"";

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Registry(const std::string& value_line) {
    return "REGEDIT4\r\n\r\n[HKEY_CLASSES_ROOT\\QEV_file\\shell\\open\\command]\r\n" + value_line + "\r\n";
}

// The plan-information program's stand-in: its arguments one a line into
// args.txt, and answer.txt (when there is one) as this run's exchange file.
const char* const kStandInProgram =
    "#!/bin/sh\n"
    "here=$(dirname \"$0\")\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$here/args.txt\"\n"
    "if [ -f \"$here/answer.txt\" ]; then cp \"$here/answer.txt\" \"$here/planinfo.txt\"; fi\n";

MasterRecord Master(const char* code, const char* name, int price) {
    MasterRecord record;
    std::snprintf(record.code, sizeof record.code, "%s", code);
    std::snprintf(record.name, sizeof record.name, "%s", name);
    record.price = price;
    return record;
}

TakeoffRow Row(const char* name, int price, int qty) {
    TakeoffRow row;
    std::snprintf(row.name, sizeof row.name, "%s", name);
    row.unit_price = price;
    row.qty = qty;
    row.amount = price * qty;
    return row;
}

DeckArea Outline(double x0, double y0, double x1, double y1) {
    DeckArea area;
    area.m_shape_points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    return area;
}

class CsvExportTest : public ::testing::Test {
public:  // the failure table's set-up steps reach in
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        m_hollvik.m_libpart_ready = false;
        ASSERT_EQ(m_hollvik.LoadLibPartIndices(), 0);
        m_host.WriteHomeFile("QEVCAD21.ini", "[General]\r\nDefaultPath=C:\\QEV\\Export\r\n");
        m_host.WriteHomeFile("registry.reg", Registry(kManagerCommand));
        WriteManagerIni("C:\\QEV\\Data", "プラン");
        m_host.WriteHomeFile("Add-Ons/GetMdb.exe", kStandInProgram);
        fs::permissions(Home() / "Add-Ons" / "GetMdb.exe", fs::perms::owner_all);
        Answer("0,P-1,山田,山田邸,\r\n");

        g_deckset.deck_line = DeckLine1;
        g_deckset.color = Color1;
        g_deckset.surface_level = 450;
        m_hollvik.m_decks = {Outline(0, 0, 5.4, 3.6)};
        m_hollvik.m_master = {Master("O101-1182-N", "床材 1182", 3280), Master("O101-2682-N", "床材 2682", 7280),
                              Master("O210-1826-N", "幕板 1826", 4800)};
        m_hollvik.m_takeoff = {{0, Row("床材 1182", 3280, 27)}, {2, Row("幕板 1826", 4800, 1)}};
        PlaceTable();
    }

    fs::path Home() const { return m_host.Home(); }
    fs::path Csv() const { return Home() / "out.csv"; }
    void WriteManagerIni(const std::string& data_root, const std::string& caption) {
        m_host.WriteHomeFile("drive_c/QEV/QEVMng.ini",
                             "[Common]\r\nDataRoot=" + data_root + "\r\nPlanCaption=" + caption + "\r\n");
    }
    // What the program leaves as this run's exchange file (cp932 bytes).
    void Answer(const std::string& bytes) { m_host.WriteHomeFile("Add-Ons/answer.txt", bytes); }
    void PlaceTable() {
        int id = 0, type = 0;
        ASSERT_EQ(m_hollvik.PlaceTakeoffTable(Coord(0, 0), 10, &id, &type), API_OK);
    }

    static std::string SaveFile(const fs::path& path) { return "save-file \"" + path.string() + "\""; }
    // Menu 11 with the save dialog answered.
    int Export(const std::string& answer = "") {
        EXPECT_TRUE(m_host.Queue(answer.empty() ? SaveFile(Csv()) : answer)) << m_host.Error();
        return ExportUnanswered();
    }
    // Menu 11 when the save dialog is not expected to open (an answer left
    // waiting would be taken by the next export's dialog).
    int ExportUnanswered() {
        m_host.ClearTranscript();
        m_messages_before = m_host.Messages().size();
        return m_hollvik.ExportCsv();
    }
    // Message boxes of the last export.
    std::vector<std::string> Shown() const {
        std::vector<std::string> all = m_host.Messages();
        return std::vector<std::string>(all.begin() + long(m_messages_before), all.end());
    }
    std::vector<std::string> Arguments() {
        std::vector<std::string> list;
        std::istringstream in(ReadBytes(Home() / "Add-Ons" / "args.txt"));
        for (std::string line; std::getline(in, line);) list.push_back(line);
        return list;
    }
    std::string Windows(const fs::path& native) { return hollvik_test::FromCp932(
        *planhost::NativeToWindowsPath(native.string())); }

    hollvik_test::SavedSettings m_saved;
    hollvik_test::TestHost m_host;
    Hollvik m_hollvik;
    size_t m_messages_before = 0;
    fs::path m_csv_answer;
};

// The deck text of the fixture: line 1, colour 1, FL450, 5.4 x 3.6 m.
const std::string kDeck = "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,ﾅﾁｭﾗﾙ,FL450,D3600,W5400,";

TEST_F(CsvExportTest, RowsOfTheBookedProductsInMasterOrder) {
    ASSERT_EQ(Export(), 0);
    EXPECT_TRUE(Shown().empty());
    // Caption + the exchange line from its second character on, its line
    // end dropped; then deck text; then amount, code, name, price, quantity
    // (27 x 3280 = 88560; 1 x 4800); master row 1 booked nothing.
    EXPECT_EQ(ReadBytes(Csv()), "プラン,P-1,山田,山田邸," + kDeck + "88560,O101-1182-N,床材 1182,3280,27\r\n" +
                                    "プラン,P-1,山田,山田邸," + kDeck + "4800,O210-1826-N,幕板 1826,4800,1\r\n");
    // The program got the two paths as arguments of their own, and its
    // exchange file is gone after it was read.
    std::string addons = Windows(fs::canonical(Home()) / "Add-Ons");
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"C:\\QEV\\Data\\CustomerPlan.mdb", addons + "\\planinfo.txt"}));
    EXPECT_FALSE(fs::exists(Home() / "Add-Ons" / "planinfo.txt"));
    EXPECT_TRUE(m_host.TranscriptHas("[save dialog] folder \"C:\\QEV\\Export\\\" file \"output.csv\" filter \"*.csv\" type csv"));

    // The same estimate and answer give the same file again.
    std::string first = ReadBytes(Csv());
    ASSERT_EQ(Export(), 0);
    EXPECT_EQ(ReadBytes(Csv()), first);
}

TEST_F(CsvExportTest, NothingBookedGivesAnEmptyFile) {
    m_hollvik.m_takeoff = {{0, Row("床材 1182", 3280, 0)}, {2, Row("幕板 1826", 4800, -1)}};
    ASSERT_EQ(Export(), 0);
    EXPECT_TRUE(fs::exists(Csv()));
    EXPECT_EQ(ReadBytes(Csv()), "");
}

TEST_F(CsvExportTest, DeckTextByProductLineColourAndExtent) {
    struct DeckCase {
        const char* name;
        int line, color, level;
        DeckArea outline;
        std::string deck;
    };
    const DeckCase cases[] = {
        {"line 1 colour 2", 1, 2, 300, Outline(0, 0, 5.4, 3.6), "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,ﾀﾞｰｸﾌﾞﾗｳﾝ,FL300,D3600,W5400,"},
        {"line 1 colour 3", 1, 3, 450, Outline(0, 0, 5.4, 3.6), "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,ﾎﾜｲﾄ,FL450,D3600,W5400,"},
        {"line 2 colour 1", 2, 1, 450, Outline(0, 0, 5.4, 3.6), "ﾈｲﾗｳｯﾄﾞﾃﾞｯｷ,ｱｼﾞｱﾝﾌﾞﾗｳﾝ,FL450,D3600,W5400,"},
        {"line 2 colour 2", 2, 2, 450, Outline(0, 0, 5.4, 3.6), "ﾈｲﾗｳｯﾄﾞﾃﾞｯｷ,ﾗｲﾄｵｰｸ,FL450,D3600,W5400,"},
        {"line 2 colour 3", 2, 3, 450, Outline(0, 0, 5.4, 3.6), "ﾈｲﾗｳｯﾄﾞﾃﾞｯｷ,無塗装,FL450,D3600,W5400,"},
        // (2.8 - 0.6) x 1000 is 2199.9999999999995 in doubles: still 2200.
        {"floating-point noise", 1, 1, 450, Outline(0.6, 0.6, 2.8, 2.8), "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,ﾅﾁｭﾗﾙ,FL450,D2200,W2200,"},
        // 2.9999 m is 2999.9 mm: truncated.
        {"truncated toward zero", 1, 1, 450, Outline(0, 0, 2.9999, 1.0005), "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,ﾅﾁｭﾗﾙ,FL450,D1000,W2999,"},
    };
    for (const DeckCase& c : cases) {
        SCOPED_TRACE(c.name);
        g_deckset.deck_line = static_cast<int16_t>(c.line);
        g_deckset.color = static_cast<int16_t>(c.color);
        g_deckset.surface_level = c.level;
        // The last deck area of the run counts.
        m_hollvik.m_decks = {Outline(0, 0, 10, 10), c.outline};
        ASSERT_EQ(Export(), 0);
        std::string first_row = ReadBytes(Csv()).substr(0, ReadBytes(Csv()).find("\r\n"));
        EXPECT_EQ(first_row, "プラン,P-1,山田,山田邸," + c.deck + "88560,O101-1182-N,床材 1182,3280,27");
    }
}

TEST_F(CsvExportTest, PlanTextKeepsDoubleByteCharactersWhole) {
    struct PlanTextCase {
        const char* name;
        std::string caption;
        std::string exchange;
        std::string plan_text;
    };
    const PlanTextCase cases[] = {
        // The ini read keeps 9 bytes of a caption.
        {"a caption of 12 bytes", "CAPTION12345", "0,P-1,\r\n", "CAPTION12,P-1,"},
        // "ABCD見積書XY": the ninth byte is the first half of 書.
        {"a cut inside a character", "ABCD見積書XY", "0,P-1,\r\n", "ABCD見積,P-1,"},
        {"a four-character line", "プラン", "0ABC", "プランABC"},
        {"a double-byte first character", "プラン", "見,P-1,\n", "プラン,P-1,"},
        {"a line end of LF only", "プラン", "0,P-1,\n", "プラン,P-1,"},
        {"only the first line", "プラン", "0,P-1,\r\n0,P-2,\r\n", "プラン,P-1,"},
    };
    for (const PlanTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteManagerIni("C:\\QEV\\Data", c.caption);
        Answer(c.exchange);
        m_hollvik.m_takeoff = {{0, Row("床材 1182", 3280, 27)}};
        ASSERT_EQ(Export(), 0);
        EXPECT_EQ(ReadBytes(Csv()), c.plan_text + kDeck + "88560,O101-1182-N,床材 1182,3280,27\r\n");
    }
}

TEST_F(CsvExportTest, PathsEndingInADoubleByteCharacterGetTheirBackslash) {
    // "表" is 0x95 0x5C: its second byte is no folder end.
    m_host.WriteHomeFile("QEVCAD21.ini", "[General]\r\nDefaultPath=C:\\見積表\r\n");
    WriteManagerIni("C:\\QEV\\データ 表", "プラン");
    ASSERT_EQ(Export(), 0);
    EXPECT_TRUE(m_host.TranscriptHas("[save dialog] folder \"C:\\見積表\\\" file \"output.csv\""));
    // The folder with a blank stays one argument.
    ASSERT_EQ(Arguments().size(), 2u);
    EXPECT_EQ(Arguments()[0], "C:\\QEV\\データ 表\\CustomerPlan.mdb");

    // A folder already ending in "\" gets no second one.
    m_host.WriteHomeFile("QEVCAD21.ini", "[General]\r\nDefaultPath=C:\\QEV\\Export\\\r\n");
    WriteManagerIni("C:\\QEV\\Data\\", "プラン");
    ASSERT_EQ(Export(), 0);
    EXPECT_TRUE(m_host.TranscriptHas("[save dialog] folder \"C:\\QEV\\Export\\\" file \"output.csv\""));
    EXPECT_EQ(Arguments()[0], "C:\\QEV\\Data\\CustomerPlan.mdb");
}

TEST_F(CsvExportTest, ManagerIniFromTheRegistryCommand) {
    ::setenv("HOLLVIK_TEST_QEV_ROOT", "C:\\QEV", 1);
    m_host.WriteHomeFile("drive_c/Other/QEVMng.ini", "[Common]\r\nDataRoot=C:\\Other\r\nPlanCaption=OTHER\r\n");
    struct RegistryCase {
        const char* name;
        std::string value_line;
        std::string data_root;  // the ini file found names this folder
    };
    const RegistryCase cases[] = {
        {"quoted program and argument", kManagerCommand, "C:\\QEV\\Data"},
        // A '.' in the argument must not move the cut there.
        {"argument with a dot", "@=\"\\\"C:\\\\QEV\\\\QEVMng.exe\\\" \\\"C:\\\\Plans\\\\%1.qev\\\"\"", "C:\\QEV\\Data"},
        {"unquoted program", "@=\"C:\\\\Other\\\\QEVMng.exe %1\"", "C:\\Other"},
        // REG_EXPAND_SZ of "%HOLLVIK_TEST_QEV_ROOT%\QEVMng.exe" "%1".
        {"expandable string",
         "@=hex(2):22,25,48,4f,4c,4c,56,49,4b,5f,54,45,53,54,5f,51,45,56,5f,52,4f,4f,54,25,5c,51,45,56,4d,"
         "6e,67,2e,65,78,65,22,20,22,25,31,22,00",
         "C:\\QEV\\Data"},
    };
    for (const RegistryCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_host.WriteHomeFile("registry.reg", Registry(c.value_line));
        ASSERT_EQ(Export(), 0) << (Shown().empty() ? "" : hollvik_test::ToUtf8(Shown()[0]));
        ASSERT_FALSE(Arguments().empty());
        EXPECT_EQ(Arguments()[0], c.data_root + "\\CustomerPlan.mdb");
    }
}

TEST_F(CsvExportTest, CancelDoesNothingElse) {
    // Not even the registry is read: its absence goes unnoticed.
    fs::remove(Home() / "registry.reg");
    m_host.WriteHomeFile("Add-Ons/planinfo.txt", "0,old,\r\n");
    EXPECT_EQ(Export("save-file cancel"), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(fs::exists(Csv()));
    EXPECT_FALSE(fs::exists(Home() / "Add-Ons" / "args.txt"));
    EXPECT_EQ(ReadBytes(Home() / "Add-Ons" / "planinfo.txt"), "0,old,\r\n");
    EXPECT_FALSE(m_host.TranscriptHas("[process]"));
}

// Each check of the export: its message, -1, and the state it leaves.
TEST_F(CsvExportTest, EveryFailureHasItsMessageAndWritesNoFile) {
    struct FailureCase {
        const char* name;
        std::function<void(CsvExportTest&)> arrange;
        std::string message;
        bool dialog_shown;
        bool program_started;
        bool exchange_left;  // an exchange file stays in Add-Ons/
    };
    auto home_file = [](const char* relative, std::string bytes) {
        return [=](CsvExportTest& t) { t.m_host.WriteHomeFile(relative, bytes); };
    };
    const FailureCase cases[] = {
        {"no take-off table", [](CsvExportTest& t) { t.m_hollvik.m_libpart_index[LibPartTakeoffTable] = 9999; },
         kNoTable, false, false, false},
        {"no host ini", [](CsvExportTest& t) { fs::remove(t.Home() / "QEVCAD21.ini"); }, kNoModulePath, false, false,
         false},
        {"DefaultPath NULL", home_file("QEVCAD21.ini", "[General]\r\nDefaultPath=NULL\r\n"), kNoModulePath, false,
         false, false},
        {"no registry key", [](CsvExportTest& t) { fs::remove(t.Home() / "registry.reg"); }, kRegistryOpen, true,
         false, false},
        {"a value that is no string", home_file("registry.reg", Registry("@=dword:00000001")), kRegistryValue, true,
         false, false},
        {"a value longer than 255 bytes", home_file("registry.reg", Registry("@=\"C:\\\\" + std::string(251, 'q') + ".exe\"")),
         kRegistryValue, true, false, false},
        {"a program without a dot", home_file("registry.reg", Registry("@=\"\\\"C:\\\\QEV.d\\\\QEVMng\\\" x.y\"")),
         kRegistryBad, true, false, false},
        {"no manager ini", [](CsvExportTest& t) { fs::remove(t.Home() / "drive_c/QEV/QEVMng.ini"); }, kNoDataRoot,
         true, false, false},
        {"no caption", home_file("drive_c/QEV/QEVMng.ini", "[Common]\r\nDataRoot=C:\\QEV\r\nPlanCaption=Null\r\n"),
         kNoCaption, true, false, false},
        {"no program", [](CsvExportTest& t) { fs::remove(t.Home() / "Add-Ons" / "GetMdb.exe"); }, kExchangeOpen,
         true, false, false},
        // An exchange file of an earlier export is no answer of this one.
        {"a program that writes nothing",
         [](CsvExportTest& t) {
             fs::remove(t.Home() / "Add-Ons" / "answer.txt");
             t.m_host.WriteHomeFile("Add-Ons/planinfo.txt", "0,an earlier plan,\r\n");
         },
         kExchangeOpen, true, true, false},
        {"an empty exchange file", home_file("Add-Ons/answer.txt", ""), kNoPlanInfo, true, true, false},
        {"not estimated", [](CsvExportTest& t) { t.m_hollvik.m_decks.clear(); }, kNotEstimated, true, true, false},
        {"the CSV folder is missing", [](CsvExportTest& t) { t.m_csv_answer = t.Home() / "no such folder" / "a.csv"; },
         kCsvOpen, true, true, false},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        m_csv_answer = Csv();
        c.arrange(*this);
        EXPECT_EQ(c.dialog_shown ? Export(SaveFile(m_csv_answer)) : ExportUnanswered(), -1);
        EXPECT_EQ(Shown(), std::vector<std::string>{c.message});
        EXPECT_EQ(m_host.TranscriptHas("[save dialog]"), c.dialog_shown);
        EXPECT_EQ(fs::exists(Home() / "Add-Ons" / "args.txt"), c.program_started);
        EXPECT_EQ(fs::exists(Home() / "Add-Ons" / "planinfo.txt"), c.exchange_left);
        EXPECT_FALSE(fs::exists(m_csv_answer));
        fs::remove(Home() / "Add-Ons" / "args.txt");
        fs::remove(Home() / "Add-Ons" / "planinfo.txt");
    }
}

TEST_F(CsvExportTest, AProgramThatDoesNotEndInTimeIsNoAnswer) {
    m_host.Host().System().SetSleepScale(0.001);  // the 10 s limit is 10 ms
    // It has written something, but a program still running may not have
    // written all of it.
    m_host.WriteHomeFile("Add-Ons/GetMdb.exe", "#!/bin/sh\necho 0,P-1, > \"$(dirname \"$0\")/planinfo.txt\"\nsleep 3\n");
    fs::permissions(Home() / "Add-Ons" / "GetMdb.exe", fs::perms::owner_all);
    EXPECT_EQ(Export(), -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{kExchangeOpen});
    EXPECT_TRUE(m_host.TranscriptHas("[process] still running after 10000 ms"));
    EXPECT_FALSE(fs::exists(Csv()));
    EXPECT_EQ(m_host.Host().System().OpenProcessCount(), 0u);
}

// Failures the host does not give on its own: one slot of a table replaced.
const ApiHostFuncs* g_real_host = nullptr;
const ApiSystemFuncs* g_real_system = nullptr;
int32_t g_failing_index = 0;

class CsvExportFailingHostTest : public CsvExportTest {
protected:
    void SetUp() override {
        CsvExportTest::SetUp();
        g_real_host = &m_host.Host().HostTable();
        g_real_system = &m_host.Host().SystemTable();
        m_host_table = *g_real_host;
        m_system_table = *g_real_system;
    }
    void Use() { HostSetTables(&m_host_table, &m_system_table); }

    ApiHostFuncs m_host_table;
    ApiSystemFuncs m_system_table;
};

TEST_F(CsvExportFailingHostTest, AFailedWriteOrCloseLeavesNoFile) {
    struct WriteCase {
        const char* name;
        bool (*write)(ApiFile, const char*);
        bool (*close)(ApiFile);
    };
    const WriteCase cases[] = {
        {"the second row cannot be written",
         [](ApiFile file, const char* text) {
             static int rows = 0;
             return ++rows % 2 == 1 && g_real_system->file_write(file, text);
         },
         [](ApiFile file) { return g_real_system->file_close(file); }},
        // Buffered rows that do not reach the disk show at the close.
        {"the close fails", [](ApiFile file, const char* text) { return g_real_system->file_write(file, text); },
         [](ApiFile file) {
             g_real_system->file_close(file);
             return false;
         }},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_system_table.file_write = c.write;
        m_system_table.file_close = c.close;
        Use();
        EXPECT_EQ(Export(), -1);
        EXPECT_EQ(Shown(), std::vector<std::string>{kCsvWrite});
        EXPECT_FALSE(fs::exists(Csv()));
        EXPECT_EQ(m_host.Host().System().OpenFileCount(), 0u);
    }
}

TEST_F(CsvExportFailingHostTest, AReadFailingAfterTheTableIsNoFailureOfTheExport) {
    PlaceTable();  // object 2, whose read fails
    m_host_table.get_element = [](ApiContext context, ApiElement* element) {
        if (element->head.index >= g_failing_index) return API_ERR_BADINDEX;
        return g_real_host->get_element(context, element);
    };
    Use();
    g_failing_index = 2;
    EXPECT_EQ(Export(), 0);
    EXPECT_TRUE(Shown().empty());
    EXPECT_TRUE(fs::exists(Csv()));
    // A cancelled dialog still tells the failed read.
    EXPECT_EQ(Export("save-file cancel"), API_ERR_BADINDEX);
    EXPECT_TRUE(Shown().empty());

    // Failing before the table was seen: no table.
    g_failing_index = 1;
    EXPECT_EQ(ExportUnanswered(), -1);
    EXPECT_EQ(Shown(), std::vector<std::string>{kNoTable});
}

}  // namespace

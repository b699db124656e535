// The estimate as a CSV file (menu item 11): one row per booked product,
// each led by the plan information that the host product's plan-information
// program GetMdb.exe fetches from the customer-plan database, and by the
// deck's product line, colour, level and extent.
//
// The checks run in a fixed order and the first failure ends the command
// with its message; nothing is written before every check has passed.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "platform/HostFolderPath.h"
#include "platform/HostServices.h"
#include "platform/NameMatch.h"
#include "platform/PlanScan.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kNoTableMessage =
    "拾い出し表が、用紙上に存在しません。積算処理もしくは、再計算を実行してください";
constexpr const char* kNoModulePathMessage = "カレント実行モジュールのパスを取得できません。";
constexpr const char* kRegistryOpenMessage = "レジストリQEV_file\\shell\\openをオープンできません。";
constexpr const char* kRegistryValueMessage = "レジストリQEV_file\\shell\\open\\command\\(既定)が読めません。";
constexpr const char* kRegistryBadValueMessage = "レジストリ値が不正です。";
constexpr const char* kNoDataRootMessage = "QEVMng.iniの[Common][DataRoot]から値を取得できません。";
constexpr const char* kNoPlanCaptionMessage = "QEVMng.iniの[Common][PlanCaption]から値を取得できません。";
constexpr const char* kExchangeOpenMessage = "planinfo.txtをオープンできません。";
constexpr const char* kNoPlanInfoMessage = "mdbからプラン情報を取得できません。";
constexpr const char* kNotEstimatedMessage = "積算されていません。";
constexpr const char* kCsvOpenMessage = "CSVファイルをオープンできません。";
constexpr const char* kCsvWriteMessage = "CSVファイルに書き込めません。";

constexpr uint32_t kProfilePathSize = 260;
// PlanCaption is read into 10 bytes: at most 9 bytes of text.
constexpr uint32_t kPlanCaptionSize = 10;
// The registry value with its terminating zero.
constexpr uint32_t kRegistryValueSize = 256;
// The longest path the save dialog hands back, with its zero.
constexpr int32_t kSavePathSize = 256;
// The exchange file's first line: at most 1023 bytes.
constexpr int32_t kPlanInfoReadSize = 1024;

constexpr const char* kNullValue = "null";
constexpr const char* kHostIniTail = "\\QEVCAD21.ini";
constexpr const char* kIniExtension = ".ini";
constexpr const char* kGeneralSection = "General";
constexpr const char* kDefaultPathKey = "DefaultPath";
constexpr const char* kDefaultCsvName = "output.csv";
constexpr const char* kRegistryKey = "QEV_file\\shell\\open\\command";
constexpr const char* kCommonSection = "Common";
constexpr const char* kDataRootKey = "DataRoot";
constexpr const char* kPlanCaptionKey = "PlanCaption";
constexpr const char* kDatabaseName = "CustomerPlan.mdb";
constexpr const char* kAddOnsFolder = "\\Add-Ons\\";
constexpr const char* kProgramName = "GetMdb.exe";
constexpr const char* kExchangeName = "planinfo.txt";
constexpr const char* kCsvFileType = "csv";
constexpr const char* kCsvFilter = "*.csv";

// How long the plan-information program may take before the export gives
// up on it (it reads one row of a local database).
constexpr uint32_t kProgramTimeLimitMs = 10000;

// (max - min) x 1000 of 0.6 and 2.8 m is 2199.9999999999995: floating-point
// noise that truncation would turn into a lost millimetre. A real 2.9999 m
// still gives 2999.
constexpr double kExtentNoiseMm = 1e-6;

constexpr const char* kLine1Name = "ｵﾙﾃｳｯﾄﾞﾃﾞｯｷ,";
constexpr const char* kLine2Name = "ﾈｲﾗｳｯﾄﾞﾃﾞｯｷ,";
// Colour names by the stored colour code (the order of the boards' IRO).
constexpr const char* kLine1Colors[] = {"ﾅﾁｭﾗﾙ,", "ﾀﾞｰｸﾌﾞﾗｳﾝ,", "ﾎﾜｲﾄ,"};
constexpr const char* kLine2Colors[] = {"ｱｼﾞｱﾝﾌﾞﾗｳﾝ,", "ﾗｲﾄｵｰｸ,", "無塗装,"};

// --- cp932 text: a 0x5C or a cut must never fall inside a double-byte
// character.

// Positions at which a character starts.
std::vector<size_t> CharacterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i) {
        starts.push_back(i);
        if (IsCp932LeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ++i;
    }
    return starts;
}

size_t LastBackslash(const std::string& text) { return FindLastBackslash(text.c_str(), text.size()); }

std::string WithTrailingBackslash(const std::string& folder) {
    return EndsWithBackslash(folder.c_str(), folder.size()) ? folder : folder + "\\";
}

// The text without a lead byte whose second byte the cut took away.
std::string WithoutBrokenCharacter(const std::string& text) {
    std::vector<size_t> starts = CharacterStarts(text);
    if (!starts.empty() && IsCp932LeadByte(static_cast<unsigned char>(text[starts.back()])) &&
        starts.back() == text.size() - 1)
        return text.substr(0, starts.back());
    return text;
}

std::string WithoutFirstCharacter(const std::string& text) {
    std::vector<size_t> starts = CharacterStarts(text);
    return starts.size() < 2 ? std::string() : text.substr(starts[1]);
}

bool IsNullValue(const std::string& value) { return MatchNoCase(value.c_str(), kNullValue); }

// A profile value, held to the buffer size as the ini read cuts it.
std::string ReadProfile(const char* section, const char* key, uint32_t size, const std::string& file) {
    std::vector<char> buffer(size, '\0');
    SysGetPrivateProfileString(section, key, kNullValue, buffer.data(), size, file.c_str());
    buffer[size - 1] = '\0';
    return WithoutBrokenCharacter(buffer.data());
}

// The program path of a command line: the first quoted or blank-ended token.
std::string ProgramOfCommandLine(const std::string& command) {
    size_t begin = command.find_first_not_of(' ');
    if (begin == std::string::npos) return std::string();
    if (command[begin] == '"') {
        size_t end = command.find('"', begin + 1);
        return command.substr(begin + 1, end == std::string::npos ? std::string::npos : end - begin - 1);
    }
    size_t end = command.find(' ', begin);
    return command.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void DropLineEnd(std::string* text) {
    while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
}

// Truncation toward zero of a length in metres as millimetres.
long ExtentMillimetres(double min, double max) {
    return static_cast<long>((max - min) * kMillimetre + kExtentNoiseMm);
}

// --- the export

class CsvExporter {
public:
    explicit CsvExporter(Hollvik& hollvik) : m_hollvik(hollvik) {}

    int Run() {
        if (!FindTakeoffTable()) return Warn(kNoTableMessage);
        if (!BuildDefaultCsvPath()) return Warn(kNoModulePathMessage);
        if (!AskForCsvPath()) return m_read_error;
        if (int result = FindManagerIni(); result != 0) return result;
        if (int result = ReadManagerSettings(); result != 0) return result;
        if (int result = FetchPlanInfo(); result != 0) return result;
        BuildDeckInfo();
        if (!AppendDeckExtent()) return Warn(kNotEstimatedMessage);
        return WriteCsv();
    }

private:
    static int Warn(const char* message) {
        ShowWarning(message);
        return kWarned;
    }

    // The scan goes on to the last object; a failed count or read ends it
    // and its error is kept.
    bool FindTakeoffTable() {
        const int table_index = m_hollvik.m_libpart_index[LibPartTakeoffTable];
        bool found = false;
        PlanScanEnd end = ScanPlanElements(API_ELEM_OBJECT, [&](int32_t, const ApiElement& element) {
            if (element.object.libpart_index == table_index) found = true;
            return true;
        });
        m_read_error = end.count_error != API_OK ? end.count_error : end.read_error;
        return found;
    }

    bool BuildDefaultCsvPath() {
        std::optional<std::string> host_ini = HostFolderPath(kHostIniTail);
        std::optional<std::string> addons = HostFolderPath(kAddOnsFolder);
        if (!host_ini || !addons) return false;
        m_addons_path = *addons;
        std::string default_path = ReadProfile(kGeneralSection, kDefaultPathKey, kProfilePathSize, *host_ini);
        if (IsNullValue(default_path)) return false;
        m_csv_path = WithTrailingBackslash(default_path) + kDefaultCsvName;
        return true;
    }

    // False when the user cancelled.
    bool AskForCsvPath() {
        int32_t type = HostSearchFileType(kCsvFileType);
        if (type == API_UNKNOWN_FILE_TYPE) type = HostAddFileType(kCsvFileType);

        size_t cut = LastBackslash(m_csv_path);
        std::string folder = m_csv_path.substr(0, cut + 1);
        std::string file_name = m_csv_path.substr(cut + 1);
        ApiSaveFileDialog dialog{type, kCsvFilter, folder.c_str(), file_name.c_str()};
        std::vector<char> chosen(kSavePathSize, '\0');
        if (!HostSaveFileDialog(&dialog, chosen.data(), kSavePathSize)) return false;
        chosen[kSavePathSize - 1] = '\0';
        m_csv_path = chosen.data();
        return true;
    }

    // The manager's ini is its program file with the extension ".ini".
    int FindManagerIni() {
        ApiRegKey key = nullptr;
        // Reading is all the export needs; a user may not write here.
        if (SysRegOpenKey(API_HKEY_CLASSES_ROOT, kRegistryKey, API_KEY_READ, &key) != API_ERROR_SUCCESS)
            return Warn(kRegistryOpenMessage);
        std::vector<uint8_t> data(kRegistryValueSize, 0);
        uint32_t size = kRegistryValueSize;
        uint32_t type = 0;
        long read = SysRegQueryValue(key, nullptr, &type, data.data(), &size);
        SysRegCloseKey(key);
        if (read != API_ERROR_SUCCESS || (type != API_REG_SZ && type != API_REG_EXPAND_SZ) || size > data.size())
            return Warn(kRegistryValueMessage);
        std::string value(reinterpret_cast<const char*>(data.data()), size);
        size_t zero = value.find('\0');
        // Without its terminating zero inside the 256 bytes it does not fit.
        if (zero == std::string::npos && size == kRegistryValueSize) return Warn(kRegistryValueMessage);
        if (zero != std::string::npos) value.resize(zero);
        if (type == API_REG_EXPAND_SZ && !Expand(&value)) return Warn(kRegistryValueMessage);

        std::string program = ProgramOfCommandLine(value);
        size_t dot = program.rfind('.');
        size_t folder_end = LastBackslash(program);
        if (dot == std::string::npos || (folder_end != std::string::npos && dot < folder_end))
            return Warn(kRegistryBadValueMessage);
        m_manager_ini = program.substr(0, dot) + kIniExtension;
        return 0;
    }

    static bool Expand(std::string* value) {
        uint32_t needed = SysExpandEnvironmentStrings(value->c_str(), nullptr, 0);
        if (needed == 0) return false;
        std::vector<char> expanded(needed, '\0');
        if (SysExpandEnvironmentStrings(value->c_str(), expanded.data(), needed) != needed) return false;
        *value = expanded.data();
        return true;
    }

    int ReadManagerSettings() {
        std::string data_root = ReadProfile(kCommonSection, kDataRootKey, kProfilePathSize, m_manager_ini);
        if (IsNullValue(data_root)) return Warn(kNoDataRootMessage);
        m_database_path = WithTrailingBackslash(data_root) + kDatabaseName;
        m_plan_caption = ReadProfile(kCommonSection, kPlanCaptionKey, kPlanCaptionSize, m_manager_ini);
        if (IsNullValue(m_plan_caption)) return Warn(kNoPlanCaptionMessage);
        return 0;
    }

    // Starts the program on the database and waits for its exchange file.
    // An exchange file of an earlier export is removed first, so that only
    // this run's answer is read.
    int FetchPlanInfo() {
        std::string program = m_addons_path + kProgramName;
        std::string exchange = m_addons_path + kExchangeName;
        SysDeleteFile(exchange.c_str());
        // Each path is an argument of its own: blanks in them stay inside.
        const char* argv[] = {kProgramName, m_database_path.c_str(), exchange.c_str(), nullptr};
        ApiProcess process = nullptr;
        if (!SysCreateProcess(program.c_str(), argv, true, &process)) return Warn(kExchangeOpenMessage);
        uint32_t waited = SysWaitForProcess(process, kProgramTimeLimitMs);
        SysCloseProcess(process);
        if (waited != API_WAIT_OBJECT_0) return Warn(kExchangeOpenMessage);

        ApiFile file = SysFileOpen(exchange.c_str(), "r");
        if (file == nullptr) return Warn(kExchangeOpenMessage);
        std::vector<char> buffer(kPlanInfoReadSize, '\0');
        std::string line;
        if (SysFileReadLine(file, buffer.data(), kPlanInfoReadSize) != nullptr) line = buffer.data();
        long position = SysFileTell(file);
        SysFileClose(file);
        SysDeleteFile(exchange.c_str());
        if (position <= 0) return Warn(kNoPlanInfoMessage);

        // The line end would break every row in two.
        DropLineEnd(&line);
        m_plan_info = m_plan_caption + WithoutFirstCharacter(WithoutBrokenCharacter(line));
        return 0;
    }

    void BuildDeckInfo() {
        const bool line1 = g_deckset.deck_line == DeckLine1;
        const char* const* colors = line1 ? kLine1Colors : kLine2Colors;
        int color_slot = g_deckset.color == Color1 ? 0 : g_deckset.color == Color2 ? 1 : 2;
        m_deck_info = std::string(line1 ? kLine1Name : kLine2Name) + colors[color_slot] + "FL" +
                      std::to_string(static_cast<long>(g_deckset.surface_level)) + ",";
    }

    bool AppendDeckExtent() {
        if (m_hollvik.m_decks.empty()) return false;
        Coord min, max;
        if (!GetBoundBox(min, max, m_hollvik.m_decks.back().m_shape_points)) return false;
        m_deck_info += "D" + std::to_string(ExtentMillimetres(min.y, max.y)) + ",W" +
                       std::to_string(ExtentMillimetres(min.x, max.x)) + ",";
        return true;
    }

    int WriteCsv() {
        ApiFile file = SysFileOpen(m_csv_path.c_str(), "w");
        if (file == nullptr) return Warn(kCsvOpenMessage);
        bool written = true;
        for (const auto& [master_index, row] : m_hollvik.m_takeoff) {
            if (row.qty <= 0) continue;
            const MasterRecord& master = m_hollvik.m_master[master_index];
            std::string goods = std::to_string(static_cast<long>(row.amount)) + "," + master.code + "," + row.name +
                                "," + std::to_string(static_cast<long>(row.unit_price)) + "," +
                                std::to_string(static_cast<long>(row.qty)) + "\n";
            if (!SysFileWrite(file, (m_plan_info + m_deck_info + goods).c_str())) {
                written = false;
                break;
            }
        }
        written = SysFileClose(file) && written;
        if (!written) {
            // A file cut short must not pass for the estimate.
            SysDeleteFile(m_csv_path.c_str());
            return Warn(kCsvWriteMessage);
        }
        return 0;
    }

    Hollvik& m_hollvik;
    ApiErr m_read_error = API_OK;
    std::string m_csv_path;
    std::string m_manager_ini;
    std::string m_database_path;
    std::string m_plan_caption;
    std::string m_addons_path;
    std::string m_plan_info;
    std::string m_deck_info;
};

}  // namespace

int Hollvik::ExportCsv() { return CsvExporter(*this).Run(); }

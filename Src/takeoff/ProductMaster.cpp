// The product master: the price list in \Add-Ons\hollvik_master.csv beside
// the host program, one product a line: code, name, unit price, product
// line, colour, item and size key. Lines starting with "/" are comments.
//
// The file is scanned byte by byte as cp932 text; neither '"' nor ',' can be
// the second byte of a double-byte character. A line is read in reads of at
// most 255 bytes. A line the format has no room for (fewer than seven
// fields, a code or name too long for its field or not cp932 text, seven
// fields that do not fit in the first 255 bytes, a zero byte) is refused as
// a whole, and the user is told once which lines those were; the rest of a
// long line never becomes a record of its own.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Hollvik/CommandResult.h"
#include "Hollvik/Hollvik.h"
#include "platform/Cp932Text.h"
#include "platform/HostFolderPath.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kMasterFileTail = "\\Add-Ons\\hollvik_master.csv";
constexpr const char* kCannotOpenMessage = "hollvik_master.csvがオープンできません";
constexpr const char* kRefusedLinesMessage =
    "hollvik_master.csvの次の行は形式が正しくないため読み込みませんでした: ";
constexpr const char* kMoreRefusedBefore = " ほか";
constexpr const char* kMoreRefusedAfter = "行";

// Buffer of one read: at most 255 bytes and the ending zero.
constexpr int32_t kReadSize = 256;
constexpr size_t kReadBytes = kReadSize - 1;
constexpr size_t kFieldCount = 7;
// Refused lines named in the message; more are only counted.
constexpr size_t kListedLines = 20;

// One line of the file: its first 255 bytes without the line end, and
// whether the line went on beyond them.
struct MasterLine {
    std::string text;
    bool cut = false;
    bool has_zero = false;  // a zero byte in its first 255 bytes
};

enum class LineKind { Record, Comment, Refused };

// The master beside the host program.
bool BuildMasterPath(std::string* path) {
    std::optional<std::string> found = HostFolderPath(kMasterFileTail);
    if (!found) return false;
    *path = *found;
    return true;
}

void DropLineEnd(std::string* text) {
    if (!text->empty() && text->back() == '\n') text->pop_back();
    if (!text->empty() && text->back() == '\r') text->pop_back();
}

// One read of at most 255 bytes: how many bytes it gave, zero bytes inside
// included. The buffer is filled with a byte other than zero first, so that
// the zero the read ends with is the last one in it.
constexpr char kUnread = '\xFF';

size_t ReadChunk(ApiFile file, char* buffer, bool* any) {
    std::memset(buffer, kUnread, kReadSize);
    *any = SysFileReadLine(file, buffer, kReadSize) != nullptr;
    if (!*any) return 0;
    size_t n = kReadBytes;
    while (n > 0 && buffer[n] != '\0') --n;
    return n;
}

// Reads one line; false at the end of the file. A line holding a zero byte
// is cut there, and the rest of it is passed over: it never becomes a
// record of its own.
bool ReadMasterLine(ApiFile file, MasterLine* line) {
    char buffer[kReadSize];
    bool any = false;
    size_t n = ReadChunk(file, buffer, &any);
    if (!any) return false;
    line->text.assign(buffer, n);
    line->cut = false;
    line->has_zero = std::memchr(buffer, '\0', n) != nullptr;
    bool ended = n > 0 && buffer[n - 1] == '\n';
    DropLineEnd(&line->text);
    if (ended || n < kReadBytes) return true;

    // The read was full: the line goes on. When only its end follows, it
    // fitted after all.
    bool first = true;
    while (true) {
        n = ReadChunk(file, buffer, &any);
        if (!any) break;
        bool ends = n > 0 && buffer[n - 1] == '\n';
        if (!(first && ends && (n == 1 || (n == 2 && buffer[0] == '\r')))) line->cut = true;
        first = false;
        if (ends || n < kReadBytes) break;
    }
    return true;
}

// Double quotes are dropped, and every comma between them.
std::string Unquoted(const std::string& text) {
    std::string copy;
    copy.reserve(text.size());
    bool quoted = false;
    for (char byte : text) {
        if (byte == '"') {
            quoted = !quoted;
        } else if (!(quoted && byte == ',')) {
            copy.push_back(byte);
        }
    }
    return copy;
}

// A run of commas is one separator: no field is empty.
std::vector<std::string> SplitFields(const std::string& text) {
    std::vector<std::string> fields;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ',') ++i;
        size_t begin = i;
        while (i < text.size() && text[i] != ',') ++i;
        if (i > begin) fields.emplace_back(text, begin, i - begin);
    }
    return fields;
}

bool IsBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\v' || byte == '\f' || byte == '\r';
}

// The leading decimal integer of a field (blanks and a sign before it), 0
// without a digit; a number beyond 32 bits stops at the nearest bound.
int32_t LeadingInteger(const std::string& field) {
    size_t i = 0;
    while (i < field.size() && IsBlank(field[i])) ++i;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    int64_t value = 0;
    constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
        value = value * 10 + (field[i] - '0');
        if (value > kLimit) value = kLimit;
    }
    if (negative) return static_cast<int32_t>(-value);
    return static_cast<int32_t>(value > INT32_MAX ? INT32_MAX : value);
}

LineKind ParseMasterLine(const MasterLine& line, MasterRecord* record) {
    if (!line.text.empty() && line.text[0] == '/') return LineKind::Comment;
    if (line.has_zero) return LineKind::Refused;

    std::vector<std::string> fields = SplitFields(Unquoted(line.text));
    // A cut line keeps its record only when its seventh field ended before
    // the cut.
    size_t needed = line.cut ? kFieldCount + 1 : kFieldCount;
    if (fields.size() < needed) return LineKind::Refused;
    if (fields[0].size() >= sizeof record->code || fields[1].size() >= sizeof record->name)
        return LineKind::Refused;
    // Code and name are shown and stored as cp932 text.
    if (!IsCp932Text(fields[0].data(), fields[0].size()) || !IsCp932Text(fields[1].data(), fields[1].size()))
        return LineKind::Refused;

    *record = MasterRecord{};
    std::memcpy(record->code, fields[0].data(), fields[0].size());
    std::memcpy(record->name, fields[1].data(), fields[1].size());
    record->price = LeadingInteger(fields[2]);
    record->line = LeadingInteger(fields[3]);
    record->color = LeadingInteger(fields[4]);
    record->item = LeadingInteger(fields[5]);
    record->size = LeadingInteger(fields[6]);
    return LineKind::Record;
}

std::string RefusedLinesText(const std::vector<size_t>& numbers) {
    std::string text = kRefusedLinesMessage;
    for (size_t i = 0; i < numbers.size() && i < kListedLines; ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(numbers[i]);
    }
    if (numbers.size() > kListedLines) {
        text += kMoreRefusedBefore + std::to_string(numbers.size() - kListedLines) + kMoreRefusedAfter;
    }
    return text;
}

}  // namespace

int Hollvik::ReadMasterCsv() {
    std::string path;
    ApiFile file = BuildMasterPath(&path) ? SysFileOpen(path.c_str(), "r") : nullptr;
    if (file == nullptr) {
        ShowWarning(kCannotOpenMessage);
        return kWarned;
    }

    // Bookings name their master row by position: none outlives the rows.
    m_takeoff.clear();
    m_master.clear();
    std::vector<size_t> refused;
    MasterLine line;
    for (size_t number = 1; ReadMasterLine(file, &line); ++number) {
        MasterRecord record;
        switch (ParseMasterLine(line, &record)) {
            case LineKind::Record:
                m_master.push_back(record);
                break;
            case LineKind::Comment:
                break;
            case LineKind::Refused:
                refused.push_back(number);
                break;
        }
    }
    SysFileClose(file);

    if (!refused.empty()) ShowWarning(RefusedLinesText(refused).c_str());
    return 0;
}

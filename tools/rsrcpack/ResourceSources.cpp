/*
 * Turns the text of resource sources into records whose payloads are ready for the blob. String,
 * dialog and module id sources take one path: the text is split into numbered statements of
 * tokens, helpers check each token's form and range, and the reader assembles the payload, passing
 * texts through the cp932 encoder. Icons differ: the id comes from the file name, and the text is
 * checked but kept as it is. The first fault throws a PackError, so a caller never gets a partial
 * result.
 */
#include "ResourceSources.h"

#include "HostResources.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// Resource ids and item numbers travel as 16-bit numbers.
constexpr long kMaxId = 32767;
// Keeps width x height at 4096 or less, so the product cannot overflow.
constexpr int kMaxIconSide = 64;

// The quoted flag keeps a text apart from a keyword of the same spelling. Only a quoted token can
// be empty.
struct Token {
    std::string text;
    bool quoted = false;
};

// SplitStatements drops blank lines, so each statement it returns has at least one token and the
// readers may call front() unchecked.
struct SourceLine {
    int number = 0;
    std::vector<Token> tokens;
};

// A line of 0 or less means the fault concerns the file as a whole, and the message then carries
// no line number. Being noreturn, it lets callers go on without an else or a dummy return.
[[noreturn]] void Fail(const std::string& path, int line, const std::string& what) {
    if (line <= 0) throw PackError(path + ": " + what);
    throw PackError(path + ":" + std::to_string(line) + ": " + what);
}

// Cuts one line into words and quoted texts. For example, item 3 label "a \"b\"" gives four
// tokens, the last being a "b" with quoted set. A word runs to the next blank, a text to its
// closing quote.
std::vector<Token> Tokenize(const std::string& path, int number, const std::string& line) {
    std::vector<Token> tokens;
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char q = line[i++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q == '\\') {
                    if (i >= line.size() || (line[i] != '"' && line[i] != '\\'))
                        Fail(path, number, "unknown escape in a text");
                    // The escaped character is taken here, after the closing-quote test, so \"
                    // does not end the text.
                    q = line[i++];
                }
                // Tab, newline and zero separate the parts of the payloads, so one inside a text
                // would shift what follows. The cast matters where char is signed: UTF-8 bytes
                // from 0x80 up would otherwise count as negative and be refused.
                if (static_cast<unsigned char>(q) < 0x20) Fail(path, number, "control character in a text");
                token.text += q;
            }
            if (!closed) Fail(path, number, "text without its closing quote");
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                if (line[i] == '"') Fail(path, number, "quote inside a word");
                token.text += line[i++];
            }
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::vector<SourceLine> SplitStatements(const std::string& path, const std::string& text) {
    std::vector<SourceLine> lines;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Counts skipped lines too, so the numbers in messages match the file.
        ++number;
        size_t first = line.find_first_not_of(" \t\r");
        // A '#' starts a comment only as the first non-blank character; further along it belongs
        // to a token.
        if (first == std::string::npos || line[first] == '#') continue;
        lines.push_back({number, Tokenize(path, number, line)});
    }
    return lines;
}

// Accepts only an unquoted token that is a number to its last character, with min and max
// themselves allowed.
long ParseNumber(const std::string& path, int line, const Token& token, long min, long max,
                 const char* what) {
    if (token.quoted || token.text.empty()) Fail(path, line, std::string("expected a number for ") + what);
    // strtol reports overflow through errno but does not clear it on success, so an old value
    // would look like a fault.
    errno = 0;
    char* end = nullptr;
    // Base 0 reads the prefix as C does: 0x10 is 16 and 010 is 8.
    long value = std::strtol(token.text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0') Fail(path, line, std::string("not a number for ") + what + ": " + token.text);
    if (value < min || value > max)
        Fail(path, line, std::string(what) + " " + token.text + " is out of " + std::to_string(min) + " to " +
                             std::to_string(max));
    return value;
}

// The result refers into the given line and is valid only as long as that line lives.
const std::string& ExpectText(const std::string& path, const SourceLine& line, size_t at, const char* what) {
    if (at >= line.tokens.size() || !line.tokens[at].quoted)
        Fail(path, line.number, std::string("expected a quoted text for ") + what);
    return line.tokens[at].text;
}

const Token& ExpectToken(const std::string& path, const SourceLine& line, size_t at, const char* what) {
    if (at >= line.tokens.size()) Fail(path, line.number, std::string("missing ") + what);
    return line.tokens[at];
}

bool IsWord(const Token& token, const char* word) { return !token.quoted && token.text == word; }

// Adds file and line to the encoder's message. The byte position in it counts within the text
// after its escapes are resolved, not within the source line.
std::string Encode(const std::string& path, int line, Cp932Encoder& encoder, const std::string& utf8) {
    try {
        return encoder.Encode(utf8);
    } catch (const std::runtime_error& e) {
        Fail(path, line, e.what());
    }
}

// Writes the low byte first whatever the machine's own byte order: 0x01020304 becomes 04 03 02 01.
void AppendU32(std::string& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// --- dialogs

const std::set<std::string> kItemKinds = {"button", "popup", "intedit", "radio", "label", "group"};

// The defaults are also what is written for an item without the option: range 0 to 0, enabled,
// group 0.
struct DialogItem {
    long number = 0;
    std::string kind;
    std::string text;
    long min = 0, max = 0;
    bool disabled = false;
    long group = 0;
};

// Tokens 1 to 3 are number, kind and text in fixed places; options follow from token 4 in any
// order.
DialogItem ReadDialogItem(const std::string& path, const SourceLine& line, Cp932Encoder& encoder) {
    DialogItem item;
    item.number = ParseNumber(path, line.number, ExpectToken(path, line, 1, "item number"), 1, kMaxId, "item number");
    const Token& kind = ExpectToken(path, line, 2, "item kind");
    if (kind.quoted || kItemKinds.count(kind.text) == 0) Fail(path, line.number, "unknown item kind " + kind.text);
    item.kind = kind.text;
    item.text = Encode(path, line.number, encoder, ExpectText(path, line, 3, "the item text"));
    bool has_range = false;
    for (size_t at = 4; at < line.tokens.size(); ++at) {
        const Token& option = line.tokens[at];
        if (IsWord(option, "range")) {
            item.min = ParseNumber(path, line.number, ExpectToken(path, line, at + 1, "range minimum"), INT32_MIN,
                                   INT32_MAX, "range minimum");
            item.max = ParseNumber(path, line.number, ExpectToken(path, line, at + 2, "range maximum"), INT32_MIN,
                                   INT32_MAX, "range maximum");
            if (item.min > item.max) Fail(path, line.number, "range minimum above its maximum");
            has_range = true;
            // Steps over the two values just read; the loop's own ++at then leaves the second one.
            at += 2;
        } else if (IsWord(option, "disabled")) {
            item.disabled = true;
        } else if (IsWord(option, "group")) {
            item.group = ParseNumber(path, line.number, ExpectToken(path, line, at + 1, "radio group"), 1, kMaxId,
                                     "radio group");
            ++at;
        } else {
            Fail(path, line.number, "unknown item option " + option.text);
        }
    }
    // Comparing the two conditions catches both faults at once: a range on another kind, and an
    // integer edit without one.
    if (has_range != (item.kind == "intedit")) Fail(path, line.number, "a range belongs to integer edits, and each has one");
    // A given group is at least 1, so 0 here can only mean that the option was absent.
    if ((item.group != 0) != (item.kind == "radio")) Fail(path, line.number, "a radio group belongs to radio items, and each has one");
    return item;
}

// Tabs part the fields and a newline ends the line. No text can hold either, since Tokenize
// refuses control characters and cp932 trail bytes start at 0x40.
void AppendDialogLine(std::string& payload, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) payload += '\t';
        payload += fields[i];
    }
    payload += '\n';
}

}  // namespace

std::string ReadSourceFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PackError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A strings statement opens a record, and the texts after it go to the latest one. For example,
// strings 5 followed by "A" and "B" gives record 5 the payload A, zero, B, zero. The id set lives
// for one call, so it finds doubles within one source only.
std::vector<ResourceRecord> ReadStringSource(const std::string& path, const std::string& text,
                                             Cp932Encoder& encoder) {
    std::vector<ResourceRecord> records;
    std::set<long> ids;
    for (const SourceLine& line : SplitStatements(path, text)) {
        const Token& first = line.tokens.front();
        if (IsWord(first, "strings")) {
            if (line.tokens.size() != 2) Fail(path, line.number, "expected: strings <id>");
            long id = ParseNumber(path, line.number, line.tokens[1], 1, kMaxId, "resource id");
            if (!ids.insert(id).second) Fail(path, line.number, "string resource " + line.tokens[1].text + " twice");
            records.push_back({API_RES_STRINGS, static_cast<int32_t>(id), {}});
            continue;
        }
        if (!first.quoted || line.tokens.size() != 1) Fail(path, line.number, "expected one quoted text a line");
        if (records.empty()) Fail(path, line.number, "text before the first strings statement");
        records.back().payload += Encode(path, line.number, encoder, first.text);
        // Every text gets its terminator, so an empty text still takes its place and later texts
        // keep their positions.
        records.back().payload += '\0';
    }
    return records;
}

// Reads exactly one dialog: the head statement comes first, and anything after it must be an item,
// so a second dialog statement is a fault. The payload is one DIALOG line followed by the ITEM
// lines in source order.
std::vector<ResourceRecord> ReadDialogSource(const std::string& path, const std::string& text,
                                             Cp932Encoder& encoder) {
    std::vector<SourceLine> lines = SplitStatements(path, text);
    if (lines.empty() || !IsWord(lines.front().tokens.front(), "dialog"))
        Fail(path, lines.empty() ? 1 : lines.front().number, "a dialog source starts with its dialog statement");
    const SourceLine& head = lines.front();
    if (head.tokens.size() != 5) Fail(path, head.number, "expected: dialog <id> \"<title>\" <width> <height>");
    long id = ParseNumber(path, head.number, head.tokens[1], 1, kMaxId, "dialog id");
    std::string title = Encode(path, head.number, encoder, ExpectText(path, head, 2, "the title"));
    long width = ParseNumber(path, head.number, head.tokens[3], 1, 4096, "width");
    long height = ParseNumber(path, head.number, head.tokens[4], 1, 4096, "height");

    std::string payload;
    AppendDialogLine(payload, {"DIALOG", title, std::to_string(width), std::to_string(height)});
    std::set<long> numbers;
    // Indexed by item number; slot 0 stays unused because numbers start at 1. An absent item
    // leaves its slot empty, which fails the button check below.
    std::string kind_of[3];
    for (size_t i = 1; i < lines.size(); ++i) {
        const SourceLine& line = lines[i];
        if (!IsWord(line.tokens.front(), "item")) Fail(path, line.number, "expected an item statement");
        DialogItem item = ReadDialogItem(path, line, encoder);
        if (!numbers.insert(item.number).second)
            Fail(path, line.number, "item " + std::to_string(item.number) + " twice");
        if (item.number <= 2) kind_of[item.number] = item.kind;
        // Each item line has the same eight fields whatever the kind, so a reader can go by
        // position.
        AppendDialogLine(payload, {"ITEM", std::to_string(item.number), item.kind, item.text,
                                   std::to_string(item.min), std::to_string(item.max),
                                   item.disabled ? "disabled" : "0", std::to_string(item.group)});
    }
    // Every dialog closes through its OK button 1 and its cancel button 2.
    if (kind_of[1] != "button" || kind_of[2] != "button")
        Fail(path, head.number, "items 1 and 2 must be the OK and cancel buttons");
    return {{API_RES_DIALOG, static_cast<int32_t>(id), payload}};
}

// Each statement yields one record of eight bytes: the developer number, then the local one.
std::vector<ResourceRecord> ReadModuleIdSource(const std::string& path, const std::string& text) {
    std::vector<ResourceRecord> records;
    for (const SourceLine& line : SplitStatements(path, text)) {
        // The size test comes first because the tests after it index tokens 2 and 4.
        if (line.tokens.size() != 6 || !IsWord(line.tokens[0], "moduleid") || !IsWord(line.tokens[2], "developer") ||
            !IsWord(line.tokens[4], "local"))
            Fail(path, line.number, "expected: moduleid <id> developer <number> local <number>");
        long id = ParseNumber(path, line.number, line.tokens[1], 1, kMaxId, "resource id");
        long developer = ParseNumber(path, line.number, line.tokens[3], 0, UINT32_MAX, "developer id");
        long local = ParseNumber(path, line.number, line.tokens[5], 0, UINT32_MAX, "local id");
        ResourceRecord record{API_RES_MODULE_ID, static_cast<int32_t>(id), {}};
        AppendU32(record.payload, static_cast<uint32_t>(developer));
        AppendU32(record.payload, static_cast<uint32_t>(local));
        records.push_back(record);
    }
    return records;
}

// The file name gives the id: icons/120.pbm becomes icon 120. The pixels are counted only as a
// check; the payload is the file's text unchanged, comments included.
ResourceRecord ReadIconSource(const std::string& path, const std::string& text) {
    size_t slash = path.find_last_of('/');
    std::string stem = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // Five characters are the least that leave a name before .pbm, and the test also keeps size()
    // - 4 from wrapping below zero.
    if (stem.size() < 5 || stem.compare(stem.size() - 4, 4, ".pbm") != 0)
        throw PackError(path + ": an icon file is named <id>.pbm");
    stem.resize(stem.size() - 4);
    long id = ParseNumber(path, 0, Token{stem, false}, 1, kMaxId, "icon id");

    // P1: magic, width, height, then width x height bits of 0 and 1;
    // '#' comments run to the line end.
    std::istringstream in(text);
    std::string word;
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        size_t hash = line.find('#');
        if (hash != std::string::npos) line.resize(hash);
        std::istringstream fields(line);
        while (fields >> word) words.push_back(word);
    }
    if (words.size() < 3 || words[0] != "P1") throw PackError(path + ": not a plain PBM (P1) image");
    long width = ParseNumber(path, 0, Token{words[1], false}, 1, kMaxIconSide, "icon width");
    long height = ParseNumber(path, 0, Token{words[2], false}, 1, kMaxIconSide, "icon height");
    size_t bits = 0;
    for (size_t i = 3; i < words.size(); ++i) {
        // Pixels may stand apart or run together: 0110 counts as four, just like 0 1 1 0.
        for (char c : words[i]) {
            if (c != '0' && c != '1') throw PackError(path + ": a PBM pixel is 0 or 1");
            ++bits;
        }
    }
    if (bits != static_cast<size_t>(width * height))
        throw PackError(path + ": " + std::to_string(bits) + " pixels for a " + std::to_string(width) + " x " +
                        std::to_string(height) + " image");
    return {API_RES_ICON, static_cast<int32_t>(id), text};
}

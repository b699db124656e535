#include "JsonLayout.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "JsonNumber.h"

namespace planhost {

namespace {

// Keys and most texts are plain printable ASCII, which JSON writes as it
// stands between quotes.
bool IsPlain(std::string_view utf8) {
    for (unsigned char c : utf8)
        if (c < 0x20 || c >= 0x7F || c == '"' || c == '\\') return false;
    return true;
}

}  // namespace

void JsonLayoutWriter::BreakLine(bool after_item) {
    // The comma, the line break and the blanks of most lines in one piece.
    static const char kBreak[] = ",\n                                                                ";
    constexpr size_t kMostBlanks = sizeof kBreak - 3;
    const char* from = after_item ? kBreak : kBreak + 1;
    size_t blanks = m_levels.size() * 2;
    size_t piece = std::min(blanks, kMostBlanks);
    Raw(from, size_t(kBreak + 2 - from) + piece);
    for (blanks -= piece; blanks > 0; blanks -= piece) {
        piece = std::min(blanks, kMostBlanks);
        Raw(kBreak + 2, piece);
    }
}

// Separators and line breaks before an item of the innermost open level.
void JsonLayoutWriter::BeforeValue() {
    if (m_levels.empty()) return;
    const Level level = m_levels.back();
    size_t& items = m_items.back();
    if (level == Level::Object) return;  // Key() wrote what goes before it
    if (level == Level::ObjectList) {
        BreakLine(items > 0);
    } else if (items > 0) {
        if (level == Level::FlatList) {
            Raw(", ", 2);
        } else {
            Raw(',');
        }
    }
    ++items;
}

void JsonLayoutWriter::Open(Level level, char bracket) {
    BeforeValue();
    Raw(bracket);
    m_levels.push_back(level);
    m_items.push_back(0);
}

bool JsonLayoutWriter::Close() {
    const bool empty = m_items.back() == 0;
    m_levels.pop_back();
    m_items.pop_back();
    return empty;
}

void JsonLayoutWriter::OpenObject() { Open(Level::Object, '{'); }

void JsonLayoutWriter::CloseObject() {
    if (!Close()) BreakLine(false);
    Raw('}');
}

void JsonLayoutWriter::Key(std::string_view key) {
    size_t& items = m_items.back();
    BreakLine(items > 0);
    ++items;
    Text(key);
    Raw(": ", 2);
}

void JsonLayoutWriter::OpenObjectList() { Open(Level::ObjectList, '['); }

void JsonLayoutWriter::CloseObjectList() {
    if (!Close()) BreakLine(false);
    Raw(']');
}

void JsonLayoutWriter::OpenFlatList() { Open(Level::FlatList, '['); }

void JsonLayoutWriter::CloseFlatList() {
    Close();
    Raw(']');
}

void JsonLayoutWriter::OpenInner() { Open(Level::Inner, '['); }

void JsonLayoutWriter::CloseInner() { CloseFlatList(); }

std::string JsonLayoutWriter::Quoted(std::string_view utf8) {
    if (!IsPlain(utf8)) return nlohmann::json(std::string(utf8)).dump();
    std::string quoted;
    quoted.reserve(utf8.size() + 2);
    quoted.push_back('"');
    quoted.append(utf8);
    quoted.push_back('"');
    return quoted;
}

void JsonLayoutWriter::QuotedText(std::string_view quoted) {
    if (!m_levels.empty() && m_levels.back() != Level::Object) BeforeValue();
    Raw(quoted.data(), quoted.size());
}

void JsonLayoutWriter::Text(std::string_view utf8) {
    if (!IsPlain(utf8)) {
        QuotedText(Quoted(utf8));
        return;
    }
    if (!m_levels.empty() && m_levels.back() != Level::Object) BeforeValue();
    Raw('"');
    Raw(utf8.data(), utf8.size());
    Raw('"');
}

void JsonLayoutWriter::Number(double value) {
    BeforeValue();
    const std::string_view form = m_numbers.Form(value);
    Raw(form.data(), form.size());
}

void JsonLayoutWriter::Integer(int64_t value) {
    BeforeValue();
    char buffer[24];
    Raw(buffer, size_t(std::to_chars(buffer, buffer + sizeof buffer, value).ptr - buffer));
}

}  // namespace planhost

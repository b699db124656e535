#include "JsonLayout.h"

#include <nlohmann/json.hpp>

#include "JsonNumber.h"

namespace planhost {

void JsonLayoutWriter::NewLine() {
    m_out->push_back('\n');
    m_out->append(m_levels.size() * 2, ' ');
}

// Separators and line breaks before an item of the innermost open level.
void JsonLayoutWriter::BeforeValue() {
    if (m_levels.empty()) return;
    const Level level = m_levels.back();
    size_t& items = m_items.back();
    if (level == Level::Object) return;  // Key() wrote what goes before it
    if (level == Level::ObjectList) {
        m_out->append(items == 0 ? "\n" : ",\n");
        m_out->append(m_levels.size() * 2, ' ');
    } else if (items > 0) {
        m_out->append(level == Level::FlatList ? ", " : ",");
    }
    ++items;
}

void JsonLayoutWriter::Open(Level level, char bracket) {
    BeforeValue();
    m_out->push_back(bracket);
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
    if (!Close()) NewLine();
    m_out->push_back('}');
}

void JsonLayoutWriter::Key(const char* key) {
    size_t& items = m_items.back();
    m_out->append(items == 0 ? "\n" : ",\n");
    ++items;
    m_out->append(m_levels.size() * 2, ' ');
    Text(key);
    m_out->append(": ");
}

void JsonLayoutWriter::OpenObjectList() { Open(Level::ObjectList, '['); }

void JsonLayoutWriter::CloseObjectList() {
    if (!Close()) NewLine();
    m_out->push_back(']');
}

void JsonLayoutWriter::OpenFlatList() { Open(Level::FlatList, '['); }

void JsonLayoutWriter::CloseFlatList() {
    Close();
    m_out->push_back(']');
}

void JsonLayoutWriter::OpenInner() { Open(Level::Inner, '['); }

void JsonLayoutWriter::CloseInner() { CloseFlatList(); }

void JsonLayoutWriter::Text(const std::string& utf8) {
    if (!m_levels.empty() && m_levels.back() != Level::Object) BeforeValue();
    // Keys and most texts are plain printable ASCII, which JSON writes as it
    // stands; anything else is escaped by nlohmann::json itself.
    bool plain = true;
    for (unsigned char c : utf8) plain = plain && c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    if (!plain) {
        m_out->append(nlohmann::json(utf8).dump());
        return;
    }
    m_out->push_back('"');
    m_out->append(utf8);
    m_out->push_back('"');
}

void JsonLayoutWriter::Number(double value) {
    BeforeValue();
    char buffer[kJsonNumberRoom];
    Raw(buffer, size_t(WriteJsonNumber(buffer, value) - buffer));
}

void JsonLayoutWriter::Integer(int64_t value) {
    BeforeValue();
    m_out->append(std::to_string(value));
}

}  // namespace planhost

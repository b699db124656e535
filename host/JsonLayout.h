// The plan file's JSON layout, written as it goes (no document is built
// first): objects one key a line, indented by two blanks a level; lists of
// scalars and lists of such lists on one line ("[1.0, 2.0]", "[[0.0,0.0],
// [3.0,0.0]]"); lists that hold objects one item a line. Scalars are written
// as nlohmann::json writes them, so a file reads back to the same values.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "JsonNumber.h"
#include "JsonOutput.h"

namespace planhost {

class JsonLayoutWriter {
public:
    explicit JsonLayoutWriter(JsonOutput* out) : m_out(out) {}

    // An object, as a value or as an item of a list of objects.
    void OpenObject();
    void CloseObject();
    // The key of the next value of the open object.
    void Key(std::string_view key);
    // A list whose items are objects, one a line; empty it is "[]".
    void OpenObjectList();
    void CloseObjectList();
    // A list of lists of scalars, each inner list compact, on one line.
    void OpenFlatList();
    void CloseFlatList();
    // The next inner list of an open flat list, then its scalars.
    void OpenInner();
    void CloseInner();

    // A scalar: the value of a key, an item of a flat list or of an inner list.
    void Text(std::string_view utf8);
    // A text already in its JSON form, as Quoted() made it: a text written
    // many times (a part's name) is escaped once.
    void QuotedText(std::string_view quoted);
    static std::string Quoted(std::string_view utf8);
    void Number(double value);
    void Integer(int64_t value);
    template <typename T>
    void Scalar(T value) {
        if constexpr (std::is_floating_point_v<T>) {
            Number(double(value));
        } else {
            Integer(int64_t(value));
        }
    }
    // A key and its scalar value.
    template <typename T>
    void Field(const char* key, T value) {
        Key(key);
        Scalar(value);
    }
    // A flat list of scalars as one value: "[4, 1, 0]".
    template <typename T>
    void ScalarList(const std::vector<T>& values) {
        OpenFlatList();
        for (const T& v : values) Scalar(v);
        CloseFlatList();
    }

private:
    enum class Level { Object, ObjectList, FlatList, Inner };
    void BeforeValue();
    void Open(Level level, char bracket);
    // Closes the innermost level; true when it held nothing.
    bool Close();
    // Ends the line, after a comma when an item came before, and indents the
    // next one to the innermost open level.
    void BreakLine(bool after_item);
    void Raw(const char* text, size_t size) { m_out->Append(text, size); }
    void Raw(char c) { m_out->Append(c); }

    JsonOutput* m_out;
    // Per open level: its kind and how many items it holds so far.
    std::vector<Level> m_levels;
    std::vector<size_t> m_items;
    RecentJsonNumbers m_numbers;
};

}  // namespace planhost

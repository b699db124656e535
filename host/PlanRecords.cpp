/*
 * Copies, compares and trims element memos and parameters, and maps element and parameter types to
 * their names and back. A parameter's text and cells sit in one optional block: reads without it
 * fall back to shared empty values, writes create it, and TrimCells or SetText release it once
 * nothing is left. The element type table also fixes the listing order, from which the position
 * table is built, so a type's position and its place in KnownElementTypes agree.
 */
#include "PlanRecords.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace planhost {

namespace {

// Cell by cell, as the whole arrays compare (so -0.0 equals +0.0).
bool SameCells(const ParamValue& a, const ParamValue& b) {
    // The two arrays may be stored at different lengths, so the longer one sets the range and a
    // missing cell reads as 0.0: {5.0} equals {5.0, 0.0}.
    const size_t n = std::max(a.Numbers().size(), b.Numbers().size());
    for (size_t i = 0; i < n; ++i)
        if (!(a.Cell(i) == b.Cell(i))) return false;
    const size_t texts = std::max(a.Texts().size(), b.Texts().size());
    for (size_t i = 0; i < texts; ++i)
        if (a.TextCell(i) != b.TextCell(i)) return false;
    return true;
}

const std::string kNoText;
const ParamCells kNoCells;

}  // namespace

// The copy gets a block of its own, so editing one parameter never changes the other.
ParamValue& ParamValue::operator=(const ParamValue& other) {
    if (this == &other) return *this;
    name = other.name;
    type = other.type;
    dim1 = other.dim1;
    dim2 = other.dim2;
    value = other.value;
    m_cells = other.m_cells ? std::make_unique<ParamCells>(*other.m_cells) : nullptr;
    return *this;
}

const ParamCells& ParamValue::Cells() const { return m_cells ? *m_cells : kNoCells; }

// The block made here stays even if nothing is written into it. SetText cleans up after itself,
// but edits through EditNumbers or EditTexts need a TrimCells afterwards.
ParamCells& ParamValue::EditCells() {
    if (!m_cells) m_cells = std::make_unique<ParamCells>();
    return *m_cells;
}

// Clearing the text frees the block only when it holds no array cells either.
void ParamValue::SetText(std::string text) {
    if (text.empty() && !m_cells) return;
    EditCells().text = std::move(text);
    if (m_cells->empty()) m_cells.reset();
}

bool ParamValue::operator==(const ParamValue& other) const {
    return name == other.name && type == other.type && dim1 == other.dim1 && dim2 == other.dim2 &&
           value == other.value && Text() == other.Text() && SameCells(*this, other);
}

const std::string& ParamValue::TextCell(size_t i) const { return i < Texts().size() ? Texts()[i] : kNoText; }

void ParamValue::TrimCells() {
    if (!m_cells) return;
    std::vector<double>& numbers = m_cells->numbers;
    std::vector<std::string>& texts = m_cells->texts;
    // A trailing -0.0 is kept, because a dropped cell reads back as +0.0 and the sign would be
    // lost: {1.0, -0.0, 0.0} shrinks to two cells, not one.
    size_t used = numbers.size();
    while (used > 0 && numbers[used - 1] == 0.0 && !std::signbit(numbers[used - 1])) --used;
    numbers.resize(used);
    numbers.shrink_to_fit();
    used = texts.size();
    while (used > 0 && texts[used - 1].empty()) --used;
    texts.resize(used);
    texts.shrink_to_fit();
    if (m_cells->empty()) m_cells.reset();
}

// The first match wins, and names compare byte by byte with case. The pointer goes into the
// caller's vector, so it is good only until that vector changes.
const ParamValue* FindParam(const std::vector<ParamValue>& params, const std::string& name) {
    for (const ParamValue& param : params)
        if (param.name == name) return &param;
    return nullptr;
}

namespace {

struct TypeName {
    int16_t type;
    const char* name;
};

constexpr TypeName kElementTypeNames[] = {
    {API_ELEM_POLYLINE, "polyline"}, {API_ELEM_HATCH, "hatch"},         {API_ELEM_OBJECT, "object"},
    {API_ELEM_LINE, "line"},         {API_ELEM_DIMENSION, "dimension"}, {API_ELEM_TEXT, "text"},
};

struct ParamTypeNameEntry {
    int32_t type;
    const char* name;
};

const ParamTypeNameEntry kParamTypeNames[] = {
    {API_PARAM_REAL, "real"},     {API_PARAM_INTEGER, "integer"}, {API_PARAM_BOOLEAN, "boolean"},
    {API_PARAM_LENGTH, "length"}, {API_PARAM_ANGLE, "angle"},     {API_PARAM_TEXT, "text"},
};

}  // namespace

const std::vector<int16_t>& KnownElementTypes() {
    static const std::vector<int16_t> types = [] {
        std::vector<int16_t> list;
        for (const TypeName& entry : kElementTypeNames) list.push_back(entry.type);
        return list;
    }();
    return types;
}

// One shared memo serves every element without its own. It is handed out as const only; the
// writing operators make a separate memo first.
const ElementMemoData& ElementMemo::Empty() {
    static const ElementMemoData empty;
    return empty;
}

bool IsKnownElementType(int16_t type) { return ElementTypePosition(type) >= 0; }

namespace {

// Every call of the add-on names a type: a table made when the host is
// built, not a search.
constexpr std::array<int8_t, 256> kTypePositions = [] {
    std::array<int8_t, 256> table{};
    // Zero is a real position, that of the first table row, so unused entries must be -1.
    for (int8_t& position : table) position = -1;
    int8_t position = 0;
    for (const TypeName& entry : kElementTypeNames) table[size_t(uint8_t(entry.type))] = position++;
    return table;
}();

}  // namespace

// The range check comes before the lookup, so negative types and those from 256 up give -1 instead
// of reading outside the table. API_ELEM_HATCH, the second row, gives 1.
int ElementTypePosition(int16_t type) { return type >= 0 && type < 256 ? kTypePositions[size_t(type)] : -1; }

const char* ElementTypeName(int16_t type) {
    for (const TypeName& entry : kElementTypeNames)
        if (entry.type == type) return entry.name;
    return nullptr;
}

int16_t ElementTypeByName(const std::string& name) {
    for (const TypeName& entry : kElementTypeNames)
        if (name == entry.name) return entry.type;
    return API_ELEM_NONE;
}

const char* ParamTypeName(int32_t type) {
    for (const ParamTypeNameEntry& entry : kParamTypeNames)
        if (entry.type == type) return entry.name;
    return nullptr;
}

int32_t ParamTypeByName(const std::string& name) {
    for (const ParamTypeNameEntry& entry : kParamTypeNames)
        if (name == entry.name) return entry.type;
    return 0;
}

}  // namespace planhost

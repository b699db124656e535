// The host's own copies of what the add-on hands over: an element is its
// record plus its memo held in standard containers, never in the add-on's
// handles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HostApi.h"

namespace planhost {

// What a parameter holds beside its number: a single text, or the cells of
// an array. Most parameters of a plan hold neither.
struct ParamCells {
    std::string text;                // single text
    // A numeric array of dim1 * dim2 cells row by row, kept short: its cells
    // up to the last one that is not +0.0, every later cell being +0.0. A
    // board's outline array has 2000 rows of which it writes a handful.
    std::vector<double> numbers;
    // A text array of dim1 * dim2 cells, kept short the same way: its cells
    // up to the last one that is not empty.
    std::vector<std::string> texts;

    bool empty() const { return text.empty() && numbers.empty() && texts.empty(); }
};

// A library-part parameter. Texts are cp932.
struct ParamValue {
    std::string name;
    int32_t type = API_PARAM_REAL;
    int32_t dim1 = 0;
    int32_t dim2 = 0;
    double value = 0.0;  // single number

    ParamValue() = default;
    ParamValue(const ParamValue& other) { *this = other; }
    ParamValue(ParamValue&&) noexcept = default;
    ParamValue& operator=(const ParamValue& other);
    ParamValue& operator=(ParamValue&&) noexcept = default;

    // The text and the cells, held out of line (a parameter without them
    // reads them empty).
    const std::string& Text() const { return Cells().text; }
    const std::vector<double>& Numbers() const { return Cells().numbers; }
    const std::vector<std::string>& Texts() const { return Cells().texts; }
    void SetText(std::string text);
    // Writing makes the cells if there are none; TrimCells lets empty ones go.
    std::vector<double>& EditNumbers() { return EditCells().numbers; }
    std::vector<std::string>& EditTexts() { return EditCells().texts; }

    bool IsArray() const { return dim1 != 0 || dim2 != 0; }
    bool IsText() const { return type == API_PARAM_TEXT; }
    size_t CellCount() const { return size_t(dim1) * size_t(dim2); }
    // Cell i of a numeric array (row * dim2 + column).
    double Cell(size_t i) const { return i < Numbers().size() ? Numbers()[i] : 0.0; }
    // Cell i of a text array.
    const std::string& TextCell(size_t i) const;
    // Drops the trailing +0.0 or empty cells: the form every stored array
    // is kept in.
    void TrimCells();
    bool operator==(const ParamValue& other) const;
    bool operator!=(const ParamValue& other) const { return !(*this == other); }

private:
    const ParamCells& Cells() const;
    ParamCells& EditCells();
    std::unique_ptr<ParamCells> m_cells;
};

const ParamValue* FindParam(const std::vector<ParamValue>& params, const std::string& name);

struct ElementMemoData {
    std::vector<ApiCoord> coords;  // entry 0 unused; empty when none
    std::vector<ApiArc> arcs;
    std::vector<int32_t> contours;  // entry 0 = 0, entry k = last point of contour k
    std::vector<ParamValue> params;
    std::vector<ApiDimPoint> dim_points;
    bool has_text = false;
    std::string text;  // cp932
    std::vector<uint8_t> text_extra;

    bool empty() const {
        return coords.empty() && arcs.empty() && contours.empty() && params.empty() && dim_points.empty() &&
               !has_text && text.empty() && text_extra.empty();
    }
};

// An element's memo, held out of line: most elements of a plan (its joint
// lines) have none, and a walk over the records reads less. An element
// without one reads as the empty memo.
class ElementMemo {
public:
    ElementMemo() = default;
    ElementMemo(ElementMemoData data) { *this = std::move(data); }
    ElementMemo(const ElementMemo& other) { *this = other; }
    ElementMemo(ElementMemo&&) noexcept = default;
    ElementMemo& operator=(const ElementMemo& other) {
        if (this != &other) m_data = other.m_data ? std::make_unique<ElementMemoData>(*other.m_data) : nullptr;
        return *this;
    }
    ElementMemo& operator=(ElementMemo&&) noexcept = default;
    ElementMemo& operator=(ElementMemoData data) {
        m_data = data.empty() ? nullptr : std::make_unique<ElementMemoData>(std::move(data));
        return *this;
    }

    const ElementMemoData& operator*() const { return m_data ? *m_data : Empty(); }
    const ElementMemoData* operator->() const { return &**this; }
    // Writing makes the memo if there is none yet.
    ElementMemoData& operator*() {
        if (!m_data) m_data = std::make_unique<ElementMemoData>();
        return *m_data;
    }
    ElementMemoData* operator->() { return &**this; }

    // Lets an empty memo go (what is stored keeps none it does not need).
    void DropIfEmpty() {
        if (m_data && m_data->empty()) m_data.reset();
    }

private:
    static const ElementMemoData& Empty();
    std::unique_ptr<ElementMemoData> m_data;
};

struct PlanElement {
    ApiElement record{};
    ElementMemo memo;
    bool deleted = false;
};

// Element types the plan holds, in the order the host lists them.
const std::vector<int16_t>& KnownElementTypes();
bool IsKnownElementType(int16_t type);
// The type's position in KnownElementTypes(); -1 for an unknown type.
int ElementTypePosition(int16_t type);
// "polyline", "hatch", ... ; nullptr for an unknown type.
const char* ElementTypeName(int16_t type);
int16_t ElementTypeByName(const std::string& name);  // API_ELEM_NONE when unknown

const char* ParamTypeName(int32_t type);           // "real", ... ; nullptr when unknown
int32_t ParamTypeByName(const std::string& name);  // 0 when unknown

}  // namespace planhost

#include "Hollvik/ObjectPlacement.h"

#include <algorithm>
#include <cstring>

#include "platform/HostServices.h"
#include "platform/NameMatch.h"

const char* const g_libpart_names[12] = {
    "Hollvikボード",        "Hollvik大引",
    "Hollvikスラブ",        "Hollvik束柱",
    "Hollvik拾出",          "HollvikVQウッドフェンス",
    "HollvikVQD手摺ゲート", "HollvikVQD手摺用柱",
    "Hollvikネイラ手摺",    "Hollvikネイラ手摺90角柱",
    "Hollvikステップ",      "Hollvik点検口",
};

const char* const g_notation_part_name = "躯体表記";

namespace {

constexpr int32_t kObjectPartType = 1;

// Copies src into a field of `size` bytes, cut so that no double-byte
// character is split and the field stays zero-ended.
void CopyTextCut(char* dst, size_t size, const char* src) {
    if (size == 0) return;
    size_t used = 0;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(src);
    while (p[used] != 0) {
        // A lead byte right before the terminator counts as one byte, so the scan does not step
        // over the zero.
        size_t step = IsCp932LeadByte(p[used]) && p[used + 1] != 0 ? 2 : 1;
        // One byte is kept for the zero: with size 4 and "ab段", used is 2 and 2 + 2 exceeds 3, so
        // only "ab" is copied.
        if (used + step > size - 1) break;
        used += step;
    }
    std::memcpy(dst, src, used);
    dst[used] = '\0';
}

// The read is bounded by the field, so a name that fills it without a zero byte is still taken
// correctly.
std::string ParamName(const ApiParam& param) {
    return std::string(param.name, strnlen(param.name, sizeof param.name));
}

const ParamValues::Entry* FindEntry(const ParamValues& values, const std::string& name) {
    // The first match wins, so a second entry of the same name is not written.
    for (const ParamValues::Entry& entry : values.Entries()) {
        if (MatchNoCase(entry.name, name.c_str())) return &entry;
    }
    return nullptr;
}

// Rows of a real array with two columns that can take points; 0 when the
// parameter is no such array. Never more rows than its handle holds.
size_t CoordRows(const ApiParam& param) {
    if (param.type != API_PARAM_REAL || param.dim1 <= 1 || param.dim2 != 2 || param.array == nullptr)
        return 0;
    // A row is two doubles, 16 bytes: a handle of 80 bytes yields 5 rows even if dim1 says 8.
    size_t held = HostHandleSize(param.array) / (2 * sizeof(double));
    return std::min(static_cast<size_t>(param.dim1), held);
}

// The number of points the coords entry writes into the first array that
// takes them; all of them when the part has no such array.
int CoordsWritten(const ApiParam* params, size_t count, const ParamValues& values) {
    for (const ParamValues::Entry& entry : values.Entries()) {
        if (entry.kind != ParamValues::Kind::Coords) continue;
        for (size_t i = 0; i < count; ++i) {
            if (!MatchNoCase(entry.name, ParamName(params[i]).c_str())) continue;
            size_t rows = CoordRows(params[i]);
            // Ten points for an array of six rows give 6, the same limit WriteCoords applies, so
            // the count agrees with the rows filled.
            if (rows > 0) return static_cast<int>(std::min(rows, static_cast<size_t>(entry.count)));
        }
        return entry.count;
    }
    return 0;
}

// Rows beyond the entry's points keep the values they had, and points beyond the last row are left
// out.
void WriteCoords(ApiParam& param, const ParamValues::Entry& entry) {
    size_t rows = std::min(CoordRows(param), static_cast<size_t>(entry.count));
    if (rows == 0) return;
    double* cells = static_cast<double*>(HostHandleData(param.array));
    if (cells == nullptr) return;
    for (size_t i = 0; i < rows; ++i) {
        cells[2 * i] = entry.points[i].x;
        cells[2 * i + 1] = entry.points[i].y;
    }
}

// The texts one after the other, each ended by a zero byte, exactly as many
// as the array has cells: missing ones empty, surplus ones left out.
ApiErr WriteTextArray(ApiParam& param, const ParamValues::Entry& entry) {
    // A parameter that is no text array is passed over without an error, so the placement goes on.
    if (param.type != API_PARAM_TEXT || param.dim1 <= 0 || param.dim2 <= 0) return API_OK;
    size_t cells = static_cast<size_t>(param.dim1) * static_cast<size_t>(param.dim2);
    std::string block;
    for (size_t i = 0; i < cells; ++i) {
        // For four cells and the texts "A" and "BC" the block takes 2 + 3 + 1 + 1 = 7 bytes.
        if (i < entry.texts.size()) block += entry.texts[i];
        block += '\0';
    }
    if (param.array == nullptr) {
        param.array = HostNewHandle(block.size());
        if (param.array == nullptr) return API_ERR_MEMFULL;
    } else {
        ApiErr err = HostResizeHandle(param.array, block.size());
        if (err != API_OK) return err;
    }
    void* data = HostHandleData(param.array);
    // The handle's real size is checked before the copy, so that the copy stays inside it.
    if (data == nullptr || HostHandleSize(param.array) < block.size()) return API_ERR_MEMFULL;
    std::memcpy(data, block.data(), block.size());
    return API_OK;
}

}  // namespace

void ParamValues::Number(const char* name, double value) {
    Entry entry{Kind::Number, name};
    entry.number = value;
    m_entries.push_back(std::move(entry));
}

void ParamValues::Text(const char* name, const char* text) {
    if (text == nullptr) return;
    Entry entry{Kind::Text, name};
    entry.text = text;
    m_entries.push_back(std::move(entry));
}

void ParamValues::TextArray(const char* name, std::vector<std::string> texts) {
    Entry entry{Kind::TextArray, name};
    entry.texts = std::move(texts);
    m_entries.push_back(std::move(entry));
}

// Only the pointer is kept, so the points must live until the values have been written. A null
// pointer or a negative count is stored as 0, because the writing code casts count to size_t,
// where a negative number would turn huge.
void ParamValues::Coords(const char* name, const Coord* points, int count) {
    Entry entry{Kind::Coords, name};
    entry.points = points;
    entry.count = points != nullptr && count > 0 ? count : 0;
    m_entries.push_back(std::move(entry));
}

void ParamValues::CoordCount(const char* name) { m_entries.push_back(Entry{Kind::CoordCount, name}); }

ApiErr SearchPartIndex(const char* part_name, int32_t* index) {
    ApiLibPart part{};
    part.type_id = kObjectPartType;
    CopyTextCut(part.name, sizeof part.name, part_name);
    ApiErr err = HostSearchLibPart(&part, false);
    if (err != API_OK) return err;
    HostFreeHandle(part.location);
    *index = part.index;
    return API_OK;
}

ApiErr WriteParamValues(ApiParam* params, size_t count, const ParamValues& values) {
    // Worked out before the loop, because the count parameter may stand ahead of the array in the
    // list.
    const int coords_written = CoordsWritten(params, count, values);
    for (size_t i = 0; i < count; ++i) {
        ApiParam& param = params[i];
        const ParamValues::Entry* entry = FindEntry(values, ParamName(param));
        if (entry == nullptr) continue;
        switch (entry->kind) {
            case ParamValues::Kind::Number:
                param.value = entry->number;
                break;
            case ParamValues::Kind::Text:
                CopyTextCut(param.text, sizeof param.text, entry->text.c_str());
                break;
            case ParamValues::Kind::TextArray: {
                ApiErr err = WriteTextArray(param, *entry);
                // Parameters written before the failure stay changed; PlaceLibPartObject then
                // disposes of the whole list and creates nothing.
                if (err != API_OK) return err;
                break;
            }
            case ParamValues::Kind::Coords:
                WriteCoords(param, *entry);
                break;
            case ParamValues::Kind::CoordCount:
                param.value = coords_written;
                break;
        }
    }
    return API_OK;
}

int PlaceLibPartObject(const char* part_name, const ObjectFields& fields, const ParamValues& values,
                       int* out_id, int* out_type) {
    int32_t index = 0;
    ApiErr err = SearchPartIndex(part_name, &index);
    if (err != API_OK) return err;

    double part_a = 0.0, part_b = 0.0;
    ApiHandle params = nullptr;
    err = HostGetLibPartParams(index, &part_a, &part_b, &params);
    if (err != API_OK) {
        // Freed directly, since no memo holds the list yet.
        HostFreeHandle(params);
        return err;
    }

    ApiElement element{};
    element.head.type = API_ELEM_OBJECT;
    ApiMemo memo{};
    err = HostGetElementDefaults(&element, &memo);
    if (err == API_OK && memo.params != nullptr) {
        // Defaults that brought a parameter list of their own: ours replaces it.
        HostDisposeMemo(&memo);
        memo = ApiMemo{};
    }
    // From here the memo owns the parameter list, so every way out frees it.
    memo.params = params;
    if (err != API_OK) {
        HostDisposeMemo(&memo);
        return err;
    }

    // The number of parameters is not handed over separately; it follows from the size of the
    // handle.
    size_t count = HostHandleSize(params) / sizeof(ApiParam);
    ApiParam* list = static_cast<ApiParam*>(HostHandleData(params));
    if (list != nullptr) err = WriteParamValues(list, count, values);
    if (err != API_OK) {
        HostDisposeMemo(&memo);
        return err;
    }

    element.head.type = API_ELEM_OBJECT;
    element.head.head_byte = fields.head_byte;
    element.object.libpart_index = index;
    // Without an explicit a or b the object takes the size reported with the part's parameters,
    // not the one from the element defaults.
    element.object.a = fields.a.value_or(part_a);
    element.object.b = fields.b.value_or(part_b);
    element.object.pos = ApiCoord{fields.position.x, fields.position.y};
    if (fields.angle) element.object.angle = *fields.angle;
    if (fields.level) element.object.level = *fields.level;

    err = HostCreateElement(&element, &memo);
    HostDisposeMemo(&memo);
    // Filled in even if the creation failed, while the earlier returns leave both untouched; the
    // returned error tells whether they count.
    if (out_id != nullptr) *out_id = element.head.id;
    if (out_type != nullptr) *out_type = element.head.type;
    return err;
}

#include "MemoCodec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace planhost {

namespace {

bool Finite(double v) { return std::isfinite(v); }
bool Finite(const ApiCoord& c) { return Finite(c.x) && Finite(c.y); }

// A field filled to its last byte has no ending zero; then all size bytes are the text.
std::string BoundedText(const char* data, size_t size) {
    size_t len = strnlen(data, size);
    return std::string(data, len);
}

// Copies the first count items into out. A block longer than needed is accepted and its rest
// ignored; on failure out is left as it was. T must be plain data, as the items are copied
// bytewise.
template <typename T>
bool ReadArray(const HandleStore& handles, ApiHandle handle, size_t count, std::vector<T>* out) {
    if (!handles.IsLive(handle)) return false;
    // Dividing the size avoids an overflow that count * sizeof(T) could have. A partial item does
    // not count: 40 bytes of 16-byte items hold 2.
    if (handles.Size(handle) / sizeof(T) < count) return false;
    out->resize(count);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (count > 0) std::memcpy(out->data(), handles.Data(handle), count * sizeof(T));
    return true;
}

// The text up to its first zero byte, at most limit bytes of it, into a
// field that is zero already.
void CopyCut(const std::string& text, char* field, size_t limit) {
    // Most texts are empty and the names short: a plain walk.
    const size_t most = std::min(text.size(), limit);
    size_t length = 0;
    while (length < most && text[length] != '\0') ++length;
    std::memcpy(field, text.data(), length);
}

template <typename T>
ApiHandle WriteArray(HandleStore& handles, const std::vector<T>& items) {
    return handles.NewFrom(items.data(), items.size() * sizeof(T));
}

// Returns the error it is given, so that a check can store its reason and leave in one statement.
// reason may be null.
ApiErr Refuse(ApiErr error, std::string* reason, const std::string& why) {
    if (reason != nullptr) *reason = why;
    return error;
}

ApiErr ReadOneParam(const HandleStore& handles, const ApiParam& raw, ParamValue* out, std::string* reason) {
    out->name = BoundedText(raw.name, sizeof raw.name);
    out->type = raw.type;
    if (ParamTypeName(raw.type) == nullptr)
        return Refuse(API_ERR_BADPARS, reason, "parameter '" + out->name + "' has an unknown type");
    if (raw.dim1 < 0 || raw.dim2 < 0 || (raw.dim1 == 0) != (raw.dim2 == 0))
        return Refuse(API_ERR_BADPARS, reason, "parameter '" + out->name + "' has bad dimensions");
    out->dim1 = raw.dim1;
    out->dim2 = raw.dim2;
    if (!out->IsArray()) {
        if (out->IsText()) {
            out->SetText(BoundedText(raw.text, sizeof raw.text));
        } else {
            if (!Finite(raw.value))
                return Refuse(API_ERR_BADPARS, reason, "parameter '" + out->name + "' is not finite");
            out->value = raw.value;
        }
        return API_OK;
    }
    size_t cells = out->CellCount();
    if (!handles.IsLive(raw.array))
        return Refuse(API_ERR_BADPARS, reason, "array parameter '" + out->name + "' has no live handle");
    size_t size = handles.Size(raw.array);
    const char* data = static_cast<const char*>(handles.Data(raw.array));
    if (!out->IsText()) {
        if (size / sizeof(double) < cells)
            return Refuse(API_ERR_BADPARS, reason, "array parameter '" + out->name + "' is too short");
        // Kept up to its last cell that is not +0.0 (ParamValue::numbers).
        size_t used = 0;
        for (size_t cell = 0; cell < cells; ++cell) {
            double v;
            std::memcpy(&v, data + cell * sizeof(double), sizeof v);
            if (!Finite(v))
                return Refuse(API_ERR_BADPARS, reason, "array parameter '" + out->name + "' is not finite");
            if (!(v == 0.0 && !std::signbit(v))) used = cell + 1;
        }
        if (used > 0) {
            std::vector<double>& numbers = out->EditNumbers();
            numbers.resize(used);
            std::memcpy(numbers.data(), data, used * sizeof(double));
        }
        return API_OK;
    }
    // dim1 * dim2 texts one after the other, each ended by a zero byte;
    // texts beyond the cells are not part of the parameter.
    size_t pos = 0;
    std::vector<std::string>& texts = out->EditTexts();
    texts.clear();
    for (size_t cell = 0; cell < cells; ++cell) {
        const void* end = pos < size ? std::memchr(data + pos, 0, size - pos) : nullptr;
        if (end == nullptr)
            return Refuse(API_ERR_BADPARS, reason,
                          "text array parameter '" + out->name + "' holds fewer texts than its cells");
        size_t len = static_cast<const char*>(end) - (data + pos);
        texts.emplace_back(data + pos, len);
        pos += len + 1;
    }
    out->TrimCells();
    return API_OK;
}

}  // namespace

// All or nothing: if one parameter is bad, out ends up empty and the reason names that parameter.
// An empty live block is a valid list of no parameters.
ApiErr ReadParams(const HandleStore& handles, ApiHandle params, std::vector<ParamValue>* out,
                  std::string* reason) {
    out->clear();
    if (!handles.IsLive(params)) return Refuse(API_ERR_BADPARS, reason, "parameter handle is not live");
    size_t size = handles.Size(params);
    if (size % sizeof(ApiParam) != 0)
        return Refuse(API_ERR_BADPARS, reason, "parameter handle size is not a whole number of records");
    size_t count = size / sizeof(ApiParam);
    // Points into the handle's block. It stays usable through the loop because ReadOneParam has
    // only const access to the store.
    const ApiParam* raw = static_cast<const ApiParam*>(handles.Data(params));
    out->resize(count);
    for (size_t i = 0; i < count; ++i) {
        ApiErr err = ReadOneParam(handles, raw[i], &(*out)[i], reason);
        if (err != API_OK) {
            out->clear();
            return err;
        }
    }
    return API_OK;
}

ApiHandle WriteParams(HandleStore& handles, const std::vector<ParamValue>& params) {
    ApiHandle handle = handles.New(params.size() * sizeof(ApiParam));
    if (handle == nullptr) return nullptr;
    // The records' block stays in place while the array handles are made.
    ApiParam* records = static_cast<ApiParam*>(handles.Data(handle));
    for (size_t i = 0; i < params.size(); ++i) {
        const ParamValue& param = params[i];
        ApiHandle array = nullptr;
        if (param.IsArray()) {
            if (param.IsText()) {
                std::string joined;
                for (size_t cell = 0; cell < param.CellCount(); ++cell) {
                    joined += param.TextCell(cell);
                    joined += '\0';
                }
                array = handles.NewFrom(joined.data(), joined.size());
            } else {
                // The whole array: the cells kept, then the +0.0 ones.
                array = handles.NewStartingWith(param.Numbers().data(), param.Numbers().size() * sizeof(double),
                                                param.CellCount() * sizeof(double));
            }
        }
        // Written into the cleared block; the texts are cut as strncpy would
        // cut them, the rest of their fields staying zero.
        ApiParam& raw = records[i];
        CopyCut(param.name, raw.name, sizeof raw.name - 1);
        raw.type = param.type;
        raw.dim1 = param.dim1;
        raw.dim2 = param.dim2;
        raw.value = param.value;
        CopyCut(param.Text(), raw.text, sizeof raw.text - 1);
        raw.array = array;
    }
    return handle;
}

// Checks the numbers in the fixed record only, since a NaN or infinity would spread through later
// arithmetic and comparisons. Which member of the record is read depends on head.type, so that
// must be set correctly.
bool RecordIsFinite(const ApiElement& e) {
    switch (e.head.type) {
        case API_ELEM_LINE:
            return Finite(e.line.begin) && Finite(e.line.end);
        case API_ELEM_OBJECT:
            return Finite(e.object.pos) && Finite(e.object.angle) && Finite(e.object.level) &&
                   Finite(e.object.a) && Finite(e.object.b);
        case API_ELEM_DIMENSION:
            return Finite(e.dim.ref_point) && Finite(e.dim.direction) && Finite(e.dim.point_value) &&
                   Finite(e.dim.value1) && Finite(e.dim.value2);
        case API_ELEM_TEXT:
            return Finite(e.text.loc) && Finite(e.text.angle) && Finite(e.text.width) && Finite(e.text.size);
        // Types without a case pass. The points and arc angles of polylines and hatches lie in the
        // memo, where ValidatePoly checks them.
        default:
            return true;
    }
}

namespace {

// Points are numbered from 1, so a record with n points needs n + 1 slots in the handle. The
// counts are checked for sign before they are cast to size_t, where a negative one would turn
// huge.
ApiErr ReadPoints(const HandleStore& handles, const ApiElement& element, const ApiMemo& memo,
                  ElementMemoData* out, std::string* reason) {
    int32_t n = element.poly.point_count;
    if (n < 1) return Refuse(API_ERR_BADELEMENT, reason, "the record has no points");
    if (!ReadArray(handles, memo.coords, size_t(n) + 1, &out->coords))
        return Refuse(API_ERR_BADPARS, reason,
                      "coords handle does not hold the " + std::to_string(n) + " points of the record");
    // Slot 0 carries no point, so whatever the add-on left there is replaced by a fixed value.
    out->coords[0] = ApiCoord{0.0, 0.0};
    int32_t arcs = element.poly.arc_count;
    if (arcs < 0) return Refuse(API_ERR_BADELEMENT, reason, "negative arc count");
    // With no arcs the handle is not looked at, so it may be null.
    if (arcs > 0 && !ReadArray(handles, memo.arcs, size_t(arcs), &out->arcs))
        return Refuse(API_ERR_BADPARS, reason,
                      "arcs handle does not hold the " + std::to_string(arcs) + " arcs of the record");
    return API_OK;
}

// The list holds a leading 0 and then the index of each contour's last point. With {0, 4, 9} the
// first contour has points 1 to 4 and the second 5 to 9, so two contours take three entries.
ApiErr ReadContours(const HandleStore& handles, const ApiElement& element, const ApiMemo& memo,
                    ElementMemoData* out, std::string* reason) {
    int32_t count = element.poly.contour_count;
    // A hatch with a single contour may leave the handle out; the list is then made from the point
    // count, for example {0, 4} for a triangle. If a handle is given, it is read even for one
    // contour.
    if (count <= 1 && memo.contours == nullptr) {
        out->contours = {0, element.poly.point_count};
        return API_OK;
    }
    if (count < 1) return Refuse(API_ERR_BADELEMENT, reason, "a hatch needs a contour");
    if (!ReadArray(handles, memo.contours, size_t(count) + 1, &out->contours))
        return Refuse(API_ERR_BADPARS, reason, "contours handle does not hold the record's contours");
    return API_OK;
}

bool ValidParam(const ParamValue& p, std::string* reason) {
    auto bad = [&](const std::string& why) {
        if (reason != nullptr) *reason = "parameter '" + p.name + "' " + why;
        return false;
    };
    if (p.name.empty() || p.name.size() >= API_PARAM_NAME_SIZE) return bad("has a name of a bad length");
    if (ParamTypeName(p.type) == nullptr) return bad("has an unknown type");
    if (p.dim1 < 0 || p.dim2 < 0 || (p.dim1 == 0) != (p.dim2 == 0)) return bad("has bad dimensions");
    if (p.Text().size() >= API_PARAM_TEXT_SIZE) return bad("has a text longer than 255 bytes");
    if (!Finite(p.value)) return bad("is not finite");
    if (!p.IsArray())
        return p.Numbers().empty() && p.Texts().empty() ? true : bad("holds an array without dimensions");
    if (p.IsText() ? p.Texts().size() > p.CellCount() || !p.Numbers().empty()
                   : p.Numbers().size() > p.CellCount() || !p.Texts().empty())
        return bad("does not hold dim1 x dim2 cells");
    for (double v : p.Numbers())
        if (!Finite(v)) return bad("is not finite");
    return true;
}

ApiErr ValidatePoly(const PlanElement& e, bool hatch, std::string* reason) {
    const ApiPolyPart& poly = e.record.poly;
    const ElementMemoData& m = *e.memo;
    int32_t n = poly.point_count;
    if (n < (hatch ? 4 : 2))
        return Refuse(
            API_ERR_BADELEMENT, reason,
            hatch ? "a hatch needs a closed contour of three corners" : "a polyline needs two points");
    if (m.coords.size() != size_t(n) + 1)
        return Refuse(API_ERR_BADELEMENT, reason, "point count and points differ");
    for (int32_t i = 1; i <= n; ++i)
        if (!Finite(m.coords[size_t(i)])) return Refuse(API_ERR_BADPARS, reason, "a point is not finite");
    if (poly.arc_count < 0 || m.arcs.size() != size_t(poly.arc_count))
        return Refuse(API_ERR_BADELEMENT, reason, "arc count and arcs differ");
    for (const ApiArc& arc : m.arcs) {
        if (arc.begin_index < 1 || arc.end_index > n || arc.begin_index >= arc.end_index)
            return Refuse(API_ERR_BADELEMENT, reason, "an arc's point indices are out of range");
        if (!Finite(arc.angle)) return Refuse(API_ERR_BADPARS, reason, "an arc angle is not finite");
    }
    if (!hatch) return API_OK;
    if (poly.contour_count < 1 || m.contours.size() != size_t(poly.contour_count) + 1)
        return Refuse(API_ERR_BADELEMENT, reason, "contour count and contours differ");
    if (m.contours[0] != 0 || m.contours.back() != n)
        return Refuse(API_ERR_BADELEMENT, reason, "contours do not cover the hatch's points");
    for (size_t k = 1; k < m.contours.size(); ++k) {
        int32_t first = m.contours[k - 1] + 1;
        int32_t last = m.contours[k];
        if (last - first + 1 < 4)
            return Refuse(API_ERR_BADELEMENT, reason, "a hatch contour has fewer than three corners");
        const ApiCoord& a = m.coords[size_t(first)];
        const ApiCoord& b = m.coords[size_t(last)];
        if (a.x != b.x || a.y != b.y)
            return Refuse(API_ERR_BADELEMENT, reason, "a hatch contour does not end on its first point");
    }
    return API_OK;
}

}  // namespace

ApiErr ValidateElement(const PlanElement& e, std::string* reason) {
    if (!IsKnownElementType(e.record.head.type)) return Refuse(API_ERR_BADID, reason, "unknown element type");
    if (!RecordIsFinite(e.record))
        return Refuse(API_ERR_BADPARS, reason, "the record holds a number that is not finite");
    const ElementMemoData& m = *e.memo;
    switch (e.record.head.type) {
        case API_ELEM_POLYLINE:
            return ValidatePoly(e, false, reason);
        case API_ELEM_HATCH:
            return ValidatePoly(e, true, reason);
        case API_ELEM_OBJECT:
            for (const ParamValue& p : m.params)
                if (!ValidParam(p, reason)) return API_ERR_BADPARS;
            return API_OK;
        case API_ELEM_DIMENSION:
            if (e.record.dim.point_count < 1)
                return Refuse(API_ERR_BADELEMENT, reason, "a dimension chain needs a point");
            if (m.dim_points.size() != size_t(e.record.dim.point_count))
                return Refuse(API_ERR_BADELEMENT, reason, "point count and dimension points differ");
            for (const ApiDimPoint& p : m.dim_points)
                if (!Finite(p.pos) || !Finite(p.value))
                    return Refuse(API_ERR_BADPARS, reason, "a dimension point is not finite");
            return API_OK;
        case API_ELEM_TEXT:
            if (!m.has_text) return Refuse(API_ERR_BADPARS, reason, "a text element needs its text");
            return API_OK;
        default:
            return API_OK;
    }
}

// Reads only the handles that the element's type uses and ignores the others. out is reset first,
// so no data of an earlier element stays in it. The data is copied, so out does not depend on the
// handles afterwards. Contents are checked only as far as reading needs it; ValidateElement does
// the rest.
ApiErr ReadMemo(const HandleStore& handles, const ApiElement& element, const ApiMemo& memo,
                ElementMemoData* out, bool* has_params, std::string* reason) {
    *out = ElementMemoData{};
    *has_params = false;
    switch (element.head.type) {
        case API_ELEM_POLYLINE:
            return ReadPoints(handles, element, memo, out, reason);
        case API_ELEM_HATCH: {
            ApiErr err = ReadPoints(handles, element, memo, out, reason);
            if (err != API_OK) return err;
            return ReadContours(handles, element, memo, out, reason);
        }
        case API_ELEM_OBJECT: {
            // Null means that the caller gave no parameters, which is not an error; has_params
            // tells this apart from a given but empty list.
            if (memo.params == nullptr) return API_OK;
            *has_params = true;
            return ReadParams(handles, memo.params, &out->params, reason);
        }
        case API_ELEM_DIMENSION: {
            int32_t n = element.dim.point_count;
            if (n < 1) return Refuse(API_ERR_BADELEMENT, reason, "a dimension chain needs a point");
            if (!ReadArray(handles, memo.dim_points, size_t(n), &out->dim_points))
                return Refuse(API_ERR_BADPARS, reason, "dim_points handle does not hold the record's points");
            return API_OK;
        }
        case API_ELEM_TEXT: {
            if (!handles.IsLive(memo.text))
                return Refuse(API_ERR_BADPARS, reason, "a text needs a text handle");
            std::string bytes = handles.Bytes(memo.text);
            size_t end = bytes.find('\0');
            if (end == std::string::npos)
                return Refuse(API_ERR_BADPARS, reason, "the text handle holds no ending zero");
            out->has_text = true;
            // The text ends at the first zero: a block with ab, 0, cd gives "ab". The rest of the
            // block is dropped.
            out->text = bytes.substr(0, end);
            if (memo.text_extra != nullptr) {
                if (!handles.IsLive(memo.text_extra))
                    return Refuse(API_ERR_BADPARS, reason, "text_extra handle is not live");
                std::string extra = handles.Bytes(memo.text_extra);
                // Taken with its full size, zero bytes included, as no ending zero is looked for
                // here.
                out->text_extra.assign(extra.begin(), extra.end());
            }
            return API_OK;
        }
        case API_ELEM_LINE:
            return API_OK;
        default:
            return Refuse(API_ERR_BADID, reason, "unknown element type");
    }
}

void WriteMemo(HandleStore& handles, const PlanElement& element, ApiMemo* memo) {
    *memo = ApiMemo{};
    const ElementMemoData& data = *element.memo;
    if (!data.coords.empty()) memo->coords = WriteArray(handles, data.coords);
    if (!data.arcs.empty()) memo->arcs = WriteArray(handles, data.arcs);
    if (!data.contours.empty()) memo->contours = WriteArray(handles, data.contours);
    if (element.record.head.type == API_ELEM_OBJECT) memo->params = WriteParams(handles, data.params);
    if (!data.dim_points.empty()) memo->dim_points = WriteArray(handles, data.dim_points);
    if (data.has_text) {
        memo->text = handles.NewFrom(data.text.c_str(), data.text.size() + 1);
        if (!data.text_extra.empty()) memo->text_extra = WriteArray(handles, data.text_extra);
    }
}

void DisposeMemo(HandleStore& handles, ApiMemo* memo) {
    if (memo == nullptr) return;
    if (handles.IsLive(memo->params)) {
        // Freeing the arrays leaves the records' block where it is; the
        // block itself goes last, even when a record names it.
        const size_t count = handles.Size(memo->params) / sizeof(ApiParam);
        const ApiParam* records = static_cast<const ApiParam*>(handles.Data(memo->params));
        for (size_t i = 0; i < count; ++i) {
            if (records[i].array != nullptr && records[i].array != memo->params) handles.Free(records[i].array);
        }
    }
    for (ApiHandle* slot : {&memo->coords, &memo->arcs, &memo->contours, &memo->params, &memo->dim_points,
                            &memo->text, &memo->text_extra}) {
        if (*slot != nullptr) handles.Free(*slot);
    }
    *memo = ApiMemo{};
}

}  // namespace planhost

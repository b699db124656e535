/*
 * Serves the add-on's element calls from the plan and the part library. Calls check their
 * arguments first and return an error code; the refusals of Create are also explained in the
 * transcript. A new element passes from Create through Store and Check into the plan, so nothing
 * unchecked is added on that path. Variable-length data travels in memos and handles made from the
 * shared handle store, and a memo is given back with DisposeMemo. The field table at the top
 * drives both the masked change of defaults and its log line.
 */
#include "ElementApi.h"

#include <cstddef>
#include <cstring>

#include "Encoding.h"
#include "MemoCodec.h"

namespace planhost {

// The fields that ChangeDefaults can copy, in the order in which it logs them. A record member
// without a row here is ignored by the mask, so a new settable member needs one. The size must
// match the kind, because FieldValueText reads by kind while the copy goes by size.
const std::vector<RecordField>& ElementRecordFields() {
    static const std::vector<RecordField> fields = {
        RecordField{"head.head_byte", offsetof(ApiElement, head.head_byte), 1, RecordField::Byte},
        RecordField{"attr[0]", offsetof(ApiElement, attr), 2, RecordField::Short},
        RecordField{"attr[1]", offsetof(ApiElement, attr) + 2, 2, RecordField::Short},
        RecordField{"attr[2]", offsetof(ApiElement, attr) + 4, 2, RecordField::Short},
        RecordField{"poly.point_count", offsetof(ApiElement, poly.point_count), 4, RecordField::Int},
        RecordField{"poly.arc_count", offsetof(ApiElement, poly.arc_count), 4, RecordField::Int},
        RecordField{"poly.contour_count", offsetof(ApiElement, poly.contour_count), 4, RecordField::Int},
        RecordField{"line.begin.x", offsetof(ApiElement, line.begin.x), 8, RecordField::Double},
        RecordField{"line.begin.y", offsetof(ApiElement, line.begin.y), 8, RecordField::Double},
        RecordField{"line.end.x", offsetof(ApiElement, line.end.x), 8, RecordField::Double},
        RecordField{"line.end.y", offsetof(ApiElement, line.end.y), 8, RecordField::Double},
        RecordField{"object.libpart_index", offsetof(ApiElement, object.libpart_index), 4, RecordField::Int},
        RecordField{"object.pos.x", offsetof(ApiElement, object.pos.x), 8, RecordField::Double},
        RecordField{"object.pos.y", offsetof(ApiElement, object.pos.y), 8, RecordField::Double},
        RecordField{"object.angle", offsetof(ApiElement, object.angle), 8, RecordField::Double},
        RecordField{"object.level", offsetof(ApiElement, object.level), 8, RecordField::Double},
        RecordField{"object.a", offsetof(ApiElement, object.a), 8, RecordField::Double},
        RecordField{"object.b", offsetof(ApiElement, object.b), 8, RecordField::Double},
        RecordField{"dim.ref_point.x", offsetof(ApiElement, dim.ref_point.x), 8, RecordField::Double},
        RecordField{"dim.ref_point.y", offsetof(ApiElement, dim.ref_point.y), 8, RecordField::Double},
        RecordField{"dim.direction.x", offsetof(ApiElement, dim.direction.x), 8, RecordField::Double},
        RecordField{"dim.direction.y", offsetof(ApiElement, dim.direction.y), 8, RecordField::Double},
        RecordField{"dim.setting1", offsetof(ApiElement, dim.setting1), 4, RecordField::Int},
        RecordField{"dim.setting2", offsetof(ApiElement, dim.setting2), 4, RecordField::Int},
        RecordField{"dim.setting3", offsetof(ApiElement, dim.setting3), 4, RecordField::Int},
        RecordField{"dim.point_form", offsetof(ApiElement, dim.point_form), 4, RecordField::Int},
        RecordField{"dim.point_value", offsetof(ApiElement, dim.point_value), 8, RecordField::Double},
        RecordField{"dim.setting4", offsetof(ApiElement, dim.setting4), 4, RecordField::Int},
        RecordField{"dim.value1", offsetof(ApiElement, dim.value1), 8, RecordField::Double},
        RecordField{"dim.value2", offsetof(ApiElement, dim.value2), 8, RecordField::Double},
        RecordField{"dim.point_count", offsetof(ApiElement, dim.point_count), 4, RecordField::Int},
        RecordField{"text.anchor", offsetof(ApiElement, text.anchor), 4, RecordField::Int},
        RecordField{"text.just", offsetof(ApiElement, text.just), 4, RecordField::Int},
        RecordField{"text.angle", offsetof(ApiElement, text.angle), 8, RecordField::Double},
        RecordField{"text.color", offsetof(ApiElement, text.color), 2, RecordField::Short},
        RecordField{"text.loc.x", offsetof(ApiElement, text.loc.x), 8, RecordField::Double},
        RecordField{"text.loc.y", offsetof(ApiElement, text.loc.y), 8, RecordField::Double},
        RecordField{"text.width", offsetof(ApiElement, text.width), 8, RecordField::Double},
        RecordField{"text.size", offsetof(ApiElement, text.size), 8, RecordField::Double},
        RecordField{"text.opaque", offsetof(ApiElement, text.opaque), 1, RecordField::Byte},
    };
    return fields;
}

std::string FieldValueText(const ApiElement& element, const RecordField& field) {
    // The value is read by offset and copied out with memcpy, which avoids reading the record's
    // bytes through a pointer of another type.
    const unsigned char* at = reinterpret_cast<const unsigned char*>(&element) + field.offset;
    switch (field.kind) {
        case RecordField::Short: {
            int16_t v;
            std::memcpy(&v, at, sizeof v);
            return std::to_string(v);
        }
        case RecordField::Int: {
            int32_t v;
            std::memcpy(&v, at, sizeof v);
            return std::to_string(v);
        }
        case RecordField::Double: {
            double v;
            std::memcpy(&v, at, sizeof v);
            return FormatNumber(v);
        }
        case RecordField::Byte:
            return std::to_string(unsigned(*at));
    }
    return "?";
}

void ElementApi::Refused(const char* call, const std::string& reason) {
    m_transcript.Event(std::string("[host] ") + call + " refused: " + reason);
}

// The count is written only on success, so on an error the caller's variable keeps its old value.
ApiErr ElementApi::GetCount(int16_t type, int32_t* count) const {
    if (count == nullptr) return API_ERR_BADPARS;
    if (!IsKnownElementType(type)) return API_ERR_BADID;
    *count = m_plan.Count(type);
    return API_OK;
}

// The filter bits select element kinds of the CAD program's own (layers,
// visibility); every element of this plan passes them, so only deleted
// slots are refused.
bool ElementApi::Filter(int16_t type, int32_t index, int32_t) const {
    return m_plan.Live(type, index) != nullptr;
}

// The record is both input and output: its head's type and index choose the element, and the whole
// record is overwritten only when that element is found.
ApiErr ElementApi::Get(ApiElement* element) const {
    if (element == nullptr) return API_ERR_BADPARS;
    const PlanElement* stored = nullptr;
    ApiErr err = m_plan.Check(element->head.type, element->head.index, &stored);
    if (err != API_OK) return err;
    *element = stored->record;
    return API_OK;
}

ApiErr ElementApi::GetMemo(int16_t type, int32_t index, ApiMemo* memo) {
    if (memo == nullptr) return API_ERR_BADPARS;
    const PlanElement* stored = nullptr;
    ApiErr err = m_plan.Check(type, index, &stored);
    if (err != API_OK) return err;
    // What the memo receives is created in the handle store, so the caller should hand it to
    // DisposeMemo when done.
    WriteMemo(m_handles, *stored, memo);
    return API_OK;
}

ApiErr ElementApi::GetDefaults(ApiElement* element, ApiMemo* memo) const {
    if (element == nullptr) return API_ERR_BADPARS;
    // Read before the record is overwritten with the defaults, since the type in its head is the
    // only input.
    int16_t type = element->head.type;
    if (!IsKnownElementType(type)) return API_ERR_BADID;
    *element = m_plan.Defaults(type);
    // Defaults come without a memo; the caller's is overwritten with an empty one.
    if (memo != nullptr) *memo = ApiMemo{};
    return API_OK;
}

// Copies just the fields marked in the mask into the stored defaults and logs those whose printed
// value changed, as in "attr[0] 3 -> 5, text.just 0 -> 1". The memo argument is ignored.
ApiErr ElementApi::ChangeDefaults(const ApiElement* element, const ApiMemo*, const ApiElement* mask) {
    if (element == nullptr || mask == nullptr) return API_ERR_BADPARS;
    int16_t type = element->head.type;
    if (!IsKnownElementType(type)) return API_ERR_BADID;
    // The work is done on a copy, which replaces the stored defaults in one step at the end.
    ApiElement defaults = m_plan.Defaults(type);
    const unsigned char* from = reinterpret_cast<const unsigned char*>(element);
    const unsigned char* marks = reinterpret_cast<const unsigned char*>(mask);
    unsigned char* to = reinterpret_cast<unsigned char*>(&defaults);
    std::string changed;
    for (const RecordField& field : ElementRecordFields()) {
        bool marked = false;
        // One byte other than 0 marks the whole field, so every byte must be looked at: a double
        // mask of 1.0 has only two such bytes, and in little-endian order they are the last two of
        // the eight.
        for (size_t i = 0; i < field.size; ++i) marked = marked || marks[field.offset + i] != 0;
        if (!marked) continue;
        std::string before = FieldValueText(defaults, field);
        std::memcpy(to + field.offset, from + field.offset, field.size);
        std::string after = FieldValueText(defaults, field);
        // The comparison is between printed values, so setting a field to the value it already has
        // is copied but not logged.
        if (before != after)
            changed += std::string(changed.empty() ? "" : ", ") + field.name + " " + before + " -> " + after;
    }
    m_plan.SetDefaults(type, defaults);
    if (!changed.empty())
        m_transcript.Event(std::string("defaults of ") + ElementTypeName(type) + ": " + changed);
    return API_OK;
}

// Adds to ValidateElement the one test that needs the library: an object must name a part that
// exists. The reason is filled in for the caller's message.
ApiErr ElementApi::Check(const PlanElement& element, std::string* reason) const {
    ApiErr err = ValidateElement(element, reason);
    if (err != API_OK) return err;
    if (element.record.head.type == API_ELEM_OBJECT &&
        m_library.Part(element.record.object.libpart_index) == nullptr) {
        *reason = "no library part with index " + std::to_string(element.record.object.libpart_index);
        return API_ERR_BADLIBPARTINDEX;
    }
    return API_OK;
}

// Takes the element by value, so that it can be moved into the plan after the check. When the
// check fails, the plan is unchanged and head isn't written.
ApiErr ElementApi::Store(PlanElement element, ApiElemHead* head, std::string* reason) {
    ApiErr err = Check(element, reason);
    if (err != API_OK) return err;
    ApiElemHead stored = m_plan.Add(std::move(element));
    if (head != nullptr) *head = stored;
    return API_OK;
}

// Builds a separate plan element from the caller's record and memo, completes it and stores it.
// Each step runs only while err is still API_OK, so a failure in any of them reaches the single
// refusal message with its own reason.
ApiErr ElementApi::Create(ApiElement* element, ApiMemo* memo) {
    if (element == nullptr) return API_ERR_BADPARS;
    int16_t type = element->head.type;
    if (!IsKnownElementType(type)) {
        Refused("create_element", "unknown element type " + std::to_string(type));
        return API_ERR_BADID;
    }
    PlanElement stored;
    stored.record = *element;
    std::string reason;
    bool has_params = false;
    // Stands in for a null memo, so that ReadMemo also checks an element created without one.
    ApiMemo none{};
    ApiErr err = ReadMemo(m_handles, stored.record, memo != nullptr ? *memo : none, &*stored.memo, &has_params,
                          &reason);
    // A hatch given without a contour count has one contour. It is set before Store, so the check
    // sees 1 instead of 0; the caller's own record keeps its 0.
    if (err == API_OK && type == API_ELEM_HATCH && stored.record.poly.contour_count < 1)
        stored.record.poly.contour_count = 1;
    if (err == API_OK && type == API_ELEM_OBJECT && !has_params) {
        // An object created without a parameter list gets its part's defaults.
        if (const LibraryPart* part = m_library.Part(stored.record.object.libpart_index))
            stored.memo->params = part->params;
    }
    ApiElemHead head{};
    if (err == API_OK) err = Store(std::move(stored), &head, &reason);
    if (err != API_OK) {
        Refused("create_element", std::string(ElementTypeName(type)) + ": " + reason);
        return err;
    }
    // Only the index and id go back to the caller, who needs them to address the element later;
    // corrections made to the stored copy are not returned.
    element->head.index = head.index;
    element->head.id = head.id;
    return API_OK;
}

// A count of 0 is accepted even with null heads and deletes nothing.
ApiErr ElementApi::Delete(const ApiElemHead* heads, int32_t count) {
    if (count < 0 || (count > 0 && heads == nullptr)) return API_ERR_BADPARS;
    // All or nothing: every head is checked before the first deletion.
    for (int32_t i = 0; i < count; ++i) {
        ApiErr err = m_plan.Check(heads[i].type, heads[i].index);
        if (err != API_OK) return err;
        // A head listed twice passes the plan's check both times, as nothing is deleted yet, so
        // repeats are looked for here. For the list A, B, A the third head matches the first and
        // the call returns API_ERR_DELETED with both elements still in place.
        for (int32_t j = 0; j < i; ++j)
            if (heads[j].type == heads[i].type && heads[j].index == heads[i].index) return API_ERR_DELETED;
    }
    // The results are not looked at: the loop above has found each head present and listed once.
    for (int32_t i = 0; i < count; ++i) m_plan.Delete(heads[i].type, heads[i].index);
    return API_OK;
}

ApiErr ElementApi::DisposeMemo(ApiMemo* memo) {
    if (memo == nullptr) return API_ERR_BADPARS;
    // The qualification is needed: inside the class the plain name finds this one-argument member,
    // which hides the namespace's function.
    planhost::DisposeMemo(m_handles, memo);
    return API_OK;
}

ApiErr ElementApi::SearchLibPart(ApiLibPart* part, bool print_error) {
    if (part == nullptr) return API_ERR_BADPARS;
    // The name is a fixed array that may be filled to its last byte without a terminator, so its
    // length is bounded by the array's size.
    std::string name(part->name, strnlen(part->name, sizeof part->name));
    int32_t index = m_library.Find(name);
    // Index 0 means not found. The caller's part is then left as it was, and a message appears
    // only if asked for.
    if (index == 0) {
        if (print_error)
            m_transcript.Event("[host] no library part named \"" + Cp932ToUtf8Lossy(name) + "\"");
        return API_ERR_NOLIBPART;
    }
    part->index = index;
    // The location names the library file and the part, as a text the
    // caller releases with the handle.
    std::string location = m_library.Path() + "#" + std::to_string(index);
    // The extra byte takes the terminating zero along, so the handle's content can be read as a C
    // string.
    part->location = m_handles.NewFrom(location.c_str(), location.size() + 1);
    return API_OK;
}

// Each output is optional. The parameter handle is created only when asked for, so a caller who
// wants just the two sizes has nothing to release.
ApiErr ElementApi::GetLibPartParams(int32_t libpart_index, double* a, double* b, ApiHandle* params) {
    const LibraryPart* part = m_library.Part(libpart_index);
    if (part == nullptr) return API_ERR_BADLIBPARTINDEX;
    if (a != nullptr) *a = part->a;
    if (b != nullptr) *b = part->b;
    if (params != nullptr) *params = WriteParams(m_handles, part->params);
    return API_OK;
}

}  // namespace planhost

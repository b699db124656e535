// The element and library-part services of the host table: counting,
// reading, creating and deleting elements, their memos, the tool defaults
// and the library-part look-ups. Whatever the add-on hands over is checked
// and copied; the host never keeps one of the add-on's handles.
#pragma once

#include <string>

#include "ElementDatabase.h"
#include "HandleStore.h"
#include "PartLibrary.h"
#include "Transcript.h"

namespace planhost {

class ElementApi {
public:
    ElementApi(ElementDatabase& plan, HandleStore& handles, const PartLibrary& library,
               Transcript& transcript)
        : m_plan(plan), m_handles(handles), m_library(library), m_transcript(transcript) {}

    ApiErr GetCount(int16_t type, int32_t* count) const;
    bool Filter(int16_t type, int32_t index, int32_t filter_bits) const;
    ApiErr Get(ApiElement* element) const;
    ApiErr GetMemo(int16_t type, int32_t index, ApiMemo* memo);
    ApiErr GetDefaults(ApiElement* element, ApiMemo* memo) const;
    ApiErr ChangeDefaults(const ApiElement* element, const ApiMemo* memo, const ApiElement* mask);
    ApiErr Create(ApiElement* element, ApiMemo* memo);
    ApiErr Delete(const ApiElemHead* heads, int32_t count);
    ApiErr DisposeMemo(ApiMemo* memo);

    ApiErr SearchLibPart(ApiLibPart* part, bool print_error);
    ApiErr GetLibPartParams(int32_t libpart_index, double* a, double* b, ApiHandle* params);

    // The host's own tools and the plan loader: checks the element (the
    // library index included) and stores it.
    ApiErr Store(PlanElement element, ApiElemHead* head, std::string* reason);
    // Checks of Store without storing.
    ApiErr Check(const PlanElement& element, std::string* reason) const;

private:
    void Refused(const char* call, const std::string& reason);

    ElementDatabase& m_plan;
    HandleStore& m_handles;
    const PartLibrary& m_library;
    Transcript& m_transcript;
};

// The leaf fields of an element record, for masks and for showing defaults.
struct RecordField {
    const char* name;
    size_t offset;
    size_t size;
    enum Kind { Short, Int, Double, Byte } kind;
};
const std::vector<RecordField>& ElementRecordFields();
std::string FieldValueText(const ApiElement& element, const RecordField& field);

}  // namespace planhost

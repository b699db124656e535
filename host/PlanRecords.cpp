/*
 * Compares and finds library-part parameters, and translates element and parameter type codes to
 * their names and back. Two constant tables hold the code and name pairs, and the lookups scan
 * them from the top in both directions. The list of known element types is built from the same
 * table, so a row added there reaches the list, the check and both lookups at once.
 */
#include "PlanRecords.h"

namespace planhost {

// Single and array fields are compared whatever the type is, and numbers must match exactly.
bool ParamValue::operator==(const ParamValue& other) const {
    return name == other.name && type == other.type && dim1 == other.dim1 && dim2 == other.dim2 &&
           value == other.value && text == other.text && numbers == other.numbers && texts == other.texts;
}

// The first match wins and case counts. The pointer refers into the caller's vector and lasts
// until that vector changes.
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

// Row order matters: KnownElementTypes hands it on as the listing order.
const TypeName kElementTypeNames[] = {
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

bool IsKnownElementType(int16_t type) { return ElementTypeName(type) != nullptr; }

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

// A small in-memory stand-in for the host's table, enough to watch what the
// plan writers hand over: a library of parts with parameter lists, element
// defaults, element creation (deep copies), memos and handles. Failures can
// be injected per operation, and every handle is tracked so that a test can
// see one that was never freed.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "HostApi.h"

namespace coretest {

struct FakeParam {
    std::string name;
    int32_t type = API_PARAM_REAL;
    int32_t dim1 = 0, dim2 = 0;
    double value = 0.0;
    std::string text;
    std::vector<double> numbers;     // numeric array cells
    std::vector<std::string> texts;  // text array cells
};

struct FakePart {
    std::string name;
    double a = 1.0, b = 1.0;
    std::vector<FakeParam> params;
};

// Parameter rows of a library part, as short to write as the part's list.
inline FakeParam Real(const char* name, double value = 0.0) {
    FakeParam p;
    p.name = name;
    p.type = API_PARAM_REAL;
    p.value = value;
    return p;
}

inline FakeParam Text(const char* name, const char* value = "") {
    FakeParam p;
    p.name = name;
    p.type = API_PARAM_TEXT;
    p.text = value;
    return p;
}

inline FakeParam Array(const char* name, int32_t type, int32_t dim1, int32_t dim2) {
    FakeParam p;
    p.name = name;
    p.type = type;
    p.dim1 = dim1;
    p.dim2 = dim2;
    return p;
}

// What create_element was handed, decoded.
struct CreatedElement {
    ApiElement element{};
    std::vector<FakeParam> params;
    std::vector<ApiDimPoint> dim_points;
    size_t params_bytes = 0;

    const FakeParam* Param(const std::string& name) const;
};

class FakeHost {
public:
    FakeHost();
    ~FakeHost();

    // Makes this host the add-on's host (and drops it again).
    void Attach();
    void Detach();

    void AddPart(FakePart part);
    const std::vector<CreatedElement>& Created() const { return m_created; }
    const std::vector<std::string>& Reports() const { return m_reports; }
    size_t LiveHandles() const { return m_live.size(); }
    int SearchCount(const std::string& name) const;

    // Injected failures: the next calls of the operation answer this error.
    std::optional<ApiErr> fail_search, fail_params, fail_defaults, fail_create;
    // Defaults of an object that already bring a parameter list.
    bool defaults_with_params = false;

    // The table callbacks.
    ApiHandle NewHandle(size_t size);
    ApiErr ResizeHandle(ApiHandle handle, size_t size);
    size_t HandleSize(ApiHandle handle) const;
    void* HandleData(ApiHandle handle);
    void FreeHandle(ApiHandle handle);
    ApiErr SearchLibPart(ApiLibPart* part);
    ApiErr GetLibPartParams(int32_t index, double* a, double* b, ApiHandle* params);
    ApiErr GetElementDefaults(ApiElement* element, ApiMemo* memo);
    ApiErr CreateElement(ApiElement* element, ApiMemo* memo);
    ApiErr DisposeMemo(ApiMemo* memo);
    ApiErr WriteReport(const char* text);

private:
    ApiHandle ParamsHandle(const std::vector<FakeParam>& params);
    std::vector<FakeParam> DecodeParams(ApiHandle handle) const;

    ApiHostFuncs m_table{};
    std::vector<FakePart> m_parts;
    std::vector<CreatedElement> m_created;
    std::vector<std::string> m_reports;
    struct Block {
        std::vector<char> bytes;
    };
    Block* BlockOf(ApiHandle handle) const;
    std::set<ApiHandle> m_live;
    std::map<std::string, int> m_searches;
    int32_t m_next_id = 100;
};

// Names of a text array, for short expectations.
std::vector<std::string> Texts(const FakeParam* param);

}  // namespace coretest

/*
 * Every scan runs through ScanPlanElements, and the ForEach functions narrow its result to whether
 * the count succeeded. ForEachPartObject gives each matching object its own ObjectParams, so the
 * list and any pointer Find took from it last only for that visit. ObjectParams owns the memo and
 * keeps a plain pointer into its parameter block, which the getters search through Find.
 */
#include "platform/PlanScan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/HostServices.h"
#include "platform/NameMatch.h"

// 2.9 gives 2 and -2.9 gives -2, while 1e12 and infinity give INT_MAX. The limits are tested
// before the cast because converting a double outside the int range is undefined.
std::optional<int> TruncatedInt(double value) {
    if (std::isnan(value)) return std::nullopt;
    double whole = std::trunc(value);
    if (whole <= double(INT_MIN)) return INT_MIN;
    if (whole >= double(INT_MAX)) return INT_MAX;
    return static_cast<int>(whole);
}

ObjectParams::~ObjectParams() { HostDisposeMemo(&m_memo); }

// May be called again on the same object: the old memo goes back first and the cached pointer and
// count are cleared, so they cannot point into the released block. Pointers from an earlier Find
// end here.
ApiErr ObjectParams::Read(int32_t object_index) {
    HostDisposeMemo(&m_memo);
    m_memo = ApiMemo{};
    m_params = nullptr;
    m_count = 0;
    const ApiErr err = HostGetElementMemo(API_ELEM_OBJECT, object_index, &m_memo);
    // Looked up once: every parameter read goes through the same block.
    if (m_memo.params != nullptr) {
        m_params = static_cast<const ApiParam*>(HostHandleData(m_memo.params));
        if (m_params != nullptr) m_count = HostHandleSize(m_memo.params) / sizeof(ApiParam);
    }
    return err;
}

const ApiParam* ObjectParams::Find(const char* name) const {
    if (name == nullptr) return nullptr;
    // Names that match have first bytes equal but for the case bit.
    const unsigned char first = static_cast<unsigned char>(name[0]) | 0x20;
    for (size_t i = 0; i < m_count; ++i) {
        const ApiParam& param = m_params[i];
        if ((static_cast<unsigned char>(param.name[0]) | 0x20) != first) continue;
        // The host's name field need not be ended within its size; one that
        // is (every name the host writes) is compared where it stands.
        if (std::memchr(param.name, '\0', API_PARAM_NAME_SIZE) != nullptr) {
            if (MatchNoCase(param.name, name)) return &param;
            continue;
        }
        // The extra zero byte ends a name that fills its whole field.
        char own[API_PARAM_NAME_SIZE + 1] = {};
        std::memcpy(own, param.name, API_PARAM_NAME_SIZE);
        if (MatchNoCase(own, name)) return &param;
    }
    return nullptr;
}

std::optional<double> ObjectParams::Number(const char* name) const {
    const ApiParam* param = Find(name);
    if (param == nullptr) return std::nullopt;
    // The parameter's type is not looked at here, unlike in Text and CoordRows.
    return param->value;
}

std::optional<std::string> ObjectParams::Text(const char* name) const {
    const ApiParam* param = Find(name);
    if (param == nullptr || param->type != API_PARAM_TEXT || param->dim1 != 0 || param->dim2 != 0)
        return std::nullopt;
    return std::string(param->text, strnlen(param->text, API_PARAM_TEXT_SIZE));
}

std::optional<int> ObjectParams::Integer(const char* name) const {
    std::optional<double> value = Number(name);
    if (!value) return std::nullopt;
    return TruncatedInt(*value);
}

std::vector<Coord> ObjectParams::CoordRows(const char* name, int count) const {
    std::vector<Coord> points;
    const ApiParam* param = Find(name);
    if (param == nullptr || param->type != API_PARAM_REAL || param->dim1 < 2 || param->dim2 != 2)
        return points;
    if (param->array == nullptr || count <= 0) return points;
    const double* values = static_cast<const double*>(HostHandleData(param->array));
    if (values == nullptr) return points;
    size_t held = HostHandleSize(param->array) / (2 * sizeof(double));
    // The smallest limit wins: with count 10, dim1 4 and a 48-byte handle, 48 / 16 gives 3 rows.
    // count and dim1 are known to be positive here, so the casts to size_t cannot wrap.
    size_t rows = std::min({size_t(count), size_t(param->dim1), held});
    points.reserve(rows);
    for (size_t r = 0; r < rows; ++r) points.emplace_back(values[2 * r], values[2 * r + 1]);
    return points;
}

PlanScanEnd ScanPlanElements(int32_t type,
                             const std::function<bool(int32_t index, const ApiElement&)>& visit) {
    PlanScanEnd end;
    int32_t count = 0;
    end.count_error = HostGetElementCount(type, &count);
    if (end.count_error != API_OK) return end;
    // Host indices run from 1 to count inclusive. The count is taken once, so elements a visitor
    // adds do not lengthen the scan.
    for (int32_t i = 1; i <= count; ++i) {
        if (!HostFilterElement(type, i, kPlanElementFilter)) continue;
        ApiElement element{};
        element.head.type = static_cast<int16_t>(type);
        element.head.index = i;
        end.read_error = HostGetElement(&element);
        if (end.read_error != API_OK) {
            end.read_failed = true;
            break;
        }
        // A stop asked for by the visitor leaves both error fields at API_OK, just like a scan
        // that ran to the end.
        if (!visit(i, element)) break;
    }
    return end;
}

bool ForEachPlanElement(int32_t type, const std::function<bool(int32_t index, const ApiElement&)>& visit) {
    return ScanPlanElements(type, visit).count_error == API_OK;
}

bool ForEachPartObject(int libpart_index,
                       const std::function<void(const ApiElement&, const ObjectParams&)>& visit) {
    return ForEachPlanElement(API_ELEM_OBJECT, [&](int32_t index, const ApiElement& element) {
        if (element.object.libpart_index != libpart_index) return true;
        ObjectParams params;
        // Ends the scan, yet the function still answers true, since only a failed count makes it
        // false.
        if (params.Read(index) != API_OK) return false;
        visit(element, params);
        return true;
    });
}

bool ForEachPlanLine(const std::function<void(const ApiElement&)>& visit) {
    return ForEachPlanElement(API_ELEM_LINE, [&](int32_t, const ApiElement& element) {
        visit(element);
        return true;
    });
}

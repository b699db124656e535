// The one scan of the plan every reader of the add-on uses (sketch reader,
// sketch removal, menu state, take-off passes, table replacement): count the
// elements of a type, skip the indices the host's filter refuses, read each
// element and, for an object of the wanted library part, its parameters.
// A failed count ends the scan before it starts; a failed read ends it and
// what was read before it stays.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "geometry/Coord.h"

// The parameter list of one placed object, read from its memo; the memo's
// handles are given back to the host with it.
class ObjectParams {
public:
    ObjectParams() = default;
    ~ObjectParams();
    ObjectParams(const ObjectParams&) = delete;
    ObjectParams& operator=(const ObjectParams&) = delete;

    ApiErr Read(int32_t object_index);

    // The first parameter of that name, compared without regard to case.
    const ApiParam* Find(const char* name) const;
    // Its value; none when the object lacks the parameter.
    std::optional<double> Number(const char* name) const;
    // The text of a text parameter (cut at its field's end); none when the
    // object lacks the parameter or it holds no text.
    std::optional<std::string> Text(const char* name) const;
    // Its value truncated toward zero (held to the int range); none when the
    // object lacks the parameter or its value is no number.
    std::optional<int> Integer(const char* name) const;
    // The first count rows (x, y) of a real array of two columns and at
    // least two rows; never more rows than the array holds. Empty when the
    // first parameter of that name is no such array.
    std::vector<Coord> CoordRows(const char* name, int count) const;

private:
    ApiMemo m_memo{};
    const ApiParam* m_params = nullptr;
    size_t m_count = 0;
};

// The element filter the add-on reads the plan with.
constexpr int32_t kPlanElementFilter = 6;

// How a scan ended.
struct PlanScanEnd {
    ApiErr count_error = API_OK;  // the count's error; nothing was visited
    bool read_failed = false;     // an element's read failed; the scan stopped there
    ApiErr read_error = API_OK;   // that read's error
};

// Visits every element of the type that the host's filter lets through,
// with its index, until visit returns false or a read fails.
PlanScanEnd ScanPlanElements(int32_t type,
                             const std::function<bool(int32_t index, const ApiElement&)>& visit);

// As ScanPlanElements; false when the elements cannot be counted.
bool ForEachPlanElement(int32_t type, const std::function<bool(int32_t index, const ApiElement&)>& visit);

// Visits every object of a library part. False when the objects cannot be
// counted.
bool ForEachPartObject(int libpart_index,
                       const std::function<void(const ApiElement&, const ObjectParams&)>& visit);

// Visits every 2D line. False when the lines cannot be counted.
bool ForEachPlanLine(const std::function<void(const ApiElement&)>& visit);

// The number truncated toward zero and held to the int range; none for a
// value that is no number.
std::optional<int> TruncatedInt(double value);

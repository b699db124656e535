// Plain plan elements besides the objects: 2D lines (joint lines, extension
// lines) and linear dimension chains.
#include "Hollvik/Hollvik.h"
#include "platform/HostServices.h"
#include "platform/Report.h"

// Starts from the host's line defaults and overrides the pen, line type, head byte and end points.
// A failed creation is reported and also returned, after the memo has been disposed of.
int Hollvik::CreateLine(short pen, short line_type, const Coord& begin, const Coord& end,
                        unsigned char head_byte, int* out_id, int* out_type) {
    ApiElement element{};
    element.head.type = API_ELEM_LINE;
    ApiMemo memo{};
    // A failure leaves the cleared record: the line is made from what there is.
    HostGetElementDefaults(&element, &memo);

    element.head.head_byte = head_byte;
    element.attr[0] = pen;
    element.attr[1] = line_type;
    element.line.begin = ApiCoord{begin.x, begin.y};
    element.line.end = ApiCoord{end.x, end.y};

    ApiErr err = HostCreateElement(&element, &memo);
    if (err != API_OK) ReportApiError(err, "Hollvik::CreateLine", "err \n");
    HostDisposeMemo(&memo);
    if (out_id != nullptr) *out_id = element.head.id;
    if (out_type != nullptr) *out_type = element.head.type;
    return err;
}

// Builds one dimension chain through n points. point_form and point_value go into the element and
// into the record of each point, so the whole chain shares them. Once the defaults have been
// requested, each way out disposes of the memo.
int Hollvik::CreateDimension(const Coord& ref_point, const Coord& direction, int n, const Coord* points,
                             int setting1, int setting2, int setting3, int point_form, int setting4,
                             double value1, double point_value, double value2, unsigned char head_byte,
                             int* out_id, int* out_type) {
    // Zero points are accepted, even with a null pointer. Refusing here comes before there is a
    // memo to dispose of.
    if (n < 0 || (n > 0 && points == nullptr)) return API_ERR_BADPARS;
    ApiElement element{};
    element.head.type = API_ELEM_DIMENSION;
    ApiMemo memo{};
    ApiErr err = HostGetElementDefaults(&element, &memo);
    // Without defaults no dimension is made, unlike in CreateLine, which goes on with a cleared
    // record.
    if (err != API_OK) {
        HostDisposeMemo(&memo);
        return err;
    }

    element.head.head_byte = head_byte;
    ApiDimensionPart& dim = element.dim;
    dim.ref_point = ApiCoord{ref_point.x, ref_point.y};
    dim.direction = ApiCoord{direction.x, direction.y};
    dim.setting1 = setting1;
    dim.setting2 = setting2;
    dim.setting3 = setting3;
    dim.point_form = point_form;
    dim.point_value = point_value;
    dim.setting4 = setting4;
    dim.value1 = value1;
    dim.value2 = value2;
    dim.point_count = n;

    // Points that came with the defaults need not number n, so they are dropped. The handle is
    // cleared to keep it from being freed twice, and it stays null when n is 0.
    if (memo.dim_points != nullptr) {
        HostFreeHandle(memo.dim_points);
        memo.dim_points = nullptr;
    }
    if (n > 0) {
        memo.dim_points = HostNewHandle(sizeof(ApiDimPoint) * static_cast<size_t>(n));
        ApiDimPoint* marks = static_cast<ApiDimPoint*>(HostHandleData(memo.dim_points));
        // Nothing has been created yet, so disposing of the memo is all the cleanup needed.
        if (marks == nullptr) {
            HostDisposeMemo(&memo);
            return API_ERR_MEMFULL;
        }
        for (int i = 0; i < n; ++i) {
            marks[i].pos = ApiCoord{points[i].x, points[i].y};
            marks[i].form = point_form;
            marks[i].value = point_value;
        }
    }

    err = HostCreateElement(&element, &memo);
    HostDisposeMemo(&memo);
    if (out_id != nullptr) *out_id = element.head.id;
    if (out_type != nullptr) *out_type = element.head.type;
    return err;
}

#include "HostText.h"

#include <cstdio>
#include <cstring>

#include "Encoding.h"
#include "Transcript.h"

namespace planhost {

namespace {

// The host's own names of its error codes, for the transcript.
struct ErrorName {
    ApiErr code;
    const char* name;
};

// A code missing here still prints, but as a bare number; this is how 0 comes out as "0".
const ErrorName kErrorNames[] = {
    {API_ERR_GENERAL, "API_ERR_GENERAL"},
    {API_ERR_MEMFULL, "API_ERR_MEMFULL"},
    {API_ERR_CANCEL, "API_ERR_CANCEL"},
    {API_ERR_BADID, "API_ERR_BADID"},
    {API_ERR_BADINDEX, "API_ERR_BADINDEX"},
    {API_ERR_DELETED, "API_ERR_DELETED"},
    {API_ERR_BADPARS, "API_ERR_BADPARS"},
    {API_ERR_BADELEMENT, "API_ERR_BADELEMENT"},
    {API_ERR_NOLIBPART, "API_ERR_NOLIBPART"},
    {API_ERR_BADLIBPARTINDEX, "API_ERR_BADLIBPARTINDEX"},
    {API_ERR_NOMEMO, "API_ERR_NOMEMO"},
    {API_ERR_NORESOURCE, "API_ERR_NORESOURCE"},
    {API_ERR_RESOURCEMODULE, "API_ERR_RESOURCEMODULE"},
    {API_ERR_UNDOREFUSED, "API_ERR_UNDOREFUSED"},
    {API_ERR_NOSESSION, "API_ERR_NOSESSION"},
    {API_ERR_REFUSED, "API_ERR_REFUSED"},
    {API_ERR_BADREQUEST, "API_ERR_BADREQUEST"},
    {API_ERR_DIALOG, "API_ERR_DIALOG"},
    {API_ERR_MISSINGFUNC, "API_ERR_MISSINGFUNC"},
};

}  // namespace

std::string ResultText(int32_t result) {
    for (const ErrorName& entry : kErrorNames) {
        if (entry.code == result) {
            char hex[16];
            // The cast shows a negative code by its bit pattern. "0x", eight digits and the ending
            // zero take 11 of the 16 bytes.
            std::snprintf(hex, sizeof hex, "0x%08X", uint32_t(result));
            return std::to_string(result) + " (" + hex + " " + entry.name + ")";
        }
    }
    return std::to_string(result);
}

// Conversion comes first because the second byte of a cp932 character can be 0x5C, a backslash,
// which escaping would take for a character of its own.
std::string ShowText(const std::string& cp932) {
    return "\"" + EscapeForTranscript(Cp932ToUtf8Lossy(cp932)) + "\"";
}

// strnlen stops at size, so a full field without an ending zero is not read past its end.
std::string ShowBounded(const char* cp932, size_t size) {
    return ShowText(std::string(cp932, strnlen(cp932, size)));
}

// Null shows as an empty text. Only one line end goes: "a\n\n" keeps its first.
std::string ShowLine(const char* cp932) {
    std::string text = cp932 != nullptr ? cp932 : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return EscapeForTranscript(Cp932ToUtf8Lossy(text));
}

namespace {

std::string ParamValueText(const ParamValue& p) {
    if (!p.IsArray()) return p.IsText() ? ShowText(p.Text()) : FormatNumber(p.value);
    std::vector<std::string> cells;
    if (p.IsText()) {
        for (const std::string& cell : p.Texts()) cells.push_back(ShowText(cell));
        while (!cells.empty() && cells.back() == "\"\"") cells.pop_back();
    } else {
        for (double cell : p.Numbers()) cells.push_back(FormatNumber(cell));
        size_t used = p.Numbers().size();
        while (used > 0 && p.Numbers()[used - 1] == 0.0) --used;
        cells.resize(used);
    }
    std::string text = "[";
    for (size_t i = 0; i < cells.size(); ++i) text += (i == 0 ? "" : " ") + cells[i];
    return text + "]";
}

}  // namespace

std::vector<std::string> ChangedParamLines(const PartLibrary& library, const PlanElement& object) {
    std::vector<std::string> lines;
    const LibraryPart* part = library.Part(object.record.object.libpart_index);
    for (const ParamValue& p : object.memo->params) {
        const ParamValue* base = part != nullptr ? FindParam(part->params, p.name) : nullptr;
        if (base != nullptr && *base == p) continue;
        lines.push_back(Cp932ToUtf8Lossy(p.name) + " = " + ParamValueText(p));
    }
    return lines;
}

std::string ElementLine(const PartLibrary& library, const PlanElement& e) {
    const ApiElement& r = e.record;
    std::string line = std::string(ElementTypeName(r.head.type)) + " " + std::to_string(r.head.index) + ":";
    auto points = [&](const std::vector<ApiCoord>& coords) {
        std::string text;
        for (size_t i = 1; i < coords.size(); ++i) text += " " + FormatPoint(coords[i].x, coords[i].y);
        return text;
    };
    auto arcs = [&]() {
        std::string text;
        for (const ApiArc& arc : e.memo->arcs)
            text += " arc " + std::to_string(arc.begin_index) + "-" + std::to_string(arc.end_index) + " " +
                    FormatNumber(arc.angle);
        return text;
    };
    switch (r.head.type) {
        case API_ELEM_POLYLINE:
            line += " attr " + std::to_string(r.attr[0]) + " " + std::to_string(r.attr[1]) + " " +
                    std::to_string(r.attr[2]) + ", " + std::to_string(r.poly.point_count) + " points" +
                    points(e.memo->coords) + arcs();
            break;
        case API_ELEM_HATCH: {
            line += " attr " + std::to_string(r.attr[0]) + " " + std::to_string(r.attr[1]) + " " +
                    std::to_string(r.attr[2]) + ", " + std::to_string(r.poly.point_count) + " points in " +
                    std::to_string(r.poly.contour_count) + " contours" + points(e.memo->coords) + arcs();
            break;
        }
        case API_ELEM_LINE:
            line += " pen " + std::to_string(r.attr[0]) + " ltype " + std::to_string(r.attr[1]) + " " +
                    FormatPoint(r.line.begin.x, r.line.begin.y) + " - " +
                    FormatPoint(r.line.end.x, r.line.end.y);
            break;
        case API_ELEM_OBJECT: {
            const LibraryPart* part = library.Part(r.object.libpart_index);
            line += " " + (part != nullptr ? ShowText(part->name) : std::string("?")) + " at " +
                    FormatPoint(r.object.pos.x, r.object.pos.y) + " angle " + FormatNumber(r.object.angle) +
                    " level " + FormatNumber(r.object.level) + " a " + FormatNumber(r.object.a) + " b " +
                    FormatNumber(r.object.b) + " head " + std::to_string(unsigned(r.head.head_byte)) + ", " +
                    std::to_string(e.memo->params.size()) + " parameters";
            break;
        }
        case API_ELEM_DIMENSION: {
            line += " pen " + std::to_string(r.attr[0]) + " ref " +
                    FormatPoint(r.dim.ref_point.x, r.dim.ref_point.y) + " dir " +
                    FormatPoint(r.dim.direction.x, r.dim.direction.y) + ", " +
                    std::to_string(r.dim.point_count) + " points";
            for (const ApiDimPoint& p : e.memo->dim_points) line += " " + FormatPoint(p.pos.x, p.pos.y);
            break;
        }
        case API_ELEM_TEXT:
            line += " " + ShowText(e.memo->text) + " at " + FormatPoint(r.text.loc.x, r.text.loc.y) +
                    " angle " + FormatNumber(r.text.angle) + " size " + FormatNumber(r.text.size) +
                    " width " + FormatNumber(r.text.width);
            break;
        default:
            break;
    }
    return line;
}

}  // namespace planhost

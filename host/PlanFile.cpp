/*
 * Writes the plan's live elements as a JSON text and reads such a text back into an element
 * database. Writing goes type by type through WriteElement and hands the bytes on in pieces.
 * Reading parses the whole document, wraps each object in a Reader that checks keys and values,
 * fills record and memo in ReadElement, and adds the element once the checker accepts it. An
 * object is stored as its part's name plus the parameters that differ from that part's defaults,
 * so both directions depend on the library given. Refusals travel as PlanError from Fail to the
 * public functions, which return false with *error set.
 */
#include "PlanFile.h"

#include <cmath>
#include <unordered_map>
#include <nlohmann/json.hpp>

#include "Encoding.h"
#include "JsonLayout.h"
#include "JsonOutput.h"
#include "PlanTextEscape.h"

namespace planhost {

namespace {

using Json = nlohmann::ordered_json;

// The writer puts these two out and the reader insists on them, so a change of layout has to touch
// both directions.
constexpr const char* kFormat = "hollvik-plan";
constexpr int kVersion = 1;

// Thrown by Fail and caught in the public functions below.
struct PlanError {
    std::string text;
};
// A refusal is one line of the transcript: names and keys quoted from the
// file keep their control bytes as \xHH.
std::string OneLine(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string line;
    for (char c : text) {
        // Plain char may be signed: a UTF-8 byte such as 0xE3 would be negative, fail the test
        // against 0x20 and give a negative index into kHex. As unsigned it passes through
        // unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            line += c;
            continue;
        }
        // A line feed, 0x0A, becomes the four characters \x0A: the high half picks '0', the low
        // half 'A'.
        line += "\\x";
        line += kHex[byte >> 4];
        line += kHex[byte & 0xF];
    }
    return line;
}
// Cleaning the text here lets callers quote names and keys straight from the file.
[[noreturn]] void Fail(const std::string& text) { throw PlanError{OneLine(text)}; }

// ------------------------------------------------------------ writing

// Part names and parameter names in their JSON form (UTF-8, bytes that are
// not cp932 in their escape form, quoted and escaped), made once each: a
// plan holds thousands of objects of a dozen parts.
class NameTexts {
public:
    // The reference stays good while more names are added, since an unordered_map does not move
    // its elements when it grows. Text values of parameters go through the same store.
    const std::string& Of(const std::string& cp932) {
        auto found = m_quoted.find(cp932);
        if (found != m_quoted.end()) return found->second;
        return m_quoted.emplace(cp932, JsonLayoutWriter::Quoted(PlanTextFromCp932(cp932))).first->second;
    }

private:
    std::unordered_map<std::string, std::string> m_quoted;
};

// The element a refusal names ("objects 12"), put into words only then.
struct ElementPlace {
    int16_t type;
    int32_t index;
    std::string Text() const { return std::string(ElementTypeName(type)) + " " + std::to_string(index); }
};

// For a point that stands alone under a key. It opens a list of its own, so inside a list that is
// already open WriteInnerPoint is the one to use.
void WritePoint(JsonLayoutWriter& w, const ApiCoord& c) {
    w.OpenFlatList();
    w.Number(c.x);
    w.Number(c.y);
    w.CloseFlatList();
}

void WriteInnerPoint(JsonLayoutWriter& w, const ApiCoord& c) {
    w.OpenInner();
    w.Number(c.x);
    w.Number(c.y);
    w.CloseInner();
}

// The counterpart of ReadHead, which expects exactly three attr numbers.
void WriteAttr(JsonLayoutWriter& w, const ApiElement& r) {
    w.Key("attr");
    w.OpenFlatList();
    for (int k = 0; k < 3; ++k) w.Scalar(r.attr[k]);
    w.CloseFlatList();
    w.Field("head_byte", r.head.head_byte);
}

// Each arc is [first point, last point, angle]. The point numbers are written as stored, counting
// from 1, and the reader refuses anything lower.
void WriteArcs(JsonLayoutWriter& w, const std::vector<ApiArc>& arcs) {
    w.Key("arcs");
    w.OpenFlatList();
    for (const ApiArc& arc : arcs) {
        w.OpenInner();
        w.Scalar(arc.begin_index);
        w.Scalar(arc.end_index);
        w.Scalar(arc.angle);
        w.CloseInner();
    }
    w.CloseFlatList();
}

// Writes the value only; the caller has already written the name and, where needed, the type and
// dimensions that tell the reader how to take it.
void WriteParamValue(JsonLayoutWriter& w, const ParamValue& p, NameTexts& names) {
    if (!p.IsArray()) {
        if (p.IsText()) {
            w.QuotedText(names.Of(p.Text()));
        } else {
            w.Number(p.value);
        }
        return;
    }
    // Trailing zeros and empty texts are left out (the stored arrays are
    // already without them); reading fills them in.
    w.OpenFlatList();
    if (p.IsText()) {
        // Only the tail is cut, because a cell is known by its place in the list: "a", "", "b", ""
        // is written as three items with the empty one in the middle kept.
        size_t used = p.Texts().size();
        while (used > 0 && p.Texts()[used - 1].empty()) --used;
        for (size_t i = 0; i < used; ++i) w.QuotedText(names.Of(p.Texts()[i]));
    } else {
        // -0.0 compares equal to 0.0, so the sign is tested too and a negative zero at the end is
        // kept: 2.5, 0, -0.0, 0 is written as three numbers.
        size_t used = p.Numbers().size();
        while (used > 0 && p.Numbers()[used - 1] == 0.0 && !std::signbit(p.Numbers()[used - 1])) --used;
        for (size_t i = 0; i < used; ++i) w.Number(p.Numbers()[i]);
    }
    w.CloseFlatList();
}

// The part's default of an object's parameter p at place i: an object's
// parameters are mostly in the part's own order, so the default at the same
// place is tried before the search by name (a part's names are unique).
const ParamValue* DefaultOf(const LibraryPart& part, const ParamValue& p, size_t i) {
    // Null when the part has no parameter of this name; the caller must then write the type as
    // well.
    if (i < part.params.size() && part.params[i].name == p.name) return &part.params[i];
    return FindParam(part.params, p.name);
}

// Compares how the value is laid out, not the value itself.
bool SameShape(const ParamValue& a, const ParamValue& b) {
    return a.type == b.type && a.dim1 == b.dim1 && a.dim2 == b.dim2;
}

void WriteObject(JsonLayoutWriter& w, const PlanElement& e, const PartLibrary& library, const ElementPlace& where,
                 NameTexts& names) {
    const ApiElement& r = e.record;
    // The index is only a position in the loaded library. The file carries the part's name
    // instead, so reordering the library does not turn the objects into other parts.
    const LibraryPart* part = library.Part(r.object.libpart_index);
    if (part == nullptr) Fail(where.Text() + ": no library part " + std::to_string(r.object.libpart_index));
    w.Key("part");
    w.QuotedText(names.Of(part->name));
    WriteAttr(w, r);
    w.Key("pos");
    WritePoint(w, r.object.pos);
    w.Field("angle", r.object.angle);
    w.Field("level", r.object.level);
    w.Field("a", r.object.a);
    w.Field("b", r.object.b);
    w.Key("params");
    w.OpenObjectList();
    const std::vector<ParamValue>& params = e.memo->params;
    for (size_t i = 0; i < params.size(); ++i) {
        const ParamValue& p = params[i];
        const ParamValue* base = DefaultOf(*part, p, i);
        // ReadObject starts from the part's parameters, so one that equals its default need not be
        // written. This keeps an untouched object down to an empty list.
        if (base != nullptr && *base == p) continue;
        w.OpenObject();
        w.Key("name");
        w.QuotedText(names.Of(p.name));
        // The shape is written only when the reader could not take it from the default. A number
        // changed from 1.0 to 1.2 gives just name and value, while a parameter the part lacks, or
        // one whose dimensions changed, gets its type too.
        if (base == nullptr || !SameShape(*base, p)) {
            w.Key("type");
            w.Text(ParamTypeName(p.type));
            // The reader takes the whole shape from the item once a type is given, so an array has
            // to bring both dimensions, even if only one of them differs.
            if (p.IsArray()) {
                w.Field("dim1", p.dim1);
                w.Field("dim2", p.dim2);
            }
        }
        w.Key("value");
        WriteParamValue(w, p, names);
        w.CloseObject();
    }
    w.CloseObjectList();
}

// The keys written for each type must be the ones ReadElement allows for it, since the reader
// refuses an unknown key and a missing one alike.
void WriteElement(JsonLayoutWriter& w, const PlanElement& e, const PartLibrary& library, const ElementPlace& where,
                  NameTexts& names) {
    const ApiElement& r = e.record;
    const ElementMemoData& m = *e.memo;
    switch (r.head.type) {
        case API_ELEM_POLYLINE: {
            WriteAttr(w, r);
            w.Key("points");
            w.OpenFlatList();
            // coords[0] is a filler that makes point numbers start at 1, so a polyline of 3 points
            // holds 4 coords and the loop starts past the filler.
            for (size_t i = 1; i < m.coords.size(); ++i) WriteInnerPoint(w, m.coords[i]);
            w.CloseFlatList();
            WriteArcs(w, m.arcs);
            return;
        }
        case API_ELEM_HATCH: {
            WriteAttr(w, r);
            w.Key("contours");
            w.OpenObjectList();
            // contours[k] is the number of the last point of contour k, and contours[0] is 0. With
            // {0, 5, 9} the first contour is points 1 to 5 and the second 6 to 9.
            for (size_t k = 1; k < m.contours.size(); ++k) {
                w.OpenFlatList();
                for (int32_t i = m.contours[k - 1] + 1; i <= m.contours[k]; ++i)
                    WriteInnerPoint(w, m.coords[size_t(i)]);
                w.CloseFlatList();
            }
            w.CloseObjectList();
            WriteArcs(w, m.arcs);
            return;
        }
        case API_ELEM_OBJECT:
            WriteObject(w, e, library, where, names);
            return;
        case API_ELEM_LINE:
            WriteAttr(w, r);
            w.Key("begin");
            WritePoint(w, r.line.begin);
            w.Key("end");
            WritePoint(w, r.line.end);
            return;
        case API_ELEM_DIMENSION: {
            const ApiDimensionPart& d = r.dim;
            WriteAttr(w, r);
            w.Key("ref_point");
            WritePoint(w, d.ref_point);
            w.Key("direction");
            WritePoint(w, d.direction);
            w.Key("settings");
            w.OpenFlatList();
            // The list has no names in it, so this order is the meaning; ReadElement fills the
            // four fields in the same order.
            w.Scalar(d.setting1);
            w.Scalar(d.setting2);
            w.Scalar(d.setting3);
            w.Scalar(d.setting4);
            w.CloseFlatList();
            w.Field("point_form", d.point_form);
            w.Field("point_value", d.point_value);
            w.Field("value1", d.value1);
            w.Field("value2", d.value2);
            w.Key("points");
            w.OpenFlatList();
            // Dimension points have no filler in front, unlike coords, so all of them are written.
            for (const ApiDimPoint& p : m.dim_points) {
                w.OpenInner();
                w.Scalar(p.pos.x);
                w.Scalar(p.pos.y);
                w.Scalar(p.form);
                w.Scalar(p.value);
                w.CloseInner();
            }
            w.CloseFlatList();
            return;
        }
        case API_ELEM_TEXT: {
            const ApiTextPart& t = r.text;
            WriteAttr(w, r);
            w.Key("text");
            // Every text is kept, bytes that are not cp932 in their escape form.
            w.Text(PlanTextFromCp932(m.text));
            w.Key("loc");
            WritePoint(w, t.loc);
            w.Field("angle", t.angle);
            w.Field("size", t.size);
            w.Field("width", t.width);
            w.Field("anchor", t.anchor);
            w.Field("just", t.just);
            w.Field("color", t.color);
            w.Field("opaque", t.opaque);
            w.Key("extra");
            // Raw bytes, written as numbers; the reader takes each back as 0 to 255.
            w.ScalarList(m.text_extra);
            return;
        }
        default:
            Fail(where.Text() + ": unknown element type");
    }
}

// The name is both the key of the type's list in the file and the word used in refusals. A type
// added to KnownElementTypes needs a name here, since the callers use the result without a null
// test, and also a place among the top keys allowed in ReadPlanJson.
const char* ListName(int16_t type) {
    switch (type) {
        case API_ELEM_POLYLINE:
            return "polylines";
        case API_ELEM_HATCH:
            return "hatches";
        case API_ELEM_OBJECT:
            return "objects";
        case API_ELEM_LINE:
            return "lines";
        case API_ELEM_DIMENSION:
            return "dimensions";
        case API_ELEM_TEXT:
            return "texts";
        default:
            return nullptr;
    }
}

// ------------------------------------------------------------ reading

class Reader {
public:
    // The object is held by reference, so the parsed document must outlive the Reader; the place
    // text is its own copy.
    Reader(const Json& object, std::string where) : m_object(object), m_where(std::move(where)) {
        if (!object.is_object()) Fail(m_where + ": an object is expected");
    }

    // Every key of the object must be one the reader knows.
    void Only(std::initializer_list<const char*> keys) const {
        // Catches a misspelt key that would otherwise go unnoticed. It does not ask for keys to be
        // there: that is left to Get.
        for (auto it = m_object.begin(); it != m_object.end(); ++it) {
            bool known = false;
            for (const char* key : keys) known = known || it.key() == key;
            if (!known) Fail(m_where + ": unknown key \"" + it.key() + "\"");
        }
    }
    // The test has to come first, because operator[] on a const object must not be given a key
    // that is absent.
    const Json& Get(const char* key) const {
        if (!m_object.contains(key)) Fail(m_where + ": \"" + key + "\" is missing");
        return m_object[key];
    }
    bool Has(const char* key) const { return m_object.contains(key); }
    double Number(const char* key) const { return NumberOf(Get(key), m_where + " " + key); }
    // Both bounds are included in the range.
    int64_t Integer(const char* key, int64_t low, int64_t high) const {
        return IntegerOf(Get(key), m_where + " " + key, low, high);
    }
    std::string Text(const char* key) const { return TextOf(Get(key), m_where + " " + key); }
    ApiCoord Point(const char* key) const { return PointOf(Get(key), m_where + " " + key); }
    const Json& List(const char* key) const {
        const Json& value = Get(key);
        if (!value.is_array()) Fail(m_where + " " + key + ": a list is expected");
        return value;
    }
    const std::string& Where() const { return m_where; }

    // The static forms take a value directly, for list items, which have no key of their own; the
    // members above look up the key and then use them.
    static double NumberOf(const Json& v, const std::string& where) {
        if (!v.is_number()) Fail(where + ": a number is expected");
        double d = v.get<double>();
        if (!std::isfinite(d)) Fail(where + ": the number is not finite");
        return d;
    }
    // A number written as 3.0 is held as floating point and is refused here. The range is checked
    // in 64 bits, so callers can narrow the result to the type whose bounds they passed.
    static int64_t IntegerOf(const Json& v, const std::string& where, int64_t low, int64_t high) {
        if (!v.is_number_integer()) Fail(where + ": a whole number is expected");
        int64_t i = v.get<int64_t>();
        if (i < low || i > high) Fail(where + ": " + std::to_string(i) + " is out of range");
        return i;
    }
    static std::string TextOf(const Json& v, const std::string& where) {
        if (!v.is_string()) Fail(where + ": a text is expected");
        // Undoes the escape form that the writer gives to bytes that are not cp932, so such bytes
        // survive a round trip.
        auto text = Cp932FromPlanText(v.get<std::string>());
        if (!text) Fail(where + ": the text cannot be written in cp932");
        return *text;
    }
    static ApiCoord PointOf(const Json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 2) Fail(where + ": a point [x, y] is expected");
        return ApiCoord{NumberOf(v[0], where), NumberOf(v[1], where)};
    }

private:
    const Json& m_object;
    std::string m_where;
};

constexpr int64_t kShortLow = -32768;
constexpr int64_t kShortHigh = 32767;
// Written as a subtraction because the literal 2147483648 does not fit a 32-bit int.
constexpr int64_t kIntLow = -2147483647 - 1;
constexpr int64_t kIntHigh = 2147483647;

// Common to all element types, and the counterpart of WriteAttr.
void ReadHead(const Reader& r, ApiElement* e) {
    const Json& attr = r.List("attr");
    if (attr.size() != 3) Fail(r.Where() + " attr: three numbers are expected");
    for (size_t k = 0; k < 3; ++k)
        e->attr[k] = int16_t(Reader::IntegerOf(attr[k], r.Where() + " attr", kShortLow, kShortHigh));
    e->head.head_byte = uint8_t(r.Integer("head_byte", 0, 255));
}

// Point numbers are held to 1 or more here. Whether the element has that many points is not looked
// at in this step.
std::vector<ApiArc> ReadArcs(const Reader& r) {
    std::vector<ApiArc> arcs;
    for (const Json& item : r.List("arcs")) {
        if (!item.is_array() || item.size() != 3) Fail(r.Where() + " arcs: [first, last, angle] is expected");
        arcs.push_back(ApiArc{int32_t(Reader::IntegerOf(item[0], r.Where() + " arcs", 1, kIntHigh)),
                              int32_t(Reader::IntegerOf(item[1], r.Where() + " arcs", 1, kIntHigh)),
                              Reader::NumberOf(item[2], r.Where() + " arcs")});
    }
    return arcs;
}

// *p must already have its type and dimensions, since they decide what is accepted; only the value
// is replaced.
void ReadParamValue(const Json& value, const std::string& where, ParamValue* p) {
    if (!p->IsArray()) {
        if (p->IsText()) {
            p->SetText(Reader::TextOf(value, where));
            if (p->Text().size() >= API_PARAM_TEXT_SIZE) Fail(where + ": the text is longer than 255 bytes");
        } else {
            p->value = Reader::NumberOf(value, where);
        }
        return;
    }
    // Fewer values than cells are fine, as the writer leaves out the tail; an empty list is an
    // array with nothing set.
    if (!value.is_array() || value.size() > p->CellCount())
        Fail(where + ": a list of at most dim1 x dim2 values is expected");
    if (p->IsText()) {
        p->EditTexts().assign(value.size(), std::string());
        for (size_t i = 0; i < value.size(); ++i) p->EditTexts()[i] = Reader::TextOf(value[i], where);
        p->TrimCells();
    } else {
        p->EditNumbers().assign(value.size(), 0.0);
        for (size_t i = 0; i < value.size(); ++i) p->EditNumbers()[i] = Reader::NumberOf(value[i], where);
        p->TrimCells();
    }
}

// Rebuilds the full parameter list from the part's defaults and the changes in the file, so the
// library must hold a part of the stored name.
void ReadObject(const Reader& r, const PartLibrary& library, PlanElement* e) {
    r.Only({"part", "attr", "head_byte", "pos", "angle", "level", "a", "b", "params"});
    std::string name = r.Text("part");
    int32_t index = library.Find(name);
    // Quotes the file's own UTF-8 text, not the cp932 name that was searched for.
    if (index == 0) Fail(r.Where() + ": no library part named \"" + r.Get("part").get<std::string>() + "\"");
    const LibraryPart& part = *library.Part(index);
    ReadHead(r, &e->record);
    ApiObjectPart& o = e->record.object;
    o.libpart_index = index;
    o.pos = r.Point("pos");
    o.angle = r.Number("angle");
    o.level = r.Number("level");
    o.a = r.Number("a");
    o.b = r.Number("b");
    // A copy of all defaults comes first, and the items below then overwrite single entries or add
    // to the end.
    e->memo->params = part.params;
    // Each name's place in the list: an object may carry many parameters.
    std::unordered_map<std::string, size_t> place;
    // Places are kept as numbers, not pointers, because adding a parameter may move the whole list
    // in memory.
    for (size_t i = 0; i < e->memo->params.size(); ++i) place[e->memo->params[i].name] = i;
    size_t n = 0;
    for (const Json& item : r.List("params")) {
        Reader p(item, r.Where() + " params[" + std::to_string(n++) + "]");
        p.Only({"name", "type", "dim1", "dim2", "value"});
        std::string pname = p.Text("name");
        auto found = place.find(pname);
        ParamValue* target = found == place.end() ? nullptr : &e->memo->params[found->second];
        ParamValue shaped;
        // A type in the file wins over the default's: the value is then read in the shape the item
        // gives, and nothing of the part's own entry is kept.
        if (p.Has("type")) {
            shaped.name = pname;
            shaped.type = ParamTypeByName(p.Get("type").is_string() ? p.Get("type").get<std::string>() : "");
            if (shaped.type == 0) Fail(p.Where() + ": unknown parameter type");
            if (p.Has("dim1") != p.Has("dim2")) Fail(p.Where() + ": dim1 and dim2 go together");
            if (p.Has("dim1")) {
                shaped.dim1 = int32_t(p.Integer("dim1", 1, 1 << 20));
                shaped.dim2 = int32_t(p.Integer("dim2", 1, 1 << 20));
                // Each dimension may be in range and the product still too large: 2048 x 1024 is
                // 2097152 cells, twice the limit.
                if (int64_t(shaped.dim1) * shaped.dim2 > (1 << 20))
                    Fail(p.Where() + ": the array is too large");
            }
        } else if (target == nullptr) {
            // Without a type there is no default to take the shape from, so the value could not be
            // read.
            Fail(p.Where() + ": the part has no parameter \"" + p.Get("name").get<std::string>() +
                 "\" (give its type)");
        } else {
            // Takes over name, type and dimensions from the default; its value is replaced next.
            shaped = *target;
        }
        // Read into the separate copy, which goes into the list only when complete.
        ReadParamValue(p.Get("value"), p.Where() + " value", &shaped);
        if (target != nullptr) {
            *target = shaped;
        } else {
            // The size before push_back is the new entry's place: after 12 parameters it is 12.
            // Recording it means a later item of the same name replaces this one instead of adding
            // another.
            place[pname] = e->memo->params.size();
            e->memo->params.push_back(shaped);
        }
    }
}

// The type comes from the list the element stands in, and the counts in the record are taken from
// what was read into the memo, so the file does not state either of them and they cannot disagree
// with the points.
void ReadElement(int16_t type, const Reader& r, const PartLibrary& library, PlanElement* e) {
    e->record.head.type = type;
    ElementMemoData& m = *e->memo;
    switch (type) {
        case API_ELEM_POLYLINE: {
            r.Only({"attr", "head_byte", "points", "arcs"});
            ReadHead(r, &e->record);
            // The filler at place 0 that the writer skips. Four points in the file give five
            // coords, hence the count of size - 1 below.
            m.coords.push_back(ApiCoord{0, 0});
            for (const Json& p : r.List("points"))
                m.coords.push_back(Reader::PointOf(p, r.Where() + " points"));
            m.arcs = ReadArcs(r);
            e->record.poly.point_count = int32_t(m.coords.size() - 1);
            e->record.poly.arc_count = int32_t(m.arcs.size());
            return;
        }
        case API_ELEM_HATCH: {
            r.Only({"attr", "head_byte", "contours", "arcs"});
            ReadHead(r, &e->record);
            m.coords.push_back(ApiCoord{0, 0});
            // The starting 0 lets contour k be found as the points after contours[k - 1]. Contours
            // of 5 and 4 points give {0, 5, 9}, with 9 points and 2 contours in the record.
            m.contours.push_back(0);
            for (const Json& contour : r.List("contours")) {
                if (!contour.is_array()) Fail(r.Where() + " contours: lists of points are expected");
                for (const Json& p : contour) m.coords.push_back(Reader::PointOf(p, r.Where() + " contours"));
                // Taken after the contour's points are in, so it is the number of its last point.
                m.contours.push_back(int32_t(m.coords.size() - 1));
            }
            m.arcs = ReadArcs(r);
            e->record.poly.point_count = int32_t(m.coords.size() - 1);
            e->record.poly.arc_count = int32_t(m.arcs.size());
            e->record.poly.contour_count = int32_t(m.contours.size() - 1);
            return;
        }
        case API_ELEM_OBJECT:
            ReadObject(r, library, e);
            return;
        case API_ELEM_LINE:
            r.Only({"attr", "head_byte", "begin", "end"});
            ReadHead(r, &e->record);
            e->record.line.begin = r.Point("begin");
            e->record.line.end = r.Point("end");
            return;
        case API_ELEM_DIMENSION: {
            r.Only({"attr", "head_byte", "ref_point", "direction", "settings", "point_form", "point_value",
                    "value1", "value2", "points"});
            ReadHead(r, &e->record);
            ApiDimensionPart& d = e->record.dim;
            d.ref_point = r.Point("ref_point");
            d.direction = r.Point("direction");
            const Json& s = r.List("settings");
            if (s.size() != 4) Fail(r.Where() + " settings: four numbers are expected");
            // Ties each place in the list to its field, in the order WriteElement uses.
            int32_t* settings[4] = {&d.setting1, &d.setting2, &d.setting3, &d.setting4};
            for (size_t k = 0; k < 4; ++k)
                *settings[k] = int32_t(Reader::IntegerOf(s[k], r.Where() + " settings", kIntLow, kIntHigh));
            d.point_form = int32_t(r.Integer("point_form", kIntLow, kIntHigh));
            d.point_value = r.Number("point_value");
            d.value1 = r.Number("value1");
            d.value2 = r.Number("value2");
            for (const Json& p : r.List("points")) {
                std::string at = r.Where() + " points";
                if (!p.is_array() || p.size() != 4) Fail(at + ": [x, y, form, value] is expected");
                m.dim_points.push_back(ApiDimPoint{
                    ApiCoord{Reader::NumberOf(p[0], at), Reader::NumberOf(p[1], at)},
                    int32_t(Reader::IntegerOf(p[2], at, kIntLow, kIntHigh)), Reader::NumberOf(p[3], at)});
            }
            // The full size, without the - 1 of the other types, as there is no filler here.
            d.point_count = int32_t(m.dim_points.size());
            return;
        }
        case API_ELEM_TEXT: {
            r.Only({"attr", "head_byte", "text", "loc", "angle", "size", "width", "anchor", "just", "color",
                    "opaque", "extra"});
            ReadHead(r, &e->record);
            ApiTextPart& t = e->record.text;
            // Set apart from the text itself, so that an empty text still counts as present.
            m.has_text = true;
            m.text = r.Text("text");
            t.loc = r.Point("loc");
            t.angle = r.Number("angle");
            t.size = r.Number("size");
            t.width = r.Number("width");
            t.anchor = int32_t(r.Integer("anchor", kIntLow, kIntHigh));
            t.just = int32_t(r.Integer("just", kIntLow, kIntHigh));
            // Colour and opacity have narrower fields than the numbers above, so their bounds are
            // narrower too; a value beyond them is refused, not cut off.
            t.color = int16_t(r.Integer("color", kShortLow, kShortHigh));
            t.opaque = uint8_t(r.Integer("opaque", 0, 255));
            for (const Json& byte : r.List("extra"))
                m.text_extra.push_back(uint8_t(Reader::IntegerOf(byte, r.Where() + " extra", 0, 255)));
            return;
        }
        default:
            Fail(r.Where() + ": unknown element kind");
    }
}

}  // namespace

namespace {

// The bytes written so far are handed on when they are this many.
constexpr size_t kWritePiece = 64 * 1024;

// Writes the plan, handing its bytes to put (a std::string_view) a piece at
// a time; throws on a text that cannot be written.
template <typename Put>
void WritePlan(const ElementDatabase& plan, const PartLibrary& library, const Put& put) {
    // The writer puts its output into this buffer, so the buffer is declared first and outlives
    // it.
    JsonOutput buffer;
    JsonLayoutWriter w(&buffer);
    NameTexts names;
    w.OpenObject();
    w.Key("format");
    w.Text(kFormat);
    w.Key("version");
    w.Integer(kVersion);
    // A type without elements still gets its empty list. The reader does not insist on that and
    // takes a missing list as no elements.
    for (int16_t type : KnownElementTypes()) {
        w.Key(ListName(type));
        w.OpenObjectList();
        plan.ForEachLive(type, [&](const PlanElement& e) {
            w.OpenObject();
            WriteElement(w, e, library, ElementPlace{type, e.record.head.index}, names);
            w.CloseObject();
            // Looked at only between elements, so a piece can be larger than 64 KiB by the rest of
            // the last element. The view handed to put is of this buffer, so put must use or copy
            // the bytes before it returns: Clear follows at once.
            if (buffer.Size() >= kWritePiece) {
                put(buffer.Written());
                buffer.Clear();
            }
        });
        w.CloseObjectList();
    }
    w.CloseObject();
    buffer.Append('\n');
    // What is left since the last piece, at the least the closing of the document and the line
    // feed.
    put(buffer.Written());
}

}  // namespace

// The text is gathered in a local string and moved to *text at the end, so a refusal halfway
// leaves *text as it was.
bool WritePlanJson(const ElementDatabase& plan, const PartLibrary& library, std::string* text,
                   std::string* error) {
    try {
        std::string out;
        WritePlan(plan, library, [&](std::string_view piece) { out.append(piece); });
        *text = std::move(out);
        return true;
    } catch (const PlanError& e) {
        *error = e.text;
    } catch (const nlohmann::json::exception& e) {
        *error = e.what();
    }
    return false;
}

// Sends each piece to the stream as it is made, so the whole plan is not held in memory. Pieces
// sent before a refusal stay in the stream: after a false return it may hold the start of a plan.
bool WritePlanJson(const ElementDatabase& plan, const PartLibrary& library, std::ostream& out,
                   std::string* error) {
    try {
        WritePlan(plan, library,
                  [&](std::string_view piece) { out.write(piece.data(), std::streamsize(piece.size())); });
        return true;
    } catch (const PlanError& e) {
        *error = e.text;
    } catch (const nlohmann::json::exception& e) {
        *error = e.what();
    }
    return false;
}

// Elements go into *out one by one as they pass, so after a failure it still holds those read
// before the bad one. A caller that must keep its plan on failure should read into a separate
// database. The handler for parse_error stands before that for its base class, so that broken JSON
// and a wrong shape are told apart.
bool ReadPlanJson(const std::string& text, const PartLibrary& library, const ElementApi& checker,
                  ElementDatabase* out, std::string* error) {
    try {
        Json doc = Json::parse(text);
        Reader top(doc, "plan");
        top.Only({"format", "version", "polylines", "hatches", "objects", "lines", "dimensions", "texts"});
        if (!top.Get("format").is_string() || top.Get("format").get<std::string>() != kFormat)
            Fail("not a hollvik-plan file");
        // Version 2 is refused as unsupported, while a number outside 0 to 1000 is already refused
        // by the range check.
        if (top.Integer("version", 0, 1000) != kVersion) Fail("unsupported plan version");
        // Follows the known types, not the order of keys in the file, so elements are added in the
        // same order however the lists are arranged.
        for (int16_t type : KnownElementTypes()) {
            const char* list = ListName(type);
            if (!top.Has(list)) continue;
            size_t n = 0;
            for (const Json& item : top.List(list)) {
                // Counts from 0 by place in the list: the third polyline is polylines[2]. The
                // writer's refusals use the element's own index instead.
                std::string where = std::string(list) + "[" + std::to_string(n++) + "]";
                PlanElement element;
                ReadElement(type, Reader(item, where), library, &element);
                std::string reason;
                // The readers above check each value by itself; the checker judges the finished
                // element as a whole. It has to run before Add, which is given the element by
                // move.
                if (checker.Check(element, &reason) != API_OK) Fail(where + ": " + reason);
                out->Add(std::move(element));
            }
        }
        return true;
    } catch (const PlanError& e) {
        *error = e.text;
    } catch (const nlohmann::json::parse_error& e) {
        *error = std::string("invalid JSON: ") + e.what();
    } catch (const nlohmann::json::exception& e) {
        *error = std::string("wrong shape: ") + e.what();
    }
    return false;
}

}  // namespace planhost

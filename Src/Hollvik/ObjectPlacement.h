// Creating one object of a library part with some of its parameters set:
// the one pattern every member and accessory placement follows.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "geometry/Geometry.h"

// The names of the maker's parts, indexed by LibPart.
extern const char* const g_libpart_names[12];
// The building-body notation part; never recognised in the plan.
extern const char* const g_notation_part_name;

// HostSearchLibPart for a part name; releases the file location the search
// hands back. The index is written only on success.
ApiErr SearchPartIndex(const char* part_name, int32_t* index);

// The values a placement writes, by parameter name (compared without regard
// to case). A parameter of the part that no entry names keeps its default.
class ParamValues {
public:
    void Number(const char* name, double value);
    // A null text sets nothing: the parameter keeps the part's default.
    void Text(const char* name, const char* text);
    // A text array: the texts, then empty texts up to the array's cells.
    void TextArray(const char* name, std::vector<std::string> texts);
    // Rows (x, y) of a real array with two columns.
    void Coords(const char* name, const Coord* points, int count);
    // The number of points the coords entry puts into the part's array.
    void CoordCount(const char* name);

    enum class Kind { Number, Text, TextArray, Coords, CoordCount };
    struct Entry {
        Entry(Kind kind_, const char* name_) : kind(kind_), name(name_) {}
        Kind kind;
        const char* name;
        double number = 0.0;
        std::string text;
        std::vector<std::string> texts;
        const Coord* points = nullptr;
        int count = 0;
    };
    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

// Element fields a placement sets; an empty field keeps the element default
// (or, for a and b, the part's own size).
struct ObjectFields {
    Coord position;
    std::optional<double> angle;
    std::optional<double> level;
    std::optional<double> a;
    std::optional<double> b;
    unsigned char head_byte = 0;
};

// Search the part, read its parameters, take the object defaults, set the
// values, create the object and dispose of the memo. Returns the first host
// error; the new element's id and type go to the out parameters (either may
// be null).
int PlaceLibPartObject(const char* part_name, const ObjectFields& fields, const ParamValues& values,
                       int* out_id, int* out_type);

// Writes the values into a parameter list as PlaceLibPartObject does; the
// list's array handles are resized as needed.
ApiErr WriteParamValues(ApiParam* params, size_t count, const ParamValues& values);

// The loaded library: the maker's library parts as read from a
// "hollvik-library" JSON file. Part names and texts are UTF-8 in the file
// and cp932 here; the library index of a part is its 1-based position.
#pragma once

#include <string>
#include <vector>

#include "PlanRecords.h"

namespace planhost {

struct LibraryPart {
    std::string name;  // cp932
    double a = 1.0;
    double b = 1.0;
    std::string symbol;  // the plan view's drawing rule: coords, pillar, notation, table, rect
    std::string label;   // UTF-8, may be empty
    // rect: the plan depth in metres when the object's b is no plan size
    // (a fence panel is placed with b = 1); 0 draws b.
    double depth = 0.0;
    // rect: a size that follows one of the object's texts (a step is wider
    // on product line 2 and deeper with two steps): when the text parameter
    // holds exactly this cp932 text, the drawn a or b (when above 0) is this.
    struct SizeByText {
        std::string param;
        std::string text;  // cp932
        double a = 0.0;
        double b = 0.0;
    };
    std::vector<SizeByText> sizes;
    // rect: drawn on the right of the object's direction, not its left.
    bool right_side = false;
    std::vector<ParamValue> params;
};

class PartLibrary {
public:
    // Replaces the library on success; on failure keeps it and sets *error
    // to one line.
    bool LoadFile(const std::string& path, std::string* error);
    bool LoadText(const std::string& json_text, const std::string& origin, std::string* error);

    const std::string& Path() const { return m_path; }
    size_t Count() const { return m_parts.size(); }
    // Index 1-based; null when out of range.
    const LibraryPart* Part(int32_t index) const;
    // 1-based index of the part with exactly this cp932 name; 0 when none.
    int32_t Find(const std::string& cp932_name) const;

private:
    std::string m_path;
    std::vector<LibraryPart> m_parts;
};

}  // namespace planhost

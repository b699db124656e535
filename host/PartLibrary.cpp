/*
 * Turns the text of a library file into a list of parts that the rest of the host looks up by
 * 1-based index or by cp932 name. LoadFile hands the file's bytes to LoadText, which walks the
 * 'parts' list through ReadPart, and that calls ReadParam for each parameter. The helpers report
 * trouble by throwing through Fail with a text saying where in the file it lies. LoadText catches
 * this and puts it into *error. The loaded list is replaced only after the whole document has been
 * read, so a refused file leaves the earlier library in use.
 */
#include "PartLibrary.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Encoding.h"

namespace planhost {

namespace {

using nlohmann::json;

// Bounds each dimension and also their product, 1048576 cells.
constexpr int32_t kMaxArrayCells = 1 << 20;

const char* const kSymbols[] = {"coords", "pillar", "post", "notation", "table", "rect"};

struct LoadError {
    std::string text;
};

// Throwing lets the nested readers stop from any depth without handing a status back; LoadText is
// where it is caught.
[[noreturn]] void Fail(const std::string& text) { throw LoadError{text}; }

std::string ToCp932(const std::string& utf8, const std::string& where) {
    auto text = Utf8ToCp932(utf8);
    if (!text) Fail(where + ": text cannot be written in cp932");
    return *text;
}

double Number(const json& value, const std::string& where) {
    if (!value.is_number()) Fail(where + ": a number is expected");
    double v = value.get<double>();
    if (!std::isfinite(v)) Fail(where + ": the number is not finite");
    return v;
}

// A missing key gives 0, which marks a single value. A key that is present must be at least 1, so
// 0 cannot come from the file itself. The range is tested as int64_t before the value is narrowed.
int32_t Dimension(const json& param, const char* key, const std::string& where) {
    if (!param.contains(key)) return 0;
    const json& value = param[key];
    if (!value.is_number_integer() || value.get<int64_t>() < 1 || value.get<int64_t>() > kMaxArrayCells)
        Fail(where + ": '" + key + "' must be a whole number from 1");
    return value.get<int32_t>();
}

ParamValue ReadParam(const json& item, const std::string& where) {
    if (!item.is_object()) Fail(where + ": a parameter must be an object");
    ParamValue param;
    if (!item.contains("name") || !item["name"].is_string()) Fail(where + ": the parameter has no name");
    param.name = ToCp932(item["name"].get<std::string>(), where);
    // The length counts after conversion, because the limit is on cp932 bytes: ten kanji take 30
    // bytes in UTF-8 but 20 here.
    if (param.name.empty() || param.name.size() >= API_PARAM_NAME_SIZE)
        Fail(where + ": the parameter name must be 1 to 31 bytes");
    // A 'type' that is present but no string makes value() throw a json exception, which LoadText
    // reports as a wrong shape.
    std::string type = item.value("type", "");
    param.type = ParamTypeByName(type);
    if (param.type == 0) Fail(where + ": unknown parameter type '" + type + "'");
    param.dim1 = Dimension(item, "dim1", where);
    param.dim2 = Dimension(item, "dim2", where);
    // 'dim1' alone means one column: dim1 = 5 becomes 5 x 1, so the product below is the true cell
    // count.
    if (param.dim1 != 0 && param.dim2 == 0) param.dim2 = 1;
    if (param.dim1 == 0 && param.dim2 != 0) Fail(where + ": 'dim2' without 'dim1'");
    // Multiplied in 64 bits: both dimensions may reach 2^20, and 2^40 would overflow an int32_t.
    if (int64_t(param.dim1) * param.dim2 > kMaxArrayCells) Fail(where + ": the array is too large");
    const json* value = item.contains("value") ? &item["value"] : nullptr;
    if (!param.IsArray()) {
        if (param.IsText()) {
            if (value != nullptr && !value->is_string()) Fail(where + ": a text value is expected");
            param.SetText(value ? ToCp932(value->get<std::string>(), where) : std::string());
            if (param.Text().size() >= API_PARAM_TEXT_SIZE) Fail(where + ": the text is longer than 255 bytes");
        } else {
            param.value = value ? Number(*value, where) : 0.0;
        }
        return param;
    }
    // The list may be shorter than the array but not longer. Only the listed cells are stored, so
    // a 100 x 1 array with two values in the file starts with two cells, not 100.
    size_t cells = param.CellCount();
    if (value != nullptr && (!value->is_array() || value->size() > cells))
        Fail(where + ": an array value must be a list of at most dim1 x dim2 items");
    if (param.IsText()) {
        param.EditTexts().assign(value ? value->size() : 0, std::string());
        for (size_t i = 0; value && i < value->size(); ++i) {
            if (!(*value)[i].is_string()) Fail(where + ": a text is expected");
            param.EditTexts()[i] = ToCp932((*value)[i].get<std::string>(), where);
        }
        param.TrimCells();
    } else {
        param.EditNumbers().assign(value ? value->size() : 0, 0.0);
        for (size_t i = 0; value && i < value->size(); ++i) param.EditNumbers()[i] = Number((*value)[i], where);
        param.TrimCells();
    }
    return param;
}

// Only the name is required. Every other key that is missing leaves the default of LibraryPart, or
// "rect" for the symbol.
LibraryPart ReadPart(const json& item, const std::string& where) {
    if (!item.is_object()) Fail(where + ": a part must be an object");
    LibraryPart part;
    if (!item.contains("name") || !item["name"].is_string()) Fail(where + ": the part has no name");
    part.name = ToCp932(item["name"].get<std::string>(), where);
    // Taken from the record's own field, so the limit follows if that field's size changes; one
    // byte is left for the terminator.
    if (part.name.empty() || part.name.size() >= sizeof(ApiLibPart{}.name))
        Fail(where + ": the part name must be 1 to 127 bytes");
    if (item.contains("a")) part.a = Number(item["a"], where + " a");
    if (item.contains("b")) part.b = Number(item["b"], where + " b");
    part.symbol = item.value("symbol", "rect");
    bool known = false;
    for (const char* symbol : kSymbols) known = known || part.symbol == symbol;
    if (!known) Fail(where + ": unknown symbol '" + part.symbol + "'");
    if (item.contains("label")) {
        if (!item["label"].is_string()) Fail(where + ": the label must be a text");
        // Kept in UTF-8 as read, unlike the names and the size texts, which are converted to
        // cp932.
        part.label = item["label"].get<std::string>();
    }
    if (item.contains("depth")) {
        part.depth = Number(item["depth"], where + " depth");
        // 0 is the default and means that b is drawn, so a file that wants this leaves the key
        // out.
        if (!(part.depth > 0.0)) Fail(where + ": the depth must be above 0");
    }
    if (item.contains("sizes")) {
        if (!item["sizes"].is_array()) Fail(where + ": 'sizes' must be a list");
        for (const json& size : item["sizes"]) {
            if (!size.is_object() || !size.contains("param") || !size["param"].is_string() ||
                !size.contains("text") || !size["text"].is_string())
                Fail(where + ": a size needs a 'param' and a 'text'");
            LibraryPart::SizeByText rule;
            rule.param = ToCp932(size["param"].get<std::string>(), where);
            rule.text = ToCp932(size["text"].get<std::string>(), where);
            if (size.contains("a")) rule.a = Number(size["a"], where + " size a");
            if (size.contains("b")) rule.b = Number(size["b"], where + " size b");
            // One of the two is enough. A rule with only "a": 1.2 keeps b at 0, which leaves the
            // drawn b as it is.
            if (!(rule.a > 0.0) && !(rule.b > 0.0)) Fail(where + ": a size needs an 'a' or a 'b' above 0");
            part.sizes.push_back(rule);
        }
    }
    if (item.contains("side")) {
        // A value that is not a string compares unequal to both words and is refused here as well.
        if (item["side"] != "left" && item["side"] != "right") Fail(where + ": the side is 'left' or 'right'");
        part.right_side = item["side"] == "right";
    }
    if (item.contains("params")) {
        if (!item["params"].is_array()) Fail(where + ": 'params' must be a list");
        for (size_t i = 0; i < item["params"].size(); ++i) {
            ParamValue param = ReadParam(item["params"][i], where + " parameter " + std::to_string(i + 1));
            // Names are compared after conversion to cp932. The plan file finds an object's
            // defaults by these names, so they must be unique within a part.
            if (FindParam(part.params, param.name) != nullptr)
                Fail(where + ": parameter '" + item["params"][i]["name"].get<std::string>() + "' twice");
            part.params.push_back(std::move(param));
        }
    }
    return part;
}

}  // namespace

bool PartLibrary::LoadFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read the library file";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!LoadText(text.str(), path, error)) return false;
    m_path = path;
    return true;
}

// The handler for parse_error has to come before the one for json::exception, its base class, or
// broken JSON would be reported as a wrong shape.
bool PartLibrary::LoadText(const std::string& json_text, const std::string& origin, std::string* error) {
    try {
        json doc = json::parse(json_text);
        // The object test comes first because value() throws on anything else.
        if (!doc.is_object() || doc.value("format", "") != "hollvik-library")
            Fail("not a hollvik-library file");
        if (!doc.contains("version") || doc["version"] != 1) Fail("unsupported library version");
        if (!doc.contains("parts") || !doc["parts"].is_array()) Fail("the library has no 'parts' list");
        // Collected apart from m_parts, so that a failure in a late part drops the new list and
        // not the loaded one.
        std::vector<LibraryPart> parts;
        for (size_t i = 0; i < doc["parts"].size(); ++i) {
            LibraryPart part = ReadPart(doc["parts"][i], "part " + std::to_string(i + 1));
            // Find returns the first match, so a second part of the same name could not be reached
            // by name.
            for (const LibraryPart& other : parts)
                if (other.name == part.name)
                    Fail("part " + std::to_string(i + 1) + ": the name is used twice");
            parts.push_back(std::move(part));
        }
        m_parts = std::move(parts);
        m_path = origin;
        return true;
    } catch (const LoadError& e) {
        *error = origin + ": " + e.text;
    } catch (const json::parse_error& e) {
        *error = origin + ": invalid JSON: " + e.what();
    } catch (const json::exception& e) {
        *error = origin + ": wrong shape: " + e.what();
    }
    return false;
}

// The pointer leads into m_parts and holds only until the next successful load replaces the list.
const LibraryPart* PartLibrary::Part(int32_t index) const {
    if (index < 1 || size_t(index) > m_parts.size()) return nullptr;
    return &m_parts[size_t(index) - 1];
}

// 0 is free to mean "none" because indexes start at 1.
int32_t PartLibrary::Find(const std::string& cp932_name) const {
    for (size_t i = 0; i < m_parts.size(); ++i)
        if (m_parts[i].name == cp932_name) return int32_t(i + 1);
    return 0;
}

}  // namespace planhost

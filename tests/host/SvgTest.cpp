#include <cmath>
#include <map>
#include <regex>

#include "HostFixture.h"
#include "SvgWriter.h"

namespace planhost_test {
namespace {

// The order of the parts matters: Object takes a part by its position counted from 1, so the
// coords board is 1 and the step is 5. Some value lists are shorter than dim1 times dim2, as with
// coords, which gives 8 of its 10 numbers. Total holds one backslash once the JSON escape is read.
const char* kSymbolLibrary = R"({"format": "hollvik-library", "version": 1, "parts": [
  {"name": "Hollvikボード", "symbol": "coords", "params": [
     {"name": "num_coords", "type": "integer", "value": 3},
     {"name": "coords", "type": "real", "dim1": 5, "dim2": 2, "value": [0, 0, 1, 0, 1, 1, 9, 9]}]},
  {"name": "Hollvik束柱", "a": 0.1, "b": 0.1, "symbol": "pillar", "params": [{"name": "RAD", "type": "angle"}]},
  {"name": "躯体表記", "a": 2, "b": 0.15, "symbol": "notation"},
  {"name": "Hollvik拾出", "symbol": "table", "params": [
     {"name": "No", "type": "text", "dim1": 3, "dim2": 1, "value": ["ボード", "大引"]},
     {"name": "Const_Name", "type": "text", "dim1": 3, "dim2": 1, "value": ["1,200", "800"]},
     {"name": "Maker", "type": "text", "dim1": 3, "dim2": 1, "value": ["10", "2"]},
     {"name": "Item", "type": "text", "dim1": 3, "dim2": 1, "value": ["12,000", "1,600"]},
     {"name": "Total", "type": "text", "value": "\\13,600"}]},
  {"name": "Hollvikステップ", "a": 0.9, "b": 0.4, "symbol": "rect", "label": "step"}]})";

// Every tag closed in order, no stray '<' or '&' in text: enough to tell
// that a viewer will read the file.
bool WellFormed(const std::string& xml, std::string* why) {
    // Names of the elements opened and not yet closed, innermost last.
    std::vector<std::string> open;
    size_t i = xml.find("?>");
    // Starts behind the XML declaration, which has no closing tag and would otherwise stay on the
    // stack for ever.
    i = i == std::string::npos ? 0 : i + 2;
    while (i < xml.size()) {
        if (xml[i] == '&') {
            size_t semi = xml.find(';', i);
            // Without a semicolon up to 8 characters are quoted, enough for the message. A good
            // entity falls through to the test below, which steps over the '&' as over any other
            // character.
            std::string entity = xml.substr(i, semi == std::string::npos ? 8 : semi - i + 1);
            if (entity != "&amp;" && entity != "&lt;" && entity != "&gt;" && entity != "&quot;" &&
                entity != "&apos;") {
                *why = "bad entity " + entity;
                return false;
            }
        }
        if (xml[i] != '<') {
            ++i;
            continue;
        }
        // The first '>' ends the tag, so an attribute value has to carry that character as an
        // entity.
        size_t end = xml.find('>', i);
        if (end == std::string::npos) {
            *why = "unclosed tag";
            return false;
        }
        std::string tag = xml.substr(i + 1, end - i - 1);
        if (tag.find('<') != std::string::npos) {
            *why = "'<' inside a tag";
            return false;
        }
        // Leaves out the leading slash and stops at the first space, slash or '>': "rect x=..."
        // gives "rect" and "/text" gives "text". When nothing stops the name, find_first_of
        // returns npos, and substr cuts the huge count down to the end of the tag.
        std::string name = tag.substr(
            tag[0] == '/' ? 1 : 0, tag.find_first_of(" />", tag[0] == '/' ? 1 : 0) - (tag[0] == '/' ? 1 : 0));
        if (tag[0] == '/') {
            // A closing tag must match the innermost open element, so "<g><text></g>" fails here
            // although both names are known.
            if (open.empty() || open.back() != name) {
                *why = "</" + name + "> closes " + (open.empty() ? "nothing" : open.back());
                return false;
            }
            open.pop_back();
        } else if (tag.back() != '/') {
            // Self-closing tags end in a slash and are not pushed, because no closing tag will
            // come for them.
            open.push_back(name);
        }
        // Jumping past the whole tag means that the entity check above sees only what stands
        // between tags.
        i = end + 1;
    }
    if (!open.empty()) *why = "<" + open.back() + "> never closed";
    return open.empty();
}

class SvgTest : public HostFixture {
public:
    void SetUp() override {
        std::string error;
        // ASSERT_TRUE in SetUp keeps the test body from running when the library does not load;
        // error then says why.
        ASSERT_TRUE(host.LoadLibraryText(kSymbolLibrary, "symbols", &error)) << error;
    }
    std::string Svg() { return planhost::WritePlanSvg(host.Plan(), host.Library()); }
    // Places a part at the size its library entry gives: get_libpart_params fills a and b, and the
    // null last argument leaves its parameter list out. The memo stays empty, so parameter values
    // can only come from the library.
    void Object(int32_t part, ApiCoord pos, double angle) {
        ApiElement e{};
        e.head.type = API_ELEM_OBJECT;
        double a, b;
        T().get_libpart_params(C(), part, &a, &b, nullptr);
        e.object = ApiObjectPart{part, pos, angle, 0.0, a, b};
        ApiMemo m{};
        // An ASSERT inside a helper ends only the helper; the calling test records the failure and
        // goes on.
        ASSERT_EQ(T().create_element(C(), &e, &m), API_OK);
    }
};

TEST_F(SvgTest, SketchesLinesAndTextsByKind) {
    std::string error;
    ASSERT_TRUE(
        host.RunScriptText("draw polyline pen 4 0 0 4 0 4 3 0 3 close\n"
                           "draw polyline pen 1 0 3 4 3\n"
                           "draw polyline pen 2 4 0 arc 1.5 4 3\n"
                           "draw hatch pens 8 8 14 1 1 2 1 2 2 1 2\n"
                           "draw line pen 100 0 0 0 1\n"
                           "draw line pen 101 1 0 1 1\n"
                           "draw text 1 1 \"FL & <450> \\\"表\\\"\"",
                           "s", &error))
        << error;
    std::string svg = Svg();
    ASSERT_TRUE(WellFormed(svg, &error)) << error;
    EXPECT_NE(svg.find("font-family=\"&apos;IPAGothic&apos;, &apos;IPAPGothic&apos;, &apos;Noto Sans CJK JP&apos;, "
                       "sans-serif\""),
              std::string::npos);
    for (const char* cls : {"class=\"outline\"", "class=\"building\"", "class=\"fascia\"",
                            "class=\"opening\"", "class=\"joint-board\"", "class=\"joint-panel\""})
        EXPECT_NE(svg.find(cls), std::string::npos) << cls;
    EXPECT_NE(svg.find(">FL &amp; &lt;450&gt; &quot;表&quot;</text>"), std::string::npos);
    // The fascia's arc is drawn as an arc: counter-clockwise in the plan.
    EXPECT_NE(svg.find(" A"), std::string::npos);
    EXPECT_NE(svg.find(" 0 0 0 "), std::string::npos);

    // Y points up: the joint line from (0, 0) to (0, 1) runs up the page.
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(svg, m,
                          std::regex("joint-board\" data-pen=\"100\" data-ltype=\"1\" x1=\"([0-9.]+)\" "
                                     "y1=\"([0-9.]+)\" x2=\"([0-9.]+)\" y2=\"([0-9.]+)\"")));
    EXPECT_EQ(m[1], m[3]);
    EXPECT_GT(std::stod(m[2]), std::stod(m[4]));
    EXPECT_NEAR(std::stod(m[2]) - std::stod(m[4]), 1.0, 1e-9);  // one metre
}

// The plan at 1:100 on paper: one plan metre is one unit of the view and
// 10 mm of its width, with 0.6 m of margin round the plan.
TEST_F(SvgTest, TheViewIsThePlanAtOneToAHundredInMillimetres) {
    std::string error;
    ASSERT_TRUE(host.RunScriptText("draw line 0 0 4 3", "s", &error)) << error;
    std::string svg = Svg();
    EXPECT_NE(svg.find("width=\"52.0mm\" height=\"42.0mm\" viewBox=\"0 0 5.2000 4.2000\""), std::string::npos)
        << svg.substr(0, 300);
}

// No stroke of the style sheet is thinner than 0.25 mm on paper (0.025 plan
// metres), so that every line still shows on screen.
TEST_F(SvgTest, EveryStrokeIsAtLeastAQuarterMillimetreOnPaper) {
    std::string svg = Svg();
    size_t begin = svg.find("<style>"), end = svg.find("</style>");
    ASSERT_NE(begin, std::string::npos);
    std::string css = svg.substr(begin, end - begin);
    std::regex width("stroke-width:([0-9.]+)");
    size_t count = 0;
    for (std::sregex_iterator it(css.begin(), css.end(), width), stop; it != stop; ++it, ++count)
        EXPECT_GE(std::stod((*it)[1]), 0.025 - 1e-9) << (*it)[0];
    EXPECT_GE(count, 10u);
}

// The line runs along x, so only the x of each point counts: 0, 2.5 and 5.4 give gaps of 2.5 and
// 2.9 metres, labelled 2500 and 2900. The differing y values must not change them.
TEST_F(SvgTest, DimensionChainsShowMillimetres) {
    ApiElement dim{};
    dim.head.type = API_ELEM_DIMENSION;
    // The type is set before the defaults are fetched, and the test's own values come after, so
    // that the defaults cannot overwrite them.
    T().get_element_defaults(C(), &dim, nullptr);
    dim.dim.ref_point = {0, 4};
    dim.dim.direction = {1, 0};
    dim.dim.point_count = 3;
    std::vector<ApiDimPoint> points = {{{0, 3}, 2, 0}, {{2.5, 3}, 2, 0}, {{5.4, 2}, 2, 0}};
    ApiMemo m{};
    m.dim_points = NewArray(points);
    ASSERT_EQ(T().create_element(C(), &dim, &m), API_OK);
    // The memo is disposed before the drawing is written, so the labels must not depend on it any
    // longer.
    T().dispose_memo(C(), &m);
    std::string svg = Svg();
    EXPECT_NE(svg.find(">2500</text>"), std::string::npos);
    EXPECT_NE(svg.find(">2900</text>"), std::string::npos);
    std::string error;
    EXPECT_TRUE(WellFormed(svg, &error)) << error;
}

struct DimLabel {
    std::string text;
    double x, y;
};

std::vector<DimLabel> DimLabels(const std::string& svg) {
    std::regex label("<text class=\"dim-text\" transform=\"translate\\(([-0-9.]+) ([-0-9.]+)\\)[^>]*>([^<]*)</text>");
    std::vector<DimLabel> labels;
    for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it)
        labels.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    return labels;
}

// Points given out of order, one of them twice along the line: the labels
// are the gaps between neighbours along the direction, centred on each gap
// and standing on the side a reader looks from.
TEST(SvgDimensions, ChainsMeasureSortedFeetAlongTheirLine) {
    const struct {
        const char* name;
        ApiCoord ref, dir;
        std::vector<ApiCoord> points;
        std::vector<DimLabel> labels;  // positions in the view, in plan metres
    } cases[] = {
        // Canvas from x = 0 and up to y = 4: X(x) = x + 0.6, Y(y) = 4.6 - y; values 0.03 over the line.
        {"along x", {0, 4}, {1, 0}, {{5.4, 2}, {0, 3}, {2.5, 3}, {2.5, 1}},
         {{"2500", 1.85, 0.57}, {"2900", 4.55, 0.57}}},
        {"against x", {0, 4}, {-1, 0}, {{5.4, 2}, {0, 3}, {2.5, 3}, {2.5, 1}},
         {{"2900", 4.55, 0.57}, {"2500", 1.85, 0.57}}},
        // Canvas from x = 5 and up to y = 3; values read from the right, left of the line.
        {"along y", {6, 0}, {0, 1}, {{5, 3}, {5, 0}, {6, 1}}, {{"1000", 1.57, 3.10}, {"2000", 1.57, 1.60}}},
        {"one foot", {0, 0}, {1, 0}, {{1, 0}, {1, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        planhost::PlanHost one;
        ApiElement dim{};
        dim.head.type = API_ELEM_DIMENSION;
        one.HostTable().get_element_defaults(one.Context(), &dim, nullptr);
        dim.dim.ref_point = c.ref;
        dim.dim.direction = c.dir;
        dim.dim.point_count = int32_t(c.points.size());
        std::vector<ApiDimPoint> points;
        for (ApiCoord p : c.points) points.push_back({p, 2, 0});
        ApiMemo m{};
        m.dim_points = one.HostTable().handle_new(one.Context(), int32_t(points.size() * sizeof(ApiDimPoint)));
        std::memcpy(one.HostTable().handle_data(one.Context(), m.dim_points), points.data(),
                    points.size() * sizeof(ApiDimPoint));
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &dim, &m), API_OK);
        one.HostTable().dispose_memo(one.Context(), &m);
        std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());
        std::vector<DimLabel> labels = DimLabels(svg);
        ASSERT_EQ(labels.size(), c.labels.size()) << svg;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.labels[i].text) << i;
            EXPECT_NEAR(labels[i].x, c.labels[i].x, 0.0002) << i;
            EXPECT_NEAR(labels[i].y, c.labels[i].y, 0.0002) << i;
        }
        // One tick for each distinct foot: two lines crossing at it.
        size_t ticks = 0;
        for (size_t at = svg.find("class=\"dim\" x1"); at != std::string::npos;
             at = svg.find("class=\"dim\" x1", at + 1))
            ++ticks;
        size_t feet = c.labels.size() + 1;
        EXPECT_EQ(ticks, c.points.size() + feet + (feet >= 2 ? 1 : 0)) << "witness lines, ticks, the line";
    }
}

TEST_F(SvgTest, LibraryPartsByTheirSymbolRule) {
    Object(1, {10, 10}, 0);        // coords: the first num_coords rows
    Object(2, {0, 0}, 0);          // pillar
    Object(3, {0, 0}, 0);          // notation band
    Object(4, {0, -1}, 0);         // take-off table
    Object(5, {2, 0}, 1.5707963);  // rect, turned a quarter
    std::string svg = Svg();
    std::string error;
    ASSERT_TRUE(WellFormed(svg, &error)) << error;
    for (const char* cls : {"part-coords", "part-pillar", "part-notation", "part-table", "part-rect"})
        EXPECT_NE(svg.find(cls), std::string::npos) << cls;
    // Three corners of the board, not the fourth row of the array.
    std::smatch m;
    // Points are parted by single spaces, so two spaces mean three corners, as num_coords asks.
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("class=\"part-coords\" points=\"([^\"]*)\"")));
    EXPECT_EQ(std::count(m[1].first, m[1].second, ' '), 2);
    EXPECT_NE(svg.find(">ボード</text>"), std::string::npos);
    EXPECT_NE(svg.find(">12,000</text>"), std::string::npos);
    // In cp932 text the backslash byte is shown as a yen sign, and the drawing must write the real
    // character.
    EXPECT_NE(svg.find(">Total ¥13,600</text>"), std::string::npos);
    EXPECT_NE(svg.find("data-part=\"Hollvikステップ\""), std::string::npos);
    EXPECT_NE(svg.find(">step</text>"), std::string::npos);
}

// Columns as wide as their longest text (a double-byte character twice a
// single-byte one), names from the left, numbers flush right.
TEST(SvgTable, ColumnsFitTheirLongestTextAndNumbersAlignRight) {
    const char* library = R"({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "Hollvik拾出", "symbol": "table", "params": [
         {"name": "No", "type": "text", "dim1": 3, "dim2": 1, "value": ["オルテウッド 床材 882mm", "大引"]},
         {"name": "Const_Name", "type": "text", "dim1": 3, "dim2": 1, "value": ["2,480", "800"]},
         {"name": "Maker", "type": "text", "dim1": 3, "dim2": 1, "value": ["3", "24"]},
         {"name": "Item", "type": "text", "dim1": 3, "dim2": 1, "value": ["7,440", "19,200"]},
         {"name": "Total", "type": "text", "value": "\\26,640"}]}]})";
    planhost::PlanHost one;
    std::string error;
    ASSERT_TRUE(one.LoadLibraryText(library, "table", &error)) << error;
    ApiElement e{};
    e.head.type = API_ELEM_OBJECT;
    e.object = ApiObjectPart{1, {0, 0}, 0.0, 0.0, 1.0, 1.0};
    ApiMemo m{};
    ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());

    // Text at 0.25 m (a single-byte character 0.125 m wide), 0.08 m either
    // side; each column as wide as its longest text, heading included: the
    // name 23 units (3.035 m), the price 5 (0.785 m), the quantity 4 for its
    // heading 数量 (0.66 m), the amount 6 (0.91 m), 5.39 m in all. Rows of
    // 0.4 m: the heading, two rows, the total; texts 0.075 m over a row's
    // foot. The table starts 0.6 m in.
    const struct {
        const char* text;
        double x, y;
        const char* anchor;
    } cells[] = {
        {"品名", 0.68, 0.925, "start"}, {"単価", 4.34, 0.925, "end"},
        {"数量", 5.00, 0.925, "end"},   {"金額", 5.91, 0.925, "end"},
        {"オルテウッド 床材 882mm", 0.68, 1.325, "start"}, {"2,480", 4.34, 1.325, "end"},
        {"3", 5.00, 1.325, "end"},      {"7,440", 5.91, 1.325, "end"},
        {"大引", 0.68, 1.725, "start"}, {"800", 4.34, 1.725, "end"},
        {"24", 5.00, 1.725, "end"},     {"19,200", 5.91, 1.725, "end"},
        {"Total ¥26,640", 5.91, 2.125, "end"},
    };
    std::regex text("<text class=\"part-table-(head|text)\" transform=\"translate\\(([-0-9.]+) ([-0-9.]+)\\) "
                    "scale\\(0.0100\\)\" font-size=\"25.0000\" text-anchor=\"([a-z]+)\">([^<]*)</text>");
    std::vector<std::smatch> found;
    for (std::sregex_iterator it(svg.begin(), svg.end(), text), end; it != end; ++it) found.push_back(*it);
    ASSERT_EQ(found.size(), std::size(cells)) << svg;
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(cells[i].text);
        EXPECT_EQ(found[i][1], i < 4 ? "head" : "text");
        EXPECT_EQ(found[i][5], cells[i].text);
        EXPECT_NEAR(std::stod(found[i][2]), cells[i].x, 0.0002);
        EXPECT_NEAR(std::stod(found[i][3]), cells[i].y, 0.0002);
        EXPECT_EQ(found[i][4], cells[i].anchor);
    }
    EXPECT_NE(svg.find("class=\"part-table\" x=\"0.6000\" y=\"0.6000\" width=\"5.3900\" height=\"1.6000\""),
              std::string::npos)
        << svg;
    // The rule under the heading row.
    EXPECT_NE(svg.find("<line class=\"part-table\" x1=\"0.6000\" y1=\"1.0000\" x2=\"5.9900\" y2=\"1.0000\"/>"),
              std::string::npos);
}

// A fascia board is 12 mm thick, 0.12 mm on paper: it gets a class of its
// own with a heavier stroke; a floor board of 145 mm and a fence panel of
// 30 mm (a rect, not an outlined member) keep their symbol's class.
TEST(SvgThinMembers, OutlinesThinnerThanThreeCentimetresGetTheirOwnStroke) {
    const char* library = R"({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "fascia", "symbol": "coords", "params": [{"name": "num_coords", "type": "integer", "value": 4},
         {"name": "coords", "type": "real", "dim1": 4, "dim2": 2, "value": [0, 0, 2, 0, 2, 0.012, 0, 0.012]}]},
      {"name": "edge", "symbol": "coords", "params": [{"name": "num_coords", "type": "integer", "value": 4},
         {"name": "coords", "type": "real", "dim1": 4, "dim2": 2, "value": [0, 0, 2, 0, 2, 0.031, 0, 0.031]}]},
      {"name": "board", "symbol": "coords", "params": [{"name": "num_coords", "type": "integer", "value": 4},
         {"name": "coords", "type": "real", "dim1": 4, "dim2": 2, "value": [0, 0, 2, 0, 2, 0.145, 0, 0.145]}]},
      {"name": "fence", "a": 1.2, "b": 0.03, "symbol": "rect", "depth": 0.03}]})";
    planhost::PlanHost one;
    std::string error;
    ASSERT_TRUE(one.LoadLibraryText(library, "thin", &error)) << error;
    for (int32_t part : {1, 2, 3, 4}) {
        ApiElement e{};
        e.head.type = API_ELEM_OBJECT;
        e.object = ApiObjectPart{part, {0, double(part)}, 0.0, 0.0, 1.2, 1.0};
        ApiMemo m{};
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    }
    std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());
    std::regex drawn("data-part=\"([a-z]+)\"><title>[a-z]+</title>\n<polygon class=\"([a-z-]+)\"");
    std::map<std::string, std::string> classes;
    for (std::sregex_iterator it(svg.begin(), svg.end(), drawn), end; it != end; ++it) classes[(*it)[1]] = (*it)[2];
    EXPECT_EQ(classes["fascia"], "part-thin");
    EXPECT_EQ(classes["edge"], "part-coords");  // 2 x 0.031: 2ab / (2a + 2b) is 0.0305
    EXPECT_EQ(classes["board"], "part-coords");
    EXPECT_EQ(classes["fence"], "part-rect");
    EXPECT_NE(svg.find(".part-thin{"), std::string::npos);
}

TEST(SvgDepth, RectWithADepthDrawsItInsteadOfTheObjectsB) {
    // A fence panel is placed with b = 1, which is no plan size.
    const char* library = R"({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "fence", "a": 1.2, "b": 0.03, "symbol": "rect", "depth": 0.03},
      {"name": "step", "a": 0.8, "b": 0.4, "symbol": "rect"}]})";
    planhost::PlanHost one;
    std::string error;
    ASSERT_TRUE(one.LoadLibraryText(library, "depth", &error)) << error;
    for (int32_t part : {1, 2}) {
        ApiElement e{};
        e.head.type = API_ELEM_OBJECT;
        e.object = ApiObjectPart{part, {0, 0}, 0.0, 0.0, 2.0, 1.0};
        ApiMemo m{};
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    }
    std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());
    std::regex corners("class=\"part-rect\" points=\"([0-9.]+),([0-9.]+) [0-9.,]+ [0-9.]+,([0-9.]+) ");
    std::vector<double> depths;
    for (std::sregex_iterator it(svg.begin(), svg.end(), corners), end; it != end; ++it)
        depths.push_back(std::stod((*it)[2]) - std::stod((*it)[3]));
    ASSERT_EQ(depths.size(), 2u);
    EXPECT_NEAR(depths[0], 0.03, 1e-9);  // the part's depth
    EXPECT_NEAR(depths[1], 1.0, 1e-9);   // b = 1 m

    for (const char* bad : {"0", "-0.1", "\"deep\""}) {
        std::string text = std::string(R"({"format": "hollvik-library", "version": 1, "parts": [)") +
                           R"({"name": "fence", "symbol": "rect", "depth": )" + bad + "}]}";
        EXPECT_FALSE(one.LoadLibraryText(text, "bad", &error)) << bad;
    }
}

// A post is drawn where it stands: its square centred on its position,
// turned with it, while a panel starts at its position.
TEST(SvgPosts, PostSquareIsCentredOnItsPosition) {
    const char* library = R"({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "post", "a": 0.075, "b": 0.075, "symbol": "post"}]})";
    planhost::PlanHost one;
    std::string error;
    ASSERT_TRUE(one.LoadLibraryText(library, "post", &error)) << error;
    for (double angle : {0.0, 0.5}) {
        ApiElement e{};
        e.head.type = API_ELEM_OBJECT;
        e.object = ApiObjectPart{1, {1, 1}, angle, 0.0, 0.075, 0.075};
        ApiMemo m{};
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    }
    ApiElement line{};
    line.head.type = API_ELEM_LINE;
    one.HostTable().get_element_defaults(one.Context(), &line, nullptr);
    line.line = {{1, 1}, {3, 1}};
    ApiMemo none{};
    ASSERT_EQ(one.HostTable().create_element(one.Context(), &line, &none), API_OK);
    std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());

    std::smatch m;
    ASSERT_TRUE(std::regex_search(svg, m, std::regex("x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\"")));
    const double x = std::stod(m[1]), y = std::stod(m[2]);
    std::regex square("class=\"part-post\" points=\"([-0-9., ]+)\"");
    int squares = 0;
    for (std::sregex_iterator it(svg.begin(), svg.end(), square), end; it != end; ++it, ++squares) {
        std::string points = (*it)[1];
        std::regex number("[-0-9.]+");
        std::vector<double> v;
        for (std::sregex_iterator n(points.begin(), points.end(), number), e; n != e; ++n) v.push_back(std::stod(n->str()));
        ASSERT_EQ(v.size(), 8u);
        EXPECT_NEAR((v[0] + v[2] + v[4] + v[6]) / 4, x, 1e-3);
        EXPECT_NEAR((v[1] + v[3] + v[5] + v[7]) / 4, y, 1e-3);
        EXPECT_NEAR(std::hypot(v[2] - v[0], v[3] - v[1]), 0.075, 1e-3);
    }
    EXPECT_EQ(squares, 2);
}

struct DrawnText {
    double x, y;
    std::string anchor, rotation;
};

// A text "FL" of 1.0 m line length and 0.25 m height at (2, 1), optionally
// with a line from (0, 0) to (10, 10) that fixes the canvas.
std::string TextSvg(int32_t anchor, double angle, bool framed) {
    planhost::PlanHost one;
    ApiElement e{};
    e.head.type = API_ELEM_TEXT;
    one.HostTable().get_element_defaults(one.Context(), &e, nullptr);
    e.text.anchor = anchor;
    e.text.angle = angle;
    e.text.loc = {2, 1};
    e.text.size = 2.5;
    e.text.width = 1.0;
    ApiMemo m{};
    m.text = one.HostTable().handle_new(one.Context(), 3);
    std::memcpy(one.HostTable().handle_data(one.Context(), m.text), "FL", 3);
    EXPECT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    one.HostTable().dispose_memo(one.Context(), &m);
    if (framed) {
        ApiElement line{};
        line.head.type = API_ELEM_LINE;
        one.HostTable().get_element_defaults(one.Context(), &line, nullptr);
        line.line = {{0, 0}, {10, 10}};
        ApiMemo none{};
        EXPECT_EQ(one.HostTable().create_element(one.Context(), &line, &none), API_OK);
    }
    return planhost::WritePlanSvg(one.Plan(), one.Library());
}

bool FindText(const std::string& svg, DrawnText* drawn) {
    std::smatch m;
    if (!std::regex_search(svg, m,
                           std::regex("<text class=\"text\" transform=\"translate\\(([-0-9.]+) ([-0-9.]+)\\)"
                                      "(?: rotate\\(([-0-9.]+)\\))? scale\\(0.0100\\)\" font-size=\"25.0000\" "
                                      "text-anchor=\"([a-z]+)\">FL<")))
        return false;
    *drawn = {std::stod(m[1]), std::stod(m[2]), m[4], m[3]};
    return true;
}

// The anchor code puts the location on the text's box, turned with the
// text: the drawing stands on the box's base line at the anchor's column.
TEST(SvgTexts, TheAnchorPutsTheLocationOnTheTurnedBox) {
    constexpr double kQuarter = 1.5707963267948966;
    const struct {
        int32_t anchor;
        double angle;
        DrawnText drawn;  // X(x) = x + 0.6, Y(y) = 10.6 - y
    } cases[] = {
        {1, 0, {2.6, 9.85, "start", ""}},             // top left: base line 0.25 below
        {5, 0, {2.6, 9.725, "middle", ""}},           // the middle of the box
        {9, 0, {2.6, 9.6, "end", ""}},                // base line right
        {0, 0, {2.6, 9.6, "start", ""}},              // unknown: base line left
        {4, kQuarter, {2.725, 9.6, "start", "-90.0000"}},  // up is -x once turned
        {8, kQuarter, {2.6, 9.6, "middle", "-90.0000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << c.anchor << " angle " << c.angle);
        std::string svg = TextSvg(c.anchor, c.angle, true);
        DrawnText drawn;
        ASSERT_TRUE(FindText(svg, &drawn)) << svg;
        EXPECT_NEAR(drawn.x, c.drawn.x, 0.0002);
        EXPECT_NEAR(drawn.y, c.drawn.y, 0.0002);
        EXPECT_EQ(drawn.anchor, c.drawn.anchor);
        EXPECT_EQ(drawn.rotation, c.drawn.rotation);
    }
}

// The drawing's frame holds the text's box where the anchor put it: a lone
// text centred on its location stands in the middle of its drawing.
TEST(SvgTexts, ALoneCentredTextStandsInTheMiddle) {
    const struct {
        double angle;
        double width, height;  // of the drawing: the box and a 0.6 m margin round it
        double x, y;           // of the text
    } cases[] = {
        {0, 2.2, 1.45, 1.1, 0.725 + 0.125},
        {1.5707963267948966, 1.45, 2.2, 0.725 + 0.125, 1.1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        std::string svg = TextSvg(5, c.angle, false);
        std::smatch m;
        ASSERT_TRUE(std::regex_search(svg, m, std::regex("<svg [^>]*viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")));
        EXPECT_NEAR(std::stod(m[1]), c.width, 0.0002);
        EXPECT_NEAR(std::stod(m[2]), c.height, 0.0002);
        DrawnText drawn;
        ASSERT_TRUE(FindText(svg, &drawn)) << svg;
        EXPECT_NEAR(drawn.x, c.x, 0.0002);
        EXPECT_NEAR(drawn.y, c.y, 0.0002);
        EXPECT_EQ(drawn.anchor, "middle");
    }
}

// With no elements there are no extents to size the canvas from, and the writer must still return
// a complete svg element.
TEST_F(SvgTest, AnEmptyPlanIsStillADrawing) {
    std::string svg = Svg();
    std::string error;
    EXPECT_TRUE(WellFormed(svg, &error)) << error;
    EXPECT_NE(svg.find("<svg "), std::string::npos);
}

}  // namespace
}  // namespace planhost_test

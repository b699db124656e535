/*
 * Checks the SVG drawing that WritePlanSvg makes from a host's plan and its part library. Each
 * test puts elements into a plan, by script text or by create_element with an ApiMemo, writes the
 * drawing once the plan is complete, and then searches the returned string. WellFormed guards the
 * XML structure, while regular expressions and plain searches check classes, labels and pixel
 * positions. SvgTest loads a shared symbol library before each of its tests; tests that need a
 * plan holding just their own elements build a separate PlanHost. Plan lengths are metres, drawn
 * at 100 pixels a metre with y turned over, and dimension labels are millimetres.
 */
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

// Draws outlines, a hatch, two joint lines and a text that differ mainly in pen number, then looks
// for one class name per kind.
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
    // The quotes around the font names are written as entities because they stand inside an
    // attribute.
    EXPECT_NE(svg.find("font-family=\"&apos;Noto Sans CJK JP&apos;, &apos;IPAGothic&apos;, sans-serif\""),
              std::string::npos);
    for (const char* cls : {"class=\"outline\"", "class=\"building\"", "class=\"fascia\"",
                            "class=\"opening\"", "class=\"joint-board\"", "class=\"joint-panel\""})
        EXPECT_NE(svg.find(cls), std::string::npos) << cls;
    // Each of the characters &, <, > and the double quote must be escaped once; escaping '&' last
    // would turn "&lt;" into "&amp;lt;".
    EXPECT_NE(svg.find(">FL &amp; &lt;450&gt; &quot;表&quot;</text>"), std::string::npos);
    // The fascia's arc is drawn as an arc: counter-clockwise in the plan.
    EXPECT_NE(svg.find(" A"), std::string::npos);
    // In an SVG arc these zeros are the axis rotation, the large-arc flag and the sweep flag.
    // Sweep 0 turns counter-clockwise as seen on the page, where y grows downwards.
    EXPECT_NE(svg.find(" 0 0 0 "), std::string::npos);

    // Y points up: the joint line from (0, 0) to (0, 1) runs up the page.
    std::smatch m;
    // The pattern depends on the order in which the attributes are written, and its digits allow
    // no minus sign, so the line must lie inside the positive canvas. The matches point into svg,
    // which has to outlive m.
    ASSERT_TRUE(
        std::regex_search(svg, m,
                          std::regex("joint-board\" data-pen=\"100\" data-ltype=\"1\" x1=\"([0-9.]+)\" "
                                     "y1=\"([0-9.]+)\" x2=\"([0-9.]+)\" y2=\"([0-9.]+)\"")));
    EXPECT_EQ(m[1], m[3]);
    EXPECT_GT(std::stod(m[2]), std::stod(m[4]));
    EXPECT_DOUBLE_EQ(std::stod(m[2]) - std::stod(m[4]), 100.0);  // one metre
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

// Returns the labels in the order they stand in the SVG, which the chain test relies on. The
// class, x and y attributes must come first and in that order; whatever follows them in the tag is
// skipped.
std::vector<DimLabel> DimLabels(const std::string& svg) {
    std::regex label("<text class=\"dim-text\" x=\"([-0-9.]+)\" y=\"([-0-9.]+)\"[^>]*>([^<]*)</text>");
    std::vector<DimLabel> labels;
    for (std::sregex_iterator it(svg.begin(), svg.end(), label), end; it != end; ++it)
        labels.push_back({(*it)[3], std::stod((*it)[1]), std::stod((*it)[2])});
    return labels;
}

// Points given out of order, one of them twice along the line: the labels
// are the gaps between neighbours along the direction, centred on each gap
// and standing on the side a reader looks from.
TEST(SvgDimensions, ChainsMeasureSortedFeetAlongTheirLine) {
    // In "along x" the gap from 0 to 2.5 has its middle at 1.25, so its label stands at (1.25 +
    // 0.6) * 100 = 185. The line lies at pixel 60 and the label 3 pixels above it, at 57. Turning
    // the direction round reverses the order of the labels but not their places. "one foot" has
    // two points on the same foot, so there is no gap and no label.
    const struct {
        const char* name;
        ApiCoord ref, dir;
        std::vector<ApiCoord> points;
        std::vector<DimLabel> labels;  // positions in pixels
    } cases[] = {
        // Canvas from x = 0 and up to y = 4: X(x) = (x + 0.6) * 100, Y(y) = (4.6 - y) * 100.
        {"along x", {0, 4}, {1, 0}, {{5.4, 2}, {0, 3}, {2.5, 3}, {2.5, 1}},
         {{"2500", 185, 57}, {"2900", 455, 57}}},
        {"against x", {0, 4}, {-1, 0}, {{5.4, 2}, {0, 3}, {2.5, 3}, {2.5, 1}},
         {{"2900", 455, 57}, {"2500", 185, 57}}},
        // Canvas from x = 5 and up to y = 3; values read from the right, left of the line.
        {"along y", {6, 0}, {0, 1}, {{5, 3}, {5, 0}, {6, 1}}, {{"1000", 157, 310}, {"2000", 157, 160}}},
        {"one foot", {0, 0}, {1, 0}, {{1, 0}, {1, 2}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh host for each case keeps the earlier chains out of the label list and out of the
        // canvas size.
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
        // The handle is sized in bytes, not in points, and point_count above has to agree with it.
        m.dim_points = one.HostTable().handle_new(one.Context(), int32_t(points.size() * sizeof(ApiDimPoint)));
        std::memcpy(one.HostTable().handle_data(one.Context(), m.dim_points), points.data(),
                    points.size() * sizeof(ApiDimPoint));
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &dim, &m), API_OK);
        one.HostTable().dispose_memo(one.Context(), &m);
        std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());
        std::vector<DimLabel> labels = DimLabels(svg);
        // Stops on a wrong count, because the loop below indexes both lists with the same i.
        ASSERT_EQ(labels.size(), c.labels.size()) << svg;
        for (size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i].text, c.labels[i].text) << i;
            // The tolerance leaves room for coordinates rounded to hundredths of a pixel.
            EXPECT_NEAR(labels[i].x, c.labels[i].x, 0.011) << i;
            EXPECT_NEAR(labels[i].y, c.labels[i].y, 0.011) << i;
        }
        // One tick for each distinct foot: two lines crossing at it.
        size_t ticks = 0;
        // The closing quote in the pattern keeps "dim-text" labels out of the count.
        for (size_t at = svg.find("class=\"dim\" x1"); at != std::string::npos;
             at = svg.find("class=\"dim\" x1", at + 1))
            ++ticks;
        size_t feet = c.labels.size() + 1;
        // For "along x" that is 4 witness lines, 3 feet and the dimension line, 8 in all. With a
        // single foot the line is left out, which gives 2 + 1 = 3.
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

TEST(SvgDepth, RectWithADepthDrawsItInsteadOfTheObjectsB) {
    // A fence panel is placed with b = 1, which is no plan size.
    const char* library = R"({"format": "hollvik-library", "version": 1, "parts": [
      {"name": "fence", "a": 1.2, "b": 0.03, "symbol": "rect", "depth": 0.03},
      {"name": "step", "a": 0.8, "b": 0.4, "symbol": "rect"}]})";
    planhost::PlanHost one;
    std::string error;
    ASSERT_TRUE(one.LoadLibraryText(library, "depth", &error)) << error;
    // Both parts are placed with the same a = 2 and b = 1, so the difference in drawn depth can
    // only come from the library's "depth".
    for (int32_t part : {1, 2}) {
        ApiElement e{};
        e.head.type = API_ELEM_OBJECT;
        e.object = ApiObjectPart{part, {0, 0}, 0.0, 0.0, 2.0, 1.0};
        ApiMemo m{};
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
    }
    std::string svg = planhost::WritePlanSvg(one.Plan(), one.Library());
    // Captures the y of the first and of the third corner, which lie opposite each other. Page y
    // grows downwards, so first minus third is the drawn depth.
    std::regex corners("class=\"part-rect\" points=\"([0-9.]+),([0-9.]+) [0-9.,]+ [0-9.]+,([0-9.]+) ");
    std::vector<double> depths;
    for (std::sregex_iterator it(svg.begin(), svg.end(), corners), end; it != end; ++it)
        depths.push_back(std::stod((*it)[2]) - std::stod((*it)[3]));
    ASSERT_EQ(depths.size(), 2u);
    EXPECT_DOUBLE_EQ(depths[0], 3.0);    // 0.03 m at 100 px a metre
    EXPECT_DOUBLE_EQ(depths[1], 100.0);  // b = 1 m

    // Zero, a negative number and a text each go into an otherwise valid library, so a refusal
    // must come from the depth.
    for (const char* bad : {"0", "-0.1", "\"deep\""}) {
        std::string text = std::string(R"({"format": "hollvik-library", "version": 1, "parts": [)") +
                           R"({"name": "fence", "symbol": "rect", "depth": )" + bad + "}]}";
        EXPECT_FALSE(one.LoadLibraryText(text, "bad", &error)) << bad;
    }
}

TEST_F(SvgTest, TextAnchorsPlaceTheLocationOnTheTextsBox) {
    // The numbers 1, 5 and 9 run from the top left through the middle to the bottom right of the
    // text's box. For 0 the '>' right behind text-anchor shows that no baseline attribute is
    // written.
    const struct {
        int32_t anchor;
        const char* placed;
    } cases[] = {
        {1, "text-anchor=\"start\" dominant-baseline=\"hanging\""},
        {5, "text-anchor=\"middle\" dominant-baseline=\"central\""},
        {9, "text-anchor=\"end\" dominant-baseline=\"alphabetic\""},
        {0, "text-anchor=\"start\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.anchor);
        planhost::PlanHost one;
        ApiElement e{};
        e.head.type = API_ELEM_TEXT;
        one.HostTable().get_element_defaults(one.Context(), &e, nullptr);
        e.text.anchor = c.anchor;
        ApiMemo m{};
        // Three bytes: two letters and the terminating zero.
        m.text = one.HostTable().handle_new(one.Context(), 3);
        std::memcpy(one.HostTable().handle_data(one.Context(), m.text), "FL", 3);
        ASSERT_EQ(one.HostTable().create_element(one.Context(), &e, &m), API_OK);
        one.HostTable().dispose_memo(one.Context(), &m);
        EXPECT_NE(planhost::WritePlanSvg(one.Plan(), one.Library()).find(c.placed), std::string::npos);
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

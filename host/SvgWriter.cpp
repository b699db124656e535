#include "SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "Encoding.h"
#include "TextMetrics.h"

namespace planhost {

namespace {

// The view is the plan at 1:100 on paper: its width and height are in
// millimetres and its user unit is the plan metre (1 m is 10 mm on paper).
constexpr double kPaperMillimetresPerMetre = 1000.0 / kDrawingScale;
constexpr double kMarginMetres = 0.6;
constexpr double kDimTextMetres = 0.2;  // height of dimension values: 2 mm on paper
constexpr double kDimTextGapMetres = 0.03;  // between a dimension line and its values
constexpr double kSameFootMetres = 0.0005;  // feet closer than this show no gap of their own
constexpr double kTableRowMetres = 0.4;  // take-off table row height
constexpr double kTableTextMetres = 0.25;  // 2.5 mm on paper, as the floor-level text
constexpr double kTableCellPadMetres = 0.08;  // between a cell's text and its column's edges
constexpr const char* kTableColumns[] = {"No", "Const_Name", "Maker", "Item"};  // name, price, quantity, amount
constexpr size_t kTableColumnCount = sizeof kTableColumns / sizeof kTableColumns[0];
// The heading row over those columns.
constexpr const char* kTableHeadings[kTableColumnCount] = {"品名", "単価", "数量", "金額"};
constexpr double kLabelTextMetres = 0.12;
constexpr double kTextUnitMetres = 0.01;
constexpr double kTickMetres = 0.05;
constexpr double kMinPillarMetres = 0.02;
// A member whose outline is thinner than this (a fascia board is 12 mm)
// would vanish at 1:100; it is drawn with a stroke of its own.
constexpr double kThinMemberMetres = 0.03;
constexpr double kPi = 3.14159265358979323846;
// IPAGothic is the Japanese font the set-up installs (fonts-ipafont-gothic).
constexpr const char* kFontFamily = "'IPAGothic', 'IPAPGothic', 'Noto Sans CJK JP', sans-serif";

// Stroke widths in millimetres on paper. Nothing is drawn thinner than
// kMinStrokeMm, which still shows as a line on screen at 100 %.
constexpr double kMinStrokeMm = 0.25;
constexpr double kSketchStrokeMm = 0.35;
constexpr double kBuildingStrokeMm = 0.5;
constexpr double kThinMemberStrokeMm = 0.35;
constexpr double kPanelJointStrokeMm = 0.6;  // a fascia joint is only as long as the board is thick

struct StrokeStyle {
    const char* selector;
    const char* paint;  // fill and stroke colours, dashes
    double width_mm;
};

constexpr StrokeStyle kStrokeStyles[] = {
    {".outline", "fill:none;stroke:#c81e1e", kSketchStrokeMm},
    {".building", "fill:none;stroke:#111;stroke-dasharray:0.14 0.04 0.03 0.04", kBuildingStrokeMm},
    {".fascia", "fill:none;stroke:#1565c0", kSketchStrokeMm},
    {".polyline", "fill:none;stroke:#888", kMinStrokeMm},
    {".opening", "fill:#bbb;fill-opacity:0.5;stroke:#555", kMinStrokeMm},
    {".hatch", "fill:#eee;fill-opacity:0.5;stroke:#999", kMinStrokeMm},
    {".line", "stroke:#333", kMinStrokeMm},
    {".joint-board", "stroke:#d35400", kMinStrokeMm},
    {".joint-panel", "stroke:#7b1fa2;stroke-linecap:square", kPanelJointStrokeMm},
    {".dim", "stroke:#2e7d32;fill:none", kMinStrokeMm},
    {".part-coords", "fill:#e9cfa4;fill-opacity:0.8;stroke:#7a5230", kMinStrokeMm},
    {".part-thin", "fill:#5a3a1e;stroke:#5a3a1e;stroke-linejoin:miter", kThinMemberStrokeMm},
    {".part-pillar", "fill:#666;stroke:#222", kMinStrokeMm},
    {".part-post", "fill:#8a5a2b;stroke:#3b2410", kMinStrokeMm},
    {".part-notation", "fill:#fff;stroke:#000", kMinStrokeMm},
    {".part-rect", "fill:#c9dcf0;fill-opacity:0.7;stroke:#1f3a5f", kMinStrokeMm},
    {".part-table", "fill:#fff;stroke:#444", kMinStrokeMm},
};
constexpr const char* kFillStyles =
    ".dashed{stroke-dasharray:0.08 0.04}"
    ".dim-text{fill:#2e7d32}"
    ".text{fill:#000}"
    ".part-table-text{fill:#000}"
    ".part-table-head{fill:#000;font-weight:bold}"
    ".label{fill:#333}";

struct Pt {
    double x, y;
};

Pt Add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }
Pt Sub(Pt a, Pt b) { return {a.x - b.x, a.y - b.y}; }
Pt Mul(Pt a, double k) { return {a.x * k, a.y * k}; }
double Dot(Pt a, Pt b) { return a.x * b.x + a.y * b.y; }
double Len(Pt a) { return std::sqrt(Dot(a, a)); }
// A positive angle turns counter-clockwise in plan axes: {1, 0} turned by a quarter turn becomes
// {0, 1}.
Pt Turn(Pt v, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Pt P(const ApiCoord& c) { return {c.x, c.y}; }

// Plan metres to a tenth of a millimetre.
std::string Num(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", v);
    std::string out = text;
    return out == "-0.0000" ? "0.0000" : out;
}

std::string StyleSheet() {
    std::string css;
    for (const StrokeStyle& style : kStrokeStyles)
        css += std::string(style.selector) + "{" + style.paint +
               ";stroke-width:" + Num(style.width_mm / kPaperMillimetresPerMetre) + "}";
    return css + kFillStyles;
}

const ParamValue* Param(const PlanElement& e, const char* name) { return FindParam(e.memo->params, name); }

// An array or a text under this name counts as missing and gives the fallback, just like a null
// from Param.
double ParamNumber(const PlanElement& e, const char* name, double fallback) {
    const ParamValue* p = Param(e, name);
    return p != nullptr && !p->IsArray() && !p->IsText() ? p->value : fallback;
}

// The display of an add-on text: a single-byte 0x5C shows as the yen sign,
// as the Japanese code page shows it.
std::string DisplayText(const std::string& cp932) {
    std::string out;
    size_t start = 0;
    for (size_t i = 0; i < cp932.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(cp932[i]);
        // The second byte of a double-byte character can itself be 0x5C, so lead and trail byte
        // are stepped over together. Without this the yen test would cut such a character in half.
        // A lead byte at the very end has no partner and falls through as ordinary text.
        if (IsCp932LeadByte(c) && i + 1 < cp932.size()) {
            ++i;
            continue;
        }
        if (c == 0x5C) {
            // Converts the run collected so far and appends the yen sign as UTF-8. The run always
            // ends between characters, so each piece can be converted by itself.
            out += Cp932ToUtf8Lossy(cp932.substr(start, i - start)) + "\xC2\xA5";
            start = i + 1;
        }
    }
    return out + Cp932ToUtf8Lossy(cp932.substr(start));
}

class SvgCanvas {
public:
    void Include(Pt p) {
        m_min.x = std::min(m_min.x, p.x);
        m_min.y = std::min(m_min.y, p.y);
        m_max.x = std::max(m_max.x, p.x);
        m_max.y = std::max(m_max.y, p.y);
    }
    bool Empty() const { return m_min.x > m_max.x; }
    void Frame() {
        if (Empty()) {
            m_min = {0, 0};
            m_max = {1, 1};
        }
    }
    // View coordinates are plan metres from the top left corner, y down.
    double X(double x) const { return x - m_min.x + kMarginMetres; }
    double Y(double y) const { return m_max.y - y + kMarginMetres; }
    std::string XY(Pt p) const { return Num(X(p.x)) + "," + Num(Y(p.y)); }
    double Width() const { return m_max.x - m_min.x + 2 * kMarginMetres; }
    double Height() const { return m_max.y - m_min.y + 2 * kMarginMetres; }

private:
    Pt m_min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    // Uses the negated max() because min() of a double is the smallest positive value, which would
    // break boxes lying wholly at negative coordinates.
    Pt m_max{-std::numeric_limits<double>::max(), -std::numeric_limits<double>::max()};
};

// ------------------------------------------------------------ geometry of each element

// Texts of a table, row by row, in cp932.
using TableCells = std::vector<std::vector<std::string>>;

struct Shape {
    std::vector<Pt> points;
    bool closed = true;
};

// The origin is a corner, not the centre: a runs along the turned x axis and b along the turned y
// axis. With positive sizes the corners go counter-clockwise in the plan.
std::vector<Pt> RectCorners(Pt origin, double a, double b, double angle) {
    Pt u = Turn({1, 0}, angle), n = Turn({0, 1}, angle);
    return {origin, Add(origin, Mul(u, a)), Add(Add(origin, Mul(u, a)), Mul(n, b)), Add(origin, Mul(n, b))};
}

// Local part coordinates are turned first and moved afterwards, so the part rotates about its own
// position.
Pt Place(const ApiObjectPart& o, Pt local) { return Add(P(o.pos), Turn(local, o.angle)); }

std::vector<Pt> PartOutline(const PlanElement& e, const LibraryPart& part) {
    const ApiObjectPart& o = e.record.object;
    if (part.symbol == "coords") {
        std::vector<Pt> pts;
        const ParamValue* coords = Param(e, "coords");
        if (coords == nullptr || coords->IsText() || coords->dim2 < 2) return pts;
        double wanted = ParamNumber(e, "num_coords", coords->dim1);
        int32_t n = std::clamp(int32_t(wanted), 0, coords->dim1);
        for (int32_t i = 0; i < n; ++i)
            pts.push_back(Place(o, {coords->Cell(size_t(i) * size_t(coords->dim2)),
                                    coords->Cell(size_t(i) * size_t(coords->dim2) + 1)}));
        return pts;
    }
    if (part.symbol == "pillar") {
        double side = std::max(o.a, kMinPillarMetres);
        double turn = Param(e, "RAD") != nullptr ? ParamNumber(e, "RAD", 0.0) : o.angle;
        std::vector<Pt> pts;
        for (Pt c : std::vector<Pt>{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
            pts.push_back(Add(P(o.pos), Turn(Mul(c, side), turn)));
        return pts;
    }
    if (part.symbol == "post") {
        // A post stands on its position: the square a x b centred there.
        Pt corner = Place(o, {-o.a / 2, -o.b / 2});
        return RectCorners(corner, o.a, o.b, o.angle);
    }
    if (part.symbol == "table") return {};
    // notation, rect
    double a = o.a, b = part.depth > 0.0 ? part.depth : o.b;
    for (const LibraryPart::SizeByText& size : part.sizes) {
        const ParamValue* text = Param(e, size.param.c_str());
        if (text == nullptr || !text->IsText() || text->Text() != size.text) continue;
        if (size.a > 0.0) a = size.a;
        if (size.b > 0.0) b = size.b;
    }
    return RectCorners(P(o.pos), a, part.right_side ? -b : b, o.angle);
}

// The unit direction of a dimension line; a zero direction measures along x.
Pt DimensionDirection(const ApiDimensionPart& d) {
    Pt dir = P(d.direction);
    double length = Len(dir);
    // Scaled to length 1 so that a dot product with it is a distance in metres along the line.
    return length > 0 ? Mul(dir, 1.0 / length) : Pt{1, 0};
}

// A text's box in the plan: its line length along the angle, its character
// height across it. The anchor code puts the location on that box: 1 to 3
// along its top (left, middle, right), 4 to 6 through its middle, 7 to 9 on
// its base line; any other code is the left end of the base line.
struct TextBox {
    std::vector<Pt> corners;  // base line left, base line right, top right, top left
    Pt anchor_on_base_line;   // the anchor's column, on the base line
    int column = 0;           // 0 left, 1 middle, 2 right
};

TextBox PlacedTextBox(const ApiTextPart& t) {
    bool known = t.anchor >= 1 && t.anchor <= 9;
    int column = known ? (t.anchor - 1) % 3 : 0;
    int row = known ? (t.anchor - 1) / 3 : 2;  // 0 top, 1 middle, 2 base line
    double width = t.width, height = TextHeightInPlan(t.size);
    Pt along = Turn({1, 0}, t.angle), up = Turn({0, 1}, t.angle);
    Pt below_anchor = Sub(P(t.loc), Mul(up, height * (2 - row) / 2.0));
    Pt origin = Sub(below_anchor, Mul(along, width * column / 2.0));
    TextBox box;
    box.corners = {origin, Add(origin, Mul(along, width)), Add(Add(origin, Mul(along, width)), Mul(up, height)),
                   Add(origin, Mul(up, height))};
    box.anchor_on_base_line = below_anchor;
    box.column = column;
    return box;
}

// ------------------------------------------------------------ the writer

class SvgPlanWriter {
public:
    SvgPlanWriter(const ElementDatabase& plan, const PartLibrary& library)
        : m_plan(plan), m_library(library) {}

    std::string Write() {
        Measure();
        m_canvas.Frame();
        std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + PaperLength(m_canvas.Width()) +
               "\" height=\"" + PaperLength(m_canvas.Height()) + "\" viewBox=\"0 0 " + Num(m_canvas.Width()) +
               " " + Num(m_canvas.Height()) + "\" font-family=\"" + XmlEscape(kFontFamily) + "\">\n";
        out += "<style>" + StyleSheet() + "</style>\n";
        out += "<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
        Group(&out, "hatches", API_ELEM_HATCH);
        Group(&out, "objects", API_ELEM_OBJECT);
        Group(&out, "polylines", API_ELEM_POLYLINE);
        Group(&out, "lines", API_ELEM_LINE);
        Group(&out, "dimensions", API_ELEM_DIMENSION);
        Group(&out, "texts", API_ELEM_TEXT);
        out += "</svg>\n";
        return out;
    }

private:
    static std::string PaperLength(double metres) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1fmm", metres * kPaperMillimetresPerMetre);
        return text;
    }

    void Measure() {
        m_plan.ForEachLive([&](const PlanElement& e) {
            for (Pt p : Extent(e)) m_canvas.Include(p);
        });
    }

    std::vector<Pt> Extent(const PlanElement& e) const {
        const ApiElement& r = e.record;
        std::vector<Pt> pts;
        switch (r.head.type) {
            case API_ELEM_POLYLINE:
            case API_ELEM_HATCH:
                for (size_t i = 1; i < e.memo->coords.size(); ++i) pts.push_back(P(e.memo->coords[i]));
                break;
            case API_ELEM_LINE:
                pts = {P(r.line.begin), P(r.line.end)};
                break;
            case API_ELEM_DIMENSION: {
                Pt ref = P(r.dim.ref_point), dir = DimensionDirection(r.dim);
                pts.push_back(ref);
                for (const ApiDimPoint& d : e.memo->dim_points) {
                    pts.push_back(P(d.pos));
                    pts.push_back(Add(ref, Mul(dir, Dot(Sub(P(d.pos), ref), dir))));
                }
                break;
            }
            case API_ELEM_TEXT: {
                pts = PlacedTextBox(r.text).corners;
                break;
            }
            case API_ELEM_OBJECT: {
                const LibraryPart* part = m_library.Part(r.object.libpart_index);
                pts.push_back(P(r.object.pos));
                if (part == nullptr) break;
                for (Pt p : PartOutline(e, *part)) pts.push_back(p);
                if (part->symbol == "table") {
                    TableLayout table = LayOutTable(e);
                    pts.push_back(Add(P(r.object.pos), {table.width, -table.height}));
                }
                break;
            }
            default:
                break;
        }
        return pts;
    }

    void Group(std::string* out, const char* name, int16_t type) {
        *out += "<g id=\"" + std::string(name) + "\">\n";
        if (type == API_ELEM_OBJECT) {
            for (const PlanElement* e : ObjectsInDrawingOrder()) *out += Element(*e);
        } else {
            m_plan.ForEachLive(type, [&](const PlanElement& e) { *out += Element(e); });
        }
        *out += "</g>\n";
    }

    // Outlined members by falling area, so that a slab lies under its
    // boards and a board under the joists it covers; the other symbols
    // after them in index order.
    std::vector<const PlanElement*> ObjectsInDrawingOrder() const {
        std::vector<std::pair<double, const PlanElement*>> outlined;
        std::vector<const PlanElement*> others;
        m_plan.ForEachLive(API_ELEM_OBJECT, [&](const PlanElement& e) {
            const LibraryPart* part = m_library.Part(e.record.object.libpart_index);
            if (part != nullptr && part->symbol == "coords") {
                outlined.emplace_back(Area(PartOutline(e, *part)), &e);
            } else {
                others.push_back(&e);
            }
        });
        std::stable_sort(outlined.begin(), outlined.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        std::vector<const PlanElement*> order;
        for (const auto& entry : outlined) order.push_back(entry.second);
        order.insert(order.end(), others.begin(), others.end());
        return order;
    }

    // About the width of a long, narrow outline: twice its area over its
    // perimeter (a x b gives ab / (a + b), near b when a is much longer).
    static double Thickness(const std::vector<Pt>& pts) {
        double perimeter = 0;
        for (size_t i = 0; i < pts.size(); ++i) perimeter += Len(Sub(pts[(i + 1) % pts.size()], pts[i]));
        return perimeter > 0 ? 2 * Area(pts) / perimeter : 0.0;
    }

    // Shoelace formula: the cross products of successive corners add up to twice the area, with a
    // sign that depends on the direction of travel and is dropped. For a rectangle of 2 by 1 the
    // sum is 4 or -4, giving 2. An empty outline gives 0.
    static double Area(const std::vector<Pt>& pts) {
        double twice = 0;
        for (size_t i = 0; i < pts.size(); ++i) {
            const Pt& a = pts[i];
            const Pt& b = pts[(i + 1) % pts.size()];
            twice += a.x * b.y - b.x * a.y;
        }
        return std::fabs(twice) / 2;
    }

    std::string Element(const PlanElement& e) const {
        switch (e.record.head.type) {
            case API_ELEM_POLYLINE:
                return Polyline(e);
            case API_ELEM_HATCH:
                return Hatch(e);
            case API_ELEM_LINE:
                return Line(e);
            case API_ELEM_DIMENSION:
                return Dimension(e);
            case API_ELEM_TEXT:
                return Text(e);
            case API_ELEM_OBJECT:
                return Object(e);
            default:
                return std::string();
        }
    }

    // A path through points first..last (1-based) with the memo's arcs.
    std::string PathThrough(const PlanElement& e, int32_t first, int32_t last) const {
        const std::vector<ApiCoord>& c = e.memo->coords;
        std::string d = "M" + m_canvas.XY(P(c[size_t(first)]));
        for (int32_t i = first; i < last; ++i) {
            Pt a = P(c[size_t(i)]), b = P(c[size_t(i) + 1]);
            const ApiArc* arc = nullptr;
            for (const ApiArc& candidate : e.memo->arcs)
                if (candidate.begin_index == i && candidate.end_index == i + 1) arc = &candidate;
            double chord = Len(Sub(b, a));
            if (arc != nullptr && chord > 0 && std::fabs(std::sin(arc->angle / 2)) > 1e-9) {
                double radius = chord / (2 * std::fabs(std::sin(arc->angle / 2)));
                int large = std::fabs(arc->angle) > kPi ? 1 : 0;
                int sweep = arc->angle > 0 ? 0 : 1;  // the view turns y: counter-clockwise draws as sweep 0
                d += " A" + Num(radius) + "," + Num(radius) + " 0 " + std::to_string(large) + " " +
                     std::to_string(sweep) + " " + m_canvas.XY(b);
            } else {
                d += " L" + m_canvas.XY(b);
            }
        }
        const ApiCoord& f = c[size_t(first)];
        const ApiCoord& l = c[size_t(last)];
        if (last > first + 1 && f.x == l.x && f.y == l.y) d += " Z";
        return d;
    }

    std::string Polyline(const PlanElement& e) const {
        const char* kind = e.record.attr[0] == 4   ? "outline"
                           : e.record.attr[0] == 1 ? "building"
                           : e.record.attr[0] == 2 ? "fascia"
                                                   : "polyline";
        return "<path class=\"" + std::string(kind) + "\" d=\"" +
               PathThrough(e, 1, e.record.poly.point_count) + "\"/>\n";
    }

    std::string Hatch(const PlanElement& e) const {
        const int16_t* a = e.record.attr;
        bool opening = a[0] == 8 && a[1] == 8 && a[2] == 14;
        std::string d;
        for (size_t k = 1; k < e.memo->contours.size(); ++k)
            d += (k > 1 ? " " : "") + PathThrough(e, e.memo->contours[k - 1] + 1, e.memo->contours[k]);
        return "<path class=\"" + std::string(opening ? "opening" : "hatch") +
               "\" fill-rule=\"evenodd\" d=\"" + d + "\"/>\n";
    }

    std::string Line(const PlanElement& e) const {
        const ApiElement& r = e.record;
        std::string cls = r.attr[0] == 100 ? "joint-board" : r.attr[0] == 101 ? "joint-panel" : "line";
        // The joint-panel class has its own dash pattern, which the dashed class, coming later in
        // the style sheet, would override.
        if (r.attr[1] != 1 && r.attr[0] != 101) cls += " dashed";
        return "<line class=\"" + cls + "\" data-pen=\"" + std::to_string(r.attr[0]) + "\" data-ltype=\"" +
               std::to_string(r.attr[1]) + "\" x1=\"" + Num(m_canvas.X(r.line.begin.x)) + "\" y1=\"" +
               Num(m_canvas.Y(r.line.begin.y)) + "\" x2=\"" + Num(m_canvas.X(r.line.end.x)) + "\" y2=\"" +
               Num(m_canvas.Y(r.line.end.y)) + "\"/>\n";
    }

    std::string Segment(Pt a, Pt b, const char* cls) const {
        return "<line class=\"" + std::string(cls) + "\" x1=\"" + Num(m_canvas.X(a.x)) + "\" y1=\"" +
               Num(m_canvas.Y(a.y)) + "\" x2=\"" + Num(m_canvas.X(b.x)) + "\" y2=\"" + Num(m_canvas.Y(b.y)) +
               "\"/>\n";
    }

    // Text at a plan point, turned by a plan angle; size in plan metres.
    // Glyphs are laid out in text units of kTextUnitMetres: renderers that
    // hint a font at its size in user units spoil a font only 0.15 units high.
    std::string TextAt(Pt at, double angle, double height, const std::string& utf8, const char* cls,
                       const char* anchor = "start") const {
        double degrees = -angle * 180.0 / kPi;
        return "<text class=\"" + std::string(cls) + "\" transform=\"translate(" + Num(m_canvas.X(at.x)) + " " +
               Num(m_canvas.Y(at.y)) + ")" + (degrees != 0.0 ? " rotate(" + Num(degrees) + ")" : std::string()) +
               " scale(" + Num(kTextUnitMetres) + ")\" font-size=\"" + Num(height / kTextUnitMetres) +
               "\" text-anchor=\"" + anchor + "\">" + XmlEscape(utf8) + "</text>\n";
    }

    // A chain measures along its dimension line: each point is projected
    // onto the line through the reference point, the feet are sorted along
    // the direction and coincident ones merged, and every gap between
    // neighbours carries its length.
    static std::vector<double> FeetAlong(const std::vector<ApiDimPoint>& points, Pt ref, Pt dir) {
        std::vector<double> feet;
        for (const ApiDimPoint& p : points) feet.push_back(Dot(Sub(P(p.pos), ref), dir));
        std::sort(feet.begin(), feet.end());
        std::vector<double> merged;
        // The distance is taken to the last foot kept, not to the last one seen. Feet at 0, 0.0003
        // and 0.0006 leave 0 and 0.0006.
        for (double t : feet)
            if (merged.empty() || t - merged.back() >= kSameFootMetres) merged.push_back(t);
        return merged;
    }

    // The angle at which a value along dir reads from below or from the right.
    static double ReadingAngle(Pt dir) {
        double angle = std::atan2(dir.y, dir.x);
        // Brings the angle into the range above -90 up to 90 degrees by half a turn: 180 becomes
        // 0, 135 becomes -45 and -90 becomes 90. The tolerance keeps a vertical line at 90 in
        // spite of rounding.
        if (angle > kPi / 2 + 1e-9 || angle <= -kPi / 2 + 1e-9) angle += angle > 0 ? -kPi : kPi;
        return angle;
    }

    std::string Dimension(const PlanElement& e) const {
        Pt dir = DimensionDirection(e.record.dim);
        Pt ref = P(e.record.dim.ref_point);
        auto on_line = [&](double t) { return Add(ref, Mul(dir, t)); };
        std::string out = "<g class=\"dim\">\n";
        Pt tick = Mul(Add(dir, Pt{-dir.y, dir.x}), kTickMetres);
        for (const ApiDimPoint& p : e.memo->dim_points)
            out += Segment(P(p.pos), on_line(Dot(Sub(P(p.pos), ref), dir)), "dim");
        std::vector<double> feet = FeetAlong(e.memo->dim_points, ref, dir);
        for (double t : feet) out += Segment(Sub(on_line(t), tick), Add(on_line(t), tick), "dim");
        if (feet.size() >= 2) {
            out += Segment(on_line(feet.front()), on_line(feet.back()), "dim");
            double angle = ReadingAngle(dir);
            Pt up = Turn({0, 1}, angle);
            for (size_t i = 0; i + 1 < feet.size(); ++i) {
                double mm = (feet[i + 1] - feet[i]) * 1000.0;
                Pt middle = Add(on_line((feet[i] + feet[i + 1]) / 2), Mul(up, kDimTextGapMetres));
                out += TextAt(middle, angle, kDimTextMetres, std::to_string(std::lround(mm)), "dim-text",
                              "middle");
            }
        }
        return out + "</g>\n";
    }

    std::string Text(const PlanElement& e) const {
        const ApiTextPart& t = e.record.text;
        static const char* const kAlongBaseLine[] = {"start", "middle", "end"};
        TextBox box = PlacedTextBox(t);
        return TextAt(box.anchor_on_base_line, t.angle, TextHeightInPlan(t.size), DisplayText(e.memo->text),
                      "text", kAlongBaseLine[box.column]);
    }

    // The take-off table's cells, row by row, as the add-on wrote them.
    TableCells TableRows(const PlanElement& e) const {
        const ParamValue* no = Param(e, kTableColumns[0]);
        size_t count = 0;
        if (no != nullptr && no->IsText())
            for (size_t i = 0; i < no->Texts().size(); ++i)
                if (!no->Texts()[i].empty()) count = i + 1;
        TableCells rows(count);
        for (size_t i = 0; i < count; ++i) {
            for (const char* column : kTableColumns) {
                const ParamValue* p = Param(e, column);
                rows[i].push_back(p != nullptr && p->IsText() ? p->TextCell(i) : "");
            }
        }
        return rows;
    }

    std::string TableTotal(const PlanElement& e) const {
        const ParamValue* total = Param(e, "Total");
        return std::string("Total ") + (total != nullptr && total->IsText() ? total->Text() : "");
    }

    static double CellTextLength(const std::string& cp932) {
        return TextWidthUnits(cp932) * kHalfWidthShare * kTableTextMetres;
    }

    // Each column as wide as its longest text; the total, under the
    // columns, widens the last one when the columns are too narrow for it.
    static std::vector<double> TableColumnWidths(const TableCells& rows, const std::string& total) {
        std::vector<double> widths(kTableColumnCount, 0.0);
        for (const std::vector<std::string>& row : rows)
            for (size_t c = 0; c < kTableColumnCount; ++c)
                widths[c] = std::max(widths[c], CellTextLength(row[c]) + 2 * kTableCellPadMetres);
        double sum = 0;
        for (double w : widths) sum += w;
        double needed = CellTextLength(total) + 2 * kTableCellPadMetres;
        if (sum < needed) widths.back() += needed - sum;
        return widths;
    }

    // The table as drawn: the heading row, then the add-on's rows, then
    // the total under them.
    struct TableLayout {
        TableCells rows;  // the heading row first
        std::string total;
        std::vector<double> widths;
        double width = 0;
        double height = 0;
    };

    TableLayout LayOutTable(const PlanElement& e) const {
        TableLayout table;
        std::vector<std::string> heading;
        for (const char* utf8 : kTableHeadings) heading.push_back(Utf8ToCp932(utf8).value_or(""));
        table.rows.push_back(heading);
        for (std::vector<std::string>& row : TableRows(e)) table.rows.push_back(std::move(row));
        table.total = TableTotal(e);
        table.widths = TableColumnWidths(table.rows, table.total);
        for (double w : table.widths) table.width += w;
        table.height = kTableRowMetres * double(table.rows.size() + 1);
        return table;
    }

    // Names read from the left; prices, quantities and amounts line up on
    // their last digit, and so do their headings.
    std::string Table(const PlanElement& e) const {
        Pt at = P(e.record.object.pos);
        TableLayout table = LayOutTable(e);
        std::string out = "<rect class=\"part-table\" x=\"" + Num(m_canvas.X(at.x)) + "\" y=\"" +
                          Num(m_canvas.Y(at.y)) + "\" width=\"" + Num(table.width) + "\" height=\"" +
                          Num(table.height) + "\"/>\n";
        double base = (kTableRowMetres - kTableTextMetres) / 2;
        for (size_t r = 0; r < table.rows.size(); ++r) {
            double y = at.y - kTableRowMetres * double(r + 1) + base;
            double left = at.x;
            for (size_t c = 0; c < kTableColumnCount; ++c) {
                bool number = c > 0;
                Pt cell = {number ? left + table.widths[c] - kTableCellPadMetres : left + kTableCellPadMetres, y};
                out += TextAt(cell, 0, kTableTextMetres, DisplayText(table.rows[r][c]),
                              r == 0 ? "part-table-head" : "part-table-text", number ? "end" : "start");
                left += table.widths[c];
            }
        }
        double under_heading = at.y - kTableRowMetres;
        out += Segment({at.x, under_heading}, {at.x + table.width, under_heading}, "part-table");
        out += TextAt({at.x + table.width - kTableCellPadMetres, at.y - table.height + base}, 0, kTableTextMetres,
                      DisplayText(table.total), "part-table-text", "end");
        return out;
    }

    std::string Object(const PlanElement& e) const {
        const LibraryPart* part = m_library.Part(e.record.object.libpart_index);
        if (part == nullptr) return std::string();
        std::string name = Cp932ToUtf8Lossy(part->name);
        std::string out = "<g class=\"object\" data-part=\"" + XmlEscape(name) + "\"><title>" +
                          XmlEscape(name) + "</title>\n";
        if (part->symbol == "table") {
            out += Table(e);
        } else {
            std::vector<Pt> outline = PartOutline(e, *part);
            if (outline.size() >= 2) {
                std::string points;
                for (Pt p : outline) points += (points.empty() ? "" : " ") + m_canvas.XY(p);
                bool thin = part->symbol == "coords" && Thickness(outline) < kThinMemberMetres;
                out += "<polygon class=\"" + (thin ? std::string("part-thin") : "part-" + part->symbol) +
                       "\" points=\"" + points + "\"/>\n";
            }
        }
        if (!part->label.empty())
            out +=
                TextAt(P(e.record.object.pos), e.record.object.angle, kLabelTextMetres, part->label, "label");
        return out + "</g>\n";
    }

    const ElementDatabase& m_plan;
    const PartLibrary& m_library;
    SvgCanvas m_canvas;
};

}  // namespace

// Serves both element text and attribute values, which is why quotes are escaped as well. Bytes
// from 0x80 up pass through, so UTF-8 text stays intact; the cast to unsigned keeps them from
// comparing as negative and being taken for control characters. Tab and newline are kept, a
// carriage return becomes a space.
std::string XmlEscape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&apos;";
                break;
            default:
                // Control characters are not allowed in XML 1.0 text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') {
                    out += ' ';
                } else {
                    out += c;
                }
        }
    }
    return out;
}

// The writer lives only for this call and the returned string does not depend on it, so the plan
// may change afterwards.
std::string WritePlanSvg(const ElementDatabase& plan, const PartLibrary& library) {
    return SvgPlanWriter(plan, library).Write();
}

}  // namespace planhost

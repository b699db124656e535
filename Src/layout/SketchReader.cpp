// Reads the user's sketches back into deck areas: deck outlines (polylines
// of kind 4), openings (hatches 8/8/14), building-body lines (kind 1) and
// fascia lines (kind 2), and checks what the layout cannot build.
#include <algorithm>
#include <cmath>

#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/SketchKind.h"
#include "geometry/SelfCrossing.h"
#include "geometry/ShapeEdges.h"
#include "layout/ChordExpansion.h"
#include "layout/SegmentSide.h"
#include "layout/SketchElements.h"
#include "layout/SketchShapeRules.h"
#include "platform/HostServices.h"
#include "platform/SystemServices.h"

namespace {

// Outline arcs of a smaller radius cannot be bent by the fascia boards.
constexpr double kMinOutlineRadius = 0.9;
// The largest width or depth of a sketch: no deck is larger, and a sketch
// drawn in millimetres (5400 for 5.4 m) is far beyond it.
constexpr double kMaxSketchExtent = 100.0;
// The last point of a sketch repeats the first when it is this near it.
constexpr double kClosingPointTolerance = 0.001;
// A central angle of a full turn or more is no arc between two corners.
constexpr double kFullTurn = 6.283185307179586;

const char* const kBadOutlineMessage = "デッキ外形図が不正です。";
const char* const kSmallRadiusMessage =
    "Ｒ部分が半径900mm未満になっています。\nデッキ外形図を修正してください";
const char* const kSteepEdgeMessage = "床板が45°以上で切断されています。デッキ外形図を修正してください";
const char* const kNoOutlineMessage = "外形領域が不正です。";
const char* const kBadOpeningMessage = "開口形状が不正です。";
const char* const kTooLargeMessage =
    "デッキの作図が大きすぎます。デッキ外形・躯体ライン・幕板ラインは幅・奥行きとも100m以内で作図してください"
    "（図面の単位はメートルです。ミリメートルで作図していませんか）。";

int Warn(const char* message) {
    ShowWarning(message);
    return kWarned;
}

// The host repeats the first point of a closed shape as its last one; a
// shape not closed keeps its last corner.
std::vector<Coord> WithoutClosingPoint(const std::vector<Coord>& points) {
    if (points.size() < 2 || (points.back() - points.front()).GetLength() > kClosingPointTolerance)
        return points;
    return std::vector<Coord>(points.begin(), points.end() - 1);
}

// Every point finite and the whole within the largest extent of a deck.
bool IsWithinSketchLimits(const std::vector<Coord>& points) {
    if (points.empty()) return true;
    Coord low = points.front(), high = points.front();
    for (const Coord& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
        low = Coord(std::min(low.x, p.x), std::min(low.y, p.y));
        high = Coord(std::max(high.x, p.x), std::max(high.y, p.y));
    }
    return high.x - low.x <= kMaxSketchExtent && high.y - low.y <= kMaxSketchExtent;
}

bool HasProperArcs(const std::vector<ApiArc>& arcs) {
    return std::all_of(arcs.begin(), arcs.end(), [](const ApiArc& arc) {
        return std::isfinite(arc.angle) && std::fabs(arc.angle) < kFullTurn;
    });
}

Coord EdgeEnd(const std::vector<Coord>& poly, size_t k) { return poly[(k + 1) % poly.size()]; }

// Reads every sketch element of the type that the filter lets through and
// wanted accepts, with its memo, and hands both to visit. A failed read ends
// the scan with what failed() returns (0 without failed); a non-zero result
// of visit ends it with that result.
template <typename Wanted, typename Visit>
int ReadSketches(int16_t type, Wanted wanted, int (*failed)(), Visit visit) {
    return ScanSketchElements(type, failed, [&](const ApiElement& element) -> std::optional<int> {
        if (!wanted(element)) return std::nullopt;
        SketchMemo memo;
        if (ReadSketchMemo(element, memo) != API_OK) return failed != nullptr ? failed() : 0;
        int result = visit(element, memo);
        if (result != 0) return result;
        return std::nullopt;
    });
}

bool IsSketchOfKind(const ApiElement& element, int16_t kind) { return element.attr[0] == kind; }

// --- outlines

bool HasAllowedEdges(const std::vector<Coord>& shape, int board_direction) {
    for (size_t i = 0; i < shape.size(); ++i) {
        if (!IsOutlineEdgeAllowed(shape[i], EdgeEnd(shape, i), board_direction)) return false;
    }
    return true;
}

// One outline polyline into a deck area; kWarned after its message.
// The outline is checked before any layout: its size, its arcs, and that its
// edges do not cross each other.
int MakeOutlineDeck(const SketchMemo& memo, int board_direction, DeckArea& deck) {
    const std::vector<Coord> works = WithoutClosingPoint(memo.points);
    if (!IsWithinSketchLimits(works)) return Warn(kTooLargeMessage);
    if (!HasProperArcs(memo.arcs)) return Warn(kBadOutlineMessage);
    const std::vector<Arc> arcs =
        MakeArcs(memo.arcs.data(), memo.arcs.size(), static_cast<int>(works.size()));
    ChordPoints expanded;
    const ChordResult expansion = ExpandChords(works, arcs, kMinOutlineRadius, expanded);
    if (expansion == ChordResult::RadiusTooSmall) return Warn(kSmallRadiusMessage);
    if (expansion == ChordResult::ArcTooLong) return Warn(kBadOutlineMessage);
    if (!IsWithinSketchLimits(expanded.points)) return Warn(kTooLargeMessage);
    if (expanded.points.size() < 3 || HasMeetingEdges(expanded.points)) return Warn(kBadOutlineMessage);

    deck.m_arc_begin = expanded.arc_begin;
    deck.m_arc_end = expanded.arc_end;
    deck.m_arc_center = expanded.arc_center;
    if (GetSignedArea(expanded.points) < 0.0) {
        ReverseKeepingFirst(expanded.points);
        RemapArcRanges(deck.m_arc_begin, deck.m_arc_end, static_cast<int>(expanded.points.size()));
    }
    deck.m_shape_points = expanded.points;
    if (!HasAllowedEdges(deck.m_shape_points, board_direction)) return Warn(kSteepEdgeMessage);
    return 0;
}

int WarnBadOutline() { return Warn(kBadOutlineMessage); }

int ReadOutlines(std::vector<DeckArea>& decks, int board_direction) {
    // Any polyline may be an outline: one that cannot be read is not passed over.
    int result = ReadSketches(
        API_ELEM_POLYLINE,
        [](const ApiElement& element) { return IsSketchOfKind(element, SketchDeckOutline); }, WarnBadOutline,
        [&](const ApiElement&, const SketchMemo& memo) {
            DeckArea deck;
            int made = MakeOutlineDeck(memo, board_direction, deck);
            if (made == 0) decks.push_back(deck);
            return made;
        });
    if (result != 0) return result;
    const bool degenerate = std::any_of(decks.begin(), decks.end(),
                                        [](const DeckArea& deck) { return deck.m_shape_points.size() < 3; });
    if (decks.empty() || degenerate) return Warn(kNoOutlineMessage);
    return 0;
}

// --- openings

bool HasAxisParallelEdges(const std::vector<Coord>& shape) {
    for (size_t i = 0; i < shape.size(); ++i) {
        if (!IsOpeningEdgeAllowed(shape[i], EdgeEnd(shape, i))) return false;
    }
    return true;
}

// Strictly inside the outline's box.
bool EnclosesOpening(const DeckArea& deck, const Coord& open_min, const Coord& open_max) {
    Coord shape_min, shape_max;
    if (!GetBoundBox(shape_min, shape_max, deck.m_shape_points)) return false;
    return shape_min.x < open_min.x && shape_min.y < open_min.y && open_max.x < shape_max.x &&
           open_max.y < shape_max.y;
}

void AssignOpening(std::vector<DeckArea>& decks, const std::vector<Coord>& opening) {
    Coord open_min, open_max;
    GetBoundBox(open_min, open_max, opening);
    for (DeckArea& deck : decks) {
        if (EnclosesOpening(deck, open_min, open_max)) {
            deck.m_open_points = opening;
            return;
        }
    }
}

int ReadOpenings(std::vector<DeckArea>& decks) {
    return ReadSketches(API_ELEM_HATCH, IsOpeningHatch, nullptr,
                        [&](const ApiElement& element, const SketchMemo& memo) {
                            std::vector<Coord> opening = WithoutClosingPoint(memo.points);
                            // Fewer than three points is no polygon the layout could cut out.
                            if (element.poly.contour_count > 1 || element.poly.arc_count > 0 ||
                                opening.size() < 3 || !HasAxisParallelEdges(opening)) {
                                return Warn(kBadOpeningMessage);
                            }
                            if (GetSignedArea(opening) > 0.0) ReverseKeepingFirst(opening);
                            AssignOpening(decks, opening);
                            return 0;
                        });
}

// --- building-body and fascia lines

// The expanded points of a line sketch, all host points taken.
ChordPoints ExpandLineSketch(const SketchMemo& memo) {
    const std::vector<Arc> arcs =
        MakeArcs(memo.arcs.data(), memo.arcs.size(), static_cast<int>(memo.points.size()));
    ChordPoints expanded;
    ExpandChords(memo.points, arcs, 0.0, expanded);
    return expanded;
}

// Reads every polyline of the kind and hands its expanded points to take.
// A failed read ends the loop without a message; a line larger than any
// deck ends it with the message.
template <typename Take>
int ReadLineSketches(int16_t kind, Take take) {
    return ReadSketches(
        API_ELEM_POLYLINE, [kind](const ApiElement& element) { return IsSketchOfKind(element, kind); },
        nullptr,
        [&](const ApiElement&, const SketchMemo& memo) {
            if (!IsWithinSketchLimits(memo.points)) return Warn(kTooLargeMessage);
            ChordPoints line = ExpandLineSketch(memo);
            if (!IsWithinSketchLimits(line.points)) return Warn(kTooLargeMessage);
            take(line);
            return 0;
        });
}

// Only the line through the edge counts, not the edge's extent.
bool IsOnEdgeLine(const Coord& start, const Coord& end, const Coord& p) {
    SegmentSide classifier;
    return classifier.Classify(start, end, p) == 0 && classifier.side == 0;
}

void AssignBuildingLine(std::vector<DeckArea>& decks, const Segment& line) {
    const Coord cm = line.GetCenter();
    for (DeckArea& deck : decks) {
        const std::vector<Coord>& shape = deck.m_shape_points;
        for (size_t k = 0; k < shape.size(); ++k) {
            if (IsOnEdgeLine(shape[k], EdgeEnd(shape, k), cm)) {
                deck.m_build_lines.push_back(line);
                return;
            }
        }
    }
}

// The outline and opening edges of one deck area, indexed: every chord of
// a curved fascia sketch asks them where it lies.
struct DeckEdges {
    ShapeEdges outline;
    ShapeEdges opening;
};

std::vector<DeckEdges> IndexDeckEdges(const std::vector<DeckArea>& decks) {
    std::vector<DeckEdges> edges;
    edges.reserve(decks.size());
    for (const DeckArea& deck : decks)
        edges.push_back({ShapeEdges(deck.m_shape_points, true), ShapeEdges(deck.m_open_points, true)});
    return edges;
}

// The first deck area with an edge under the line's midpoint takes the line.
void AssignFasciaLine(std::vector<DeckArea>& decks, const std::vector<DeckEdges>& edges, const Segment& line,
                      int rindex) {
    const Coord cm = line.GetCenter();
    for (size_t d = 0; d < decks.size(); ++d) {
        if (edges[d].outline.IsPointOnEdge(cm) || edges[d].opening.IsPointOnEdge(cm)) {
            decks[d].m_panel_lines.push_back(line);
            decks[d].m_panel_rindex.push_back(rindex);
            return;
        }
    }
}

}  // namespace

int Hollvik::ReadDeckOutlines() {
    m_decks.clear();

    int result = ReadOutlines(m_decks, g_deckset.board_direction);
    if (result != 0) return result;
    result = ReadOpenings(m_decks);
    if (result != 0) return result;

    result = ReadLineSketches(SketchBuildingLine, [this](const ChordPoints& line) {
        for (size_t k = 0; k + 1 < line.points.size(); ++k) {
            AssignBuildingLine(m_decks, Segment(line.points[k], line.points[k + 1]));
        }
    });
    if (result != 0) return result;

    // Reading the fascia lines adds to the deck areas' fascia lists only, so
    // their outlines and openings stay as indexed.
    const std::vector<DeckEdges> edges = IndexDeckEdges(m_decks);
    return ReadLineSketches(SketchFasciaLine, [this, &edges](const ChordPoints& line) {
        for (size_t k = 0; k + 1 < line.points.size(); ++k) {
            AssignFasciaLine(m_decks, edges, Segment(line.points[k], line.points[k + 1]), line.rindex[k]);
        }
    });
}

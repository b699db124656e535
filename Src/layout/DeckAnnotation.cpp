// The annotation of a drawn deck: dimension chains of the board joints,
// joist rows, joist joints, pillar rows and the overall size; the
// building-body notation along every building-body line; the floor-level
// text in the middle of the deck; the slab under a deck on a slab.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/DimensionStyle.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/PlanTags.h"
#include "Hollvik/PlanText.h"
#include "layout/DeckDrawing.h"
#include "platform/ProfileSettings.h"

namespace {

// Dimension kinds: the joint chains and every other chain.
constexpr int kJointChainMarker = 5;
constexpr double kChainPointValue = 0.0;

// On line 1 a board joint is two cut faces this far either side of the row.
constexpr double kJointHalfGapLine1 = 0.0025;
// How far the joist-row and pillar-row chains start beyond their rows.
constexpr double kRowChainReach = 0.5;
// The joist-joint chain runs this far beside the longest joist.
constexpr double kJoistChainOffset = 0.2;
// A joist longer than this between joints needs one more.
constexpr double kLongestJoist = 3.6001;
// The overall chains stand this far outside the deck.
constexpr double kOverallChainOffset = 1.0;

// Building-body notation: the band's depth and its gap from the line. Line 1
// takes the gap by the deck's depth across a line parallel to the rows.
constexpr double kNotationDepth = 0.15;
constexpr double kDefaultNotationGap = 0.005;
constexpr double kShallowDeckDepth = 1.501;
constexpr double kMediumDeckDepth = 2.401;
constexpr double kDeepDeckDepth = 2.701;
constexpr double kShallowDeckGap = 0.003;
constexpr double kMediumDeckGap = 0.005;
constexpr double kDeepDeckGap = 0.006;
constexpr double kDeepestDeckGap = 0.008;
constexpr int kNotationUnused1 = 9;
constexpr int kNotationUnused2 = 4;

// Line 2 reads its gap (millimetres) from the add-on's settings file.
constexpr const char* kGapSection = "BuildLine";
constexpr const char* kGapKey = "Gap";
constexpr const char* kGapDefault = "5";
constexpr uint32_t kGapTextSize = 16;

// Floor-level text.
constexpr double kQuarterTurn = 1.5707963267948966;
constexpr int32_t kLevelTextAnchor = 4;
constexpr int32_t kLevelTextJust = 1;
constexpr int16_t kLevelTextColor = 14;
constexpr uint8_t kLevelTextOpaque = 1;

// Slab.
constexpr std::size_t kSlabPointLimit = 100;
constexpr int kSlabPen = 14;
constexpr int kSlabLineType = 4;
constexpr double kSlabLevel = 0.01;
constexpr double kSlabHeight = 0.015;

bool RowsAlongX() { return g_deckset.board_direction == BoardVertical; }

Coord Unit(Coord v) { return v.Normalize(); }

void CreateDeckChain(Hollvik& hollvik, const Coord& ref_point, const Coord& direction,
                     const std::vector<Coord>& points, int marker) {
    if (points.empty() || g_deckset.dimension_mode != DimensionShown) return;
    hollvik.CreateDimension(ref_point, direction, static_cast<int>(points.size()), points.data(), 0, 0, 0,
                            kChainPointForm, marker, kChainMarkerSize, kChainPointValue, kChainTextFactor,
                            kAnnotationHeadByte, nullptr, nullptr);
}

// The first board of the given parity with the longest outline edge.
const Board* FindLongestBoard(const std::vector<Board>& boards, std::size_t parity) {
    const Board* best = nullptr;
    double longest = 0.0;
    for (std::size_t i = parity; i < boards.size(); i += 2) {
        const double length = GetMaxEdgeLength(boards[i].outline);
        if (length > longest) {
            longest = length;
            best = &boards[i];
        }
    }
    return best;
}

// The board's length along its line, then both faces of every joint row.
std::vector<Coord> GetBoardJointPoints(const Segment& b, const std::vector<Segment>& rows) {
    const double off = g_deckset.deck_line == DeckLine1 ? kJointHalfGapLine1 : 0.0;
    std::vector<Coord> points;
    if (RowsAlongX()) {
        points = {Coord(b.c1.x, b.c1.y), Coord(b.c1.x, b.c2.y)};
        for (const Segment& r : rows) {
            points.emplace_back(b.c1.x, r.c1.y - off);
            points.emplace_back(b.c1.x, r.c1.y + off);
        }
    } else {
        points = {Coord(b.c1.x, b.c1.y), Coord(b.c2.x, b.c1.y)};
        for (const Segment& r : rows) {
            points.emplace_back(r.c1.x - off, b.c1.y);
            points.emplace_back(r.c1.x + off, b.c1.y);
        }
    }
    return points;
}

// The first longest row piece, pieces not built included; null when no
// piece is longer than floor.
const Joist* FindLongestPiece(const std::vector<JoistLine>& rows, double floor) {
    const Joist* best = nullptr;
    double longest = floor;
    for (const JoistLine& row : rows) {
        for (const Joist& piece : row.pieces) {
            const double length = piece.joist.GetLength();
            if (length > longest) {
                longest = length;
                best = &piece;
            }
        }
    }
    return best;
}

// Leading integer of a settings value as the run-time atoi reads it, kept
// within int.
int ParseLeadingInt(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

double ReadSettingsNotationGap() {
    const std::optional<std::string> gap = ReadAddOnSetting(kGapSection, kGapKey, kGapDefault, kGapTextSize);
    if (!gap) return kDefaultNotationGap;
    return ParseLeadingInt(gap->c_str()) / kMillimetre;
}

double GetDepthGap(double depth) {
    if (depth < kShallowDeckDepth) return kShallowDeckGap;
    if (depth < kMediumDeckDepth) return kMediumDeckGap;
    if (depth < kDeepDeckDepth) return kDeepDeckGap;
    return kDeepestDeckGap;
}

}  // namespace

double GetNotationGap(const Segment& line, const Coord& deck_min, const Coord& deck_max) {
    if (g_deckset.deck_line != DeckLine1) return ReadSettingsNotationGap();
    if (RowsAlongX() && line.IsHorizontal()) return GetDepthGap(deck_max.y - deck_min.y);
    if (!RowsAlongX() && line.IsVertical()) return GetDepthGap(deck_max.x - deck_min.x);
    return kDefaultNotationGap;
}

// --- Board-joint chains

void CollectBoardJointChains(const Hollvik& hollvik, DeckDrawing& drawing) {
    if (const Board* even = FindLongestBoard(hollvik.m_out_board, 0)) {
        drawing.dm1 = GetBoardJointPoints(even->line, drawing.board_joint);
    }
    if (g_deckset.joint_pattern != JointStaggered || drawing.board_joint2.empty()) return;
    if (const Board* odd = FindLongestBoard(hollvik.m_out_board, 1)) {
        drawing.dm2 = GetBoardJointPoints(odd->line, drawing.board_joint2);
    }
}

void CreateBoardJointChains(Hollvik& hollvik, const DeckDrawing& drawing) {
    const Coord dir1 = RowsAlongX() ? Coord(0.0, 1.0) : Coord(1.0, 0.0);
    if (!drawing.dm1.empty()) CreateDeckChain(hollvik, drawing.dm1[0], dir1, drawing.dm1, kJointChainMarker);
    if (!drawing.dm2.empty()) CreateDeckChain(hollvik, drawing.dm2[0], dir1, drawing.dm2, kJointChainMarker);
}

// --- Joist-row chain

void AddJoistRowPoint(const JoistLine& row, DeckDrawing& drawing) {
    const Segment& l = row.line;
    if (RowsAlongX()) {
        drawing.dim.push_back(l.c2.x > l.c1.x ? l.c2 : l.c1);
    } else {
        drawing.dim.push_back(l.c1.y > l.c2.y ? l.c1 : l.c2);
    }
}

void CreateJoistRowChain(Hollvik& hollvik, DeckDrawing& drawing) {
    const bool along_x = RowsAlongX();
    double lo = DBL_MAX;
    double hi = -DBL_MAX;
    for (const Board& board : hollvik.m_out_board) {
        for (const Coord& p : board.outline) {
            lo = std::min(lo, along_x ? p.y : p.x);
            hi = std::max(hi, along_x ? p.y : p.x);
        }
    }
    std::vector<Coord>& dim = drawing.dim;
    // Without a floor board there is no board extent to measure the rows to.
    if (lo <= hi) {
        if (along_x) {
            const double x0 = dim.empty() ? drawing.max.x : dim[0].x;
            dim.emplace_back(x0, lo);
            dim.emplace_back(x0, hi);
        } else {
            const double y0 = dim.empty() ? drawing.max.y : dim[0].y;
            dim.emplace_back(lo, y0);
            dim.emplace_back(hi, y0);
        }
    }
    if (hollvik.m_out_joist_lines.empty()) return;
    const Coord d = hollvik.m_out_joist_lines.front().line.GetDirection();
    const Coord f = d.GetPerpendicular();
    for (Coord& p : dim) {
        if (along_x) {
            p.x = drawing.max.x;
        } else {
            p.y = drawing.max.y;
        }
    }
    const Coord ref = along_x ? dim[0] + d * kRowChainReach : dim[0] - d * kRowChainReach;
    CreateDeckChain(hollvik, ref, f, dim, kChainMarker);
}

// --- Joist-joint and pillar-row chains

void CollectPillarRowPoints(const Hollvik& hollvik, DeckDrawing& drawing) {
    drawing.dim.clear();
    for (const Segment& line : hollvik.m_out_pillar_ex) {
        const Coord u = Unit(line.c2 - line.c1);
        drawing.dim.push_back(line.c1 - u * kRowChainReach);
    }
}

void CreateJoistJointChain(Hollvik& hollvik, DeckDrawing& drawing) {
    const bool along_x = RowsAlongX();
    const Coord dir0 = along_x ? Coord(1.0, 0.0) : Coord(0.0, 1.0);
    const Joist* longest = FindLongestPiece(hollvik.m_out_joist_lines, 0.0);
    if (longest == nullptr) return;
    const Segment& oj = longest->joist;
    const std::vector<Coord>& pillars = longest->pillars;

    // The chain runs beside the joist, on the side of the deck's middle.
    double beside = 0.0;
    if (along_x) {
        beside = (drawing.min.y + drawing.max.y) / 2 > oj.c1.y ? oj.c1.y + kJoistChainOffset
                                                               : oj.c1.y - kJoistChainOffset;
    } else {
        beside = (drawing.min.x + drawing.max.x) / 2 > oj.c1.x ? oj.c1.x + kJoistChainOffset
                                                               : oj.c1.x - kJoistChainOffset;
    }
    auto at = [along_x, beside](const Coord& p) { return along_x ? Coord(p.x, beside) : Coord(beside, p.y); };

    std::vector<Coord>& dm0 = drawing.dm0;
    dm0.push_back(at(oj.c1));
    dm0.push_back(at(oj.c2));
    // A joint stands on the last pillar before a run would grow too long.
    Coord bgn = oj.c1;
    for (std::size_t k = 2; k < pillars.size(); ++k) {
        if ((pillars[k] - bgn).GetLength() > kLongestJoist) {
            dm0.push_back(at(pillars[k - 1]));
            bgn = pillars[k - 1];
        }
    }
    // The last run ends on the last pillar but one; a joist with fewer than
    // two pillars has none.
    if ((oj.c2 - bgn).GetLength() > kLongestJoist && pillars.size() >= 2) {
        dm0.push_back(at(pillars[pillars.size() - 2]));
    }
    CreateDeckChain(hollvik, dm0[0], dir0, dm0, kJointChainMarker);
}

void CreatePillarRowChain(Hollvik& hollvik, DeckDrawing& drawing) {
    std::vector<Coord>& dim = drawing.dim;
    if (const Joist* longest = FindLongestPiece(hollvik.m_out_joist_lines, -1.0)) {
        if (longest->joist.GetLength() > 0.0) {
            dim.push_back(longest->joist.c1);
            dim.push_back(longest->joist.c2);
        }
    }
    if (hollvik.m_out_pillar_ex.empty()) return;
    const Segment& first = hollvik.m_out_pillar_ex.front();
    const Coord d = Unit(first.c2 - first.c1);
    const Coord f = d.GetPerpendicular();
    for (Coord& p : dim) {
        if (RowsAlongX()) {
            p.y = drawing.max.y;
        } else {
            p.x = drawing.max.x;
        }
    }
    CreateDeckChain(hollvik, dim[0] - d * kRowChainReach, f, dim, kChainMarker);
}

// --- Building-body notation, level text, slab, overall chains

void PlaceBuildingNotations(Hollvik& hollvik, const DeckArea& deck) {
    Coord bmin;
    Coord bmax;
    GetBoundBox(bmin, bmax, deck.m_shape_points);
    for (const Segment& line : deck.m_build_lines) {
        const Coord f = Unit(line.c2 - line.c1).GetPerpendicular();
        const double gap = GetNotationGap(line, bmin, bmax);
        // The band lies on the right of the line, away from the deck.
        const Coord b = line.c1 - f * gap;
        const Coord e = line.c2 - f * gap;
        hollvik.PlaceBuildingNotation(kNotationUnused1, kNotationUnused2, b, b - f * kNotationDepth,
                                      e - f * kNotationDepth, e, kMemberHeadByte, nullptr, nullptr);
    }
}

void PlaceFloorLevelText(const DeckDrawing& drawing) {
    char label[32];
    std::snprintf(label, sizeof label, "【FL%d】", g_deckset.surface_level);
    TextPlacement placement;
    placement.anchor = kLevelTextAnchor;
    placement.just = kLevelTextJust;
    placement.angle = RowsAlongX() ? kQuarterTurn : 0.0;
    placement.opaque = kLevelTextOpaque;
    placement.color = kLevelTextColor;
    placement.loc = Coord(drawing.min.x + (drawing.max.x - drawing.min.x) / 2,
                          drawing.min.y + (drawing.max.y - drawing.min.y) / 2);
    CreatePlanText(label, placement);
}

void PlaceDeckSlab(Hollvik& hollvik, const DeckArea& deck) {
    if (g_deckset.deck_base != DeckBaseSlab) return;
    const std::size_t n = std::min(deck.m_shape_points.size(), kSlabPointLimit);
    hollvik.PlaceSlab(static_cast<int>(n), deck.m_shape_points.data(), kSlabPen, kSlabLineType, kSlabLevel,
                      kSlabHeight, kSlabHeadByte, 0, nullptr, nullptr);
}

void CreateOverallChains(Hollvik& hollvik, const DeckArea& deck) {
    if (deck.m_shape_points.empty()) return;
    Box box;
    for (const Coord& p : deck.m_shape_points) box.Add(p);
    const std::vector<Coord> width = {Coord(box.min.x, box.max.y), Coord(box.max.x, box.max.y)};
    CreateDeckChain(hollvik, width[0] + Coord(0.0, kOverallChainOffset), Coord(1.0, 0.0), width,
                    kChainMarker);
    const std::vector<Coord> depth = {Coord(box.max.x, box.min.y), Coord(box.max.x, box.max.y)};
    CreateDeckChain(hollvik, depth[0] + Coord(kOverallChainOffset, 0.0), Coord(0.0, 1.0), depth,
                    kChainMarker);
}

// Menu item 6: a fence or handrail along a polyline the user draws, in
// 1.2 m modules between posts, with a dimension chain per segment when the
// deck settings ask for dimensions.
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/CommandResult.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/DimensionStyle.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/PlanTags.h"
#include "Pick/FenceAssembly.h"
#include "Pick/FenceDivision.h"
#include "dialogs/Dialog.h"
#include "dialogs/FenceSettingsDlg.h"
#include "platform/SystemServices.h"

namespace {

// Half the width of a post: line 1 posts are 75 mm, line 2 posts 90 mm.
constexpr double kLine1PostHalfWidth = 0.0375;
constexpr double kLine2PostHalfWidth = 0.045;
constexpr int kFenceFlags = 0;

// The dimension of a segment: a line along it beyond both nodes, a witness
// line across each node, and the chain on the right of the run.
constexpr short kDimensionLinePen = 15;
constexpr short kDimensionLineType = 5;
constexpr double kLineOverrun = 0.15;
constexpr double kWitnessInside = 0.15;
constexpr double kChainOffset = 0.55;

const char* const kCrossNeedsEqualMessage = "クロスフェンスは定番追い割り付けできません";
const char* const kCrossLengthMessage = "２点間距離が不正でクロスフェンスを配置できません";
const char* const kTooFewNodesMessage = "フェンスを配置するには２点以上を指示してください";

// The settings the dialog starts from: the last confirmed fence settings,
// with the product line, level and colour of the current deck.
FenceSettings DialogStart() {
    FenceSettings s = g_fence_settings;
    s.line_index = g_deckset.deck_line - 1;
    s.level = g_deckset.surface_level;
    s.color = g_deckset.color;
    return s;
}

// The warning a cross fence along these nodes gets, or null when it can
// be placed: it comes in a few lengths and only by equal division.
const char* CrossFenceRefusal(const FenceSettings& s, const std::vector<Coord>& nodes) {
    if (s.fence_type != FenceCross) return nullptr;
    if (s.layout == FenceStandardModules) return kCrossNeedsEqualMessage;
    for (size_t g = 0; g + 1 < nodes.size(); ++g) {
        if (!IsCrossFenceLength((nodes[g + 1] - nodes[g]).GetLength())) return kCrossLengthMessage;
    }
    return nullptr;
}

// Places one fence with the settings read once.
class FencePlacement {
public:
    FencePlacement(Hollvik& hollvik, const FenceSettings& settings, bool dimensions)
        : m_hollvik(hollvik),
          m_level(settings.level / kMillimetre),
          m_post_half_width(settings.line_index == 0 ? kLine1PostHalfWidth : kLine2PostHalfWidth),
          m_layout(settings.layout),
          m_start_post(settings.start_post),
          m_end_post(settings.end_post),
          m_dimensions(dimensions) {}

    void Place(const std::vector<Coord>& nodes) {
        const std::vector<Coord> posts = DivideFence(nodes, m_layout, m_post_half_width);
        for (const FencePart& part : AssembleFence(posts, m_start_post, m_end_post, m_post_half_width))
            PlacePart(part);
        if (!m_dimensions) return;
        for (size_t g = 0; g + 1 < nodes.size(); ++g) DrawDimension(nodes[g], nodes[g + 1]);
    }

private:
    // The results of single placements are not examined: what could be
    // placed stands.
    void PlacePart(const FencePart& part) {
        if (part.kind == FencePart::Panel) {
            m_hollvik.PlaceFence(part.code, part.position, part.angle, part.length, m_level,
                                 kAnnotationHeadByte, kFenceFlags, nullptr, nullptr);
        } else {
            m_hollvik.PlaceHandrailPost(part.code, part.position, part.angle, m_level, kAnnotationHeadByte,
                                        kFenceFlags, nullptr, nullptr);
        }
    }

    void DrawDimension(const Coord& a, const Coord& b) {
        Coord d = b - a;
        d.Normalize();
        const Coord n = d.GetPerpendicular();
        Line(a - d * kLineOverrun, b + d * kLineOverrun);
        Line(a + n * kWitnessInside, a - n * kChainOffset);
        Line(b + n * kWitnessInside, b - n * kChainOffset);
        const Coord points[2] = {a - n * kChainOffset, b - n * kChainOffset};
        m_hollvik.CreateDimension(points[0], d, 2, points, 0, 0, 0, kChainPointForm, kChainMarker,
                                  kChainMarkerSize, 0.0, kChainTextFactor, kAnnotationHeadByte, nullptr,
                                  nullptr);
    }

    void Line(const Coord& begin, const Coord& end) {
        m_hollvik.CreateLine(kDimensionLinePen, kDimensionLineType, begin, end, kAnnotationHeadByte, nullptr,
                             nullptr);
    }

    Hollvik& m_hollvik;
    const double m_level;
    const double m_post_half_width;
    const int m_layout;
    const int m_start_post;
    const int m_end_post;
    const bool m_dimensions;
};

}  // namespace

int Hollvik::InputFence() {
    FenceSettingsDlg dialog;
    dialog.m_settings = DialogStart();
    if (dialog.DoModal() != kOkButton) return 0;
    g_fence_settings = dialog.m_settings;

    int count = 0;
    std::vector<Coord> node_list;
    int result = InputPolyLine(&count, &node_list);
    if (result != 0) return result;
    // The nodes stand at 1 to count.
    const std::vector<Coord> nodes =
        DistinctFenceNodes(node_list.size() > 1 ? std::vector<Coord>(node_list.begin() + 1, node_list.end())
                                                : std::vector<Coord>());
    if (nodes.size() < 2) {
        ShowWarning(kTooFewNodesMessage);
        return kWarned;
    }
    if (const char* refusal = CrossFenceRefusal(g_fence_settings, nodes)) {
        ShowWarning(refusal);
        return kWarned;
    }

    FencePlacement(*this, g_fence_settings, g_deckset.dimension_mode == DimensionShown).Place(nodes);
    return 0;
}

// Fences, handrails and their posts, counted over the whole plan (they
// belong to no estimation run). Line-1 fence panels are cut from 1.2 m
// panels, so that a short panel may come from another's offcut; cross
// fences and line-2 handrails are bought as they stand.
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberCodes.h"
#include "platform/PlanScan.h"
#include "takeoff/AccessoryReading.h"
#include "takeoff/StockCutter.h"

namespace {

constexpr int kLine1 = 1;
constexpr int kLine2 = 2;
constexpr double kPanelStockLength = 1.2;

constexpr int kCrossFenceItem = 650;
constexpr int kVerticalBarsItem = 660;
// Line-2 handrails and their 90 mm posts come in one height; the posts
// are booked under one item.
constexpr int kLine2Height = 800;
constexpr int kPost90Item = 630;
constexpr int kLowHeight = 800;
constexpr int kHighHeight = 1000;

const char* LineOneFenceText(int fence_type) { return FenceTypeText(0, fence_type); }
const char* LineTwoHandrailText(int fence_type) { return FenceTypeText(1, fence_type); }

constexpr CodeItem kFenceItems[] = {
    {FenceLattice, 610}, {FencePrivacyLattice, 620}, {FenceSquare, 630}, {FencePrivacySquare, 640},
    {FenceCross, kCrossFenceItem},
};
constexpr CodeItem kHandrailItems[] = {{1, 610}, {2, 620}};  // "ﾗﾃｨｽ", "ｽｸｴｱ"
constexpr CodeItem kPostItems[] = {
    {PostEnd, 670}, {PostCentre, 680}, {PostCorner, 690}, {PostGateEnd, 750}, {PostGateHinge, 740},
};

// The cut panels of line 1: per fence item, the item a panel made from an
// offcut is booked under (0: such panels are not booked apart).
struct CutFenceItem {
    int item;
    int cut_item;
};
constexpr CutFenceItem kCutFenceItems[] = {{610, 611}, {620, 611}, {630, 631}, {640, 641}, {kVerticalBarsItem, 0}};
constexpr int kHeights[] = {kLowHeight, kHighHeight};
constexpr int kColors = 3;

// The thirty 1.2 m panel cutters, by item, height and colour.
class PanelStock {
public:
    PanelStock() {
        for (auto& by_item : m_cutters)
            for (auto& by_height : by_item)
                for (Stock& stock : by_height) {
                    stock.Reset();
                    stock.length[0] = kPanelStockLength;
                }
    }

    void Cut(const AccessoryRecord& panel) {
        if (Stock* stock = Find(panel.item, panel.height, panel.color)) stock->Cut(panel.length);
    }

    void Book(Hollvik& hollvik) const {
        for (size_t i = 0; i < std::size(kCutFenceItems); ++i)
            for (size_t h = 0; h < std::size(kHeights); ++h)
                for (int c = 0; c < kColors; ++c) {
                    const Stock& stock = m_cutters[i][h][c];
                    hollvik.AddTakeoff(kLine1, c + 1, kCutFenceItems[i].item, kHeights[h], stock.GetCount(0));
                    if (kCutFenceItems[i].cut_item != 0)
                        hollvik.AddTakeoff(kLine1, c + 1, kCutFenceItems[i].cut_item, kHeights[h],
                                           stock.GetReused());
                }
    }

private:
    Stock* Find(int item, int height, int color) {
        if (color < 1 || color > kColors) return nullptr;
        for (size_t i = 0; i < std::size(kCutFenceItems); ++i)
            for (size_t h = 0; h < std::size(kHeights); ++h)
                if (kCutFenceItems[i].item == item && kHeights[h] == height) return &m_cutters[i][h][color - 1];
        return nullptr;
    }

    Stock m_cutters[std::size(kCutFenceItems)][std::size(kHeights)][kColors];
};

std::optional<AccessoryRecord> ReadFencePanel(const ObjectParams& params) {
    AccessoryRecord r;
    r.length = params.Number("A").value_or(0.0);
    if (auto text = params.Text("IRO")) r.color = ColorOf(kLine1, *text);
    if (auto text = params.Text("TYPE")) r.item = ItemOf(*text, LineOneFenceText, kFenceItems, kVerticalBarsItem);
    if (auto text = params.Text("HTYPE")) r.height = HeightOf(*text);
    return r;
}

std::optional<AccessoryRecord> ReadHandrail(const ObjectParams& params) {
    AccessoryRecord r;
    r.height = kLine2Height;
    if (auto text = params.Text("IRO")) r.color = ColorOf(kLine2, *text);
    if (auto text = params.Text("TYPE")) r.item = ItemOf(*text, LineTwoHandrailText, kHandrailItems, 0);
    return r;
}

std::optional<AccessoryRecord> ReadPost(const ObjectParams& params) {
    AccessoryRecord r;
    if (auto text = params.Text("IRO")) r.color = ColorOf(kLine1, *text);
    if (auto text = params.Text("TYPE")) r.item = ItemOf(*text, PostTypeText, kPostItems, 0);
    if (auto text = params.Text("HTYPE")) r.height = HeightOf(*text);
    return r;
}

std::optional<AccessoryRecord> ReadPost90(const ObjectParams& params) {
    AccessoryRecord r;
    r.item = kPost90Item;
    r.height = kLine2Height;
    if (auto text = params.Text("IRO")) r.color = ColorOf(kLine2, *text);
    return r;
}

void BookEach(Hollvik& hollvik, int line, const std::vector<AccessoryRecord>& records) {
    for (const AccessoryRecord& r : records) hollvik.AddTakeoff(line, r.color, r.item, r.height, 1);
}

}  // namespace

int Hollvik::EstimateFences() {
    const auto panels = Collect(*this, LibPartFence, ReadFencePanel);
    if (!panels) return 0;
    PanelStock stock;
    for (const AccessoryRecord& panel : *panels) {
        if (panel.item == kCrossFenceItem) {
            AddTakeoff(kLine1, panel.color, kCrossFenceItem, panel.height, 1);
        } else {
            stock.Cut(panel);
        }
    }
    stock.Book(*this);

    const auto handrails = Collect(*this, LibPartHandrail, ReadHandrail);
    if (handrails) BookEach(*this, kLine2, *handrails);
    return 0;
}

int Hollvik::EstimateHandrailPosts() {
    const auto posts = Collect(*this, LibPartHandrailPost, ReadPost);
    if (!posts) return 0;
    BookEach(*this, kLine1, *posts);
    const auto posts90 = Collect(*this, LibPartHandrailPost90, ReadPost90);
    if (posts90) BookEach(*this, kLine2, *posts90);
    return 0;
}

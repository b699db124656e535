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
#include "takeoff/AccessoryKeys.h"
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

// A fence panel: its keys and its length "A".
struct PanelRecord {
    AccessoryRecord key;
    double length = 0.0;  // metres
};

bool Complete(const AccessoryRecord& key) { return key.color != 0 && key.item != 0 && key.height != 0; }

// A code of a table of texts (AccessorySettings.h) and the item its text
// counts as.
struct CodeItem {
    int code;
    int item;
};
using CodeText = const char* (*)(int code);

const char* LineOneFenceText(int fence_type) { return FenceTypeText(0, fence_type); }
const char* LineTwoHandrailText(int fence_type) { return FenceTypeText(1, fence_type); }

constexpr CodeItem kFenceItems[] = {
    {FenceLattice, 610},       {FencePrivacyLattice, 620},    {FenceSquare, 630},
    {FencePrivacySquare, 640}, {FenceCross, kCrossFenceItem},
};
constexpr CodeItem kHandrailItems[] = {{1, 610}, {2, 620}};  // "ﾗﾃｨｽ", "ｽｸｴｱ"
constexpr CodeItem kPostItems[] = {
    {PostEnd, 670}, {PostCentre, 680}, {PostCorner, 690}, {PostGateEnd, 750}, {PostGateHinge, 740},
};

template <size_t N>
int ItemOf(const std::optional<std::string>& text, CodeText text_of, const CodeItem (&table)[N],
           int otherwise) {
    if (!text) return 0;
    for (const CodeItem& entry : table) {
        if (IsText(text, text_of(entry.code))) return entry.item;
    }
    return otherwise;
}

// The cut panels of line 1: per fence item, the item a panel made from an
// offcut is booked under (0: such panels are not booked apart).
struct CutFenceItem {
    int item;
    int cut_item;
};
constexpr CutFenceItem kCutFenceItems[] = {
    {610, 611}, {620, 611}, {630, 631}, {640, 641}, {kVerticalBarsItem, 0}};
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

    void Cut(const PanelRecord& panel) {
        if (Stock* stock = Find(panel.key.item, panel.key.height, panel.key.color)) stock->Cut(panel.length);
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
                if (kCutFenceItems[i].item == item && kHeights[h] == height)
                    return &m_cutters[i][h][color - 1];
        return nullptr;
    }

    Stock m_cutters[std::size(kCutFenceItems)][std::size(kHeights)][kColors];
};

// Reads the objects of one part into records of the keys it accepts; none
// when they cannot be counted. A failed read ends the scan with what was
// read before it.
template <typename Record>
std::optional<std::vector<Record>> Collect(const Hollvik& hollvik, LibPart part,
                                           Record (*read)(const ObjectParams& params),
                                           const AccessoryRecord& (*key_of)(const Record&)) {
    std::vector<Record> records;
    const bool counted =
        ForEachPartObject(hollvik.m_libpart_index[part], [&](const ApiElement&, const ObjectParams& params) {
            const Record record = read(params);
            if (Complete(key_of(record))) records.push_back(record);
        });
    if (!counted) return std::nullopt;
    return records;
}

const AccessoryRecord& KeyOf(const AccessoryRecord& record) { return record; }
const AccessoryRecord& PanelKey(const PanelRecord& panel) { return panel.key; }

PanelRecord ReadFencePanel(const ObjectParams& params) {
    PanelRecord r;
    r.length = params.Number("A").value_or(0.0);
    r.key.line = kLine1;
    r.key.color = ColorKey(kLine1, params.Text("IRO"));
    r.key.item = ItemOf(params.Text("TYPE"), LineOneFenceText, kFenceItems, kVerticalBarsItem);
    r.key.height = HeightKey(params.Text("HTYPE"));
    return r;
}

AccessoryRecord ReadHandrail(const ObjectParams& params) {
    AccessoryRecord r;
    r.line = kLine2;
    r.color = ColorKey(kLine2, params.Text("IRO"));
    r.item = ItemOf(params.Text("TYPE"), LineTwoHandrailText, kHandrailItems, 0);
    r.height = kLine2Height;
    return r;
}

AccessoryRecord ReadPost(const ObjectParams& params) {
    AccessoryRecord r;
    r.line = kLine1;
    r.color = ColorKey(kLine1, params.Text("IRO"));
    r.item = ItemOf(params.Text("TYPE"), PostTypeText, kPostItems, 0);
    r.height = HeightKey(params.Text("HTYPE"));
    return r;
}

AccessoryRecord ReadPost90(const ObjectParams& params) {
    AccessoryRecord r;
    r.line = kLine2;
    r.color = ColorKey(kLine2, params.Text("IRO"));
    r.item = kPost90Item;
    r.height = kLine2Height;
    return r;
}

void BookEach(Hollvik& hollvik, const std::vector<AccessoryRecord>& records) {
    for (const AccessoryRecord& r : records) hollvik.AddTakeoff(r.line, r.color, r.item, r.height, 1);
}

}  // namespace

int Hollvik::EstimateFences() {
    const auto panels = Collect(*this, LibPartFence, ReadFencePanel, PanelKey);
    if (!panels) return 0;
    PanelStock stock;
    for (const PanelRecord& panel : *panels) {
        if (panel.key.item == kCrossFenceItem) {
            AddTakeoff(kLine1, panel.key.color, kCrossFenceItem, panel.key.height, 1);
        } else {
            stock.Cut(panel);
        }
    }
    stock.Book(*this);

    const auto handrails = Collect(*this, LibPartHandrail, ReadHandrail, KeyOf);
    if (handrails) BookEach(*this, *handrails);
    return 0;
}

int Hollvik::EstimateHandrailPosts() {
    const auto posts = Collect(*this, LibPartHandrailPost, ReadPost, KeyOf);
    if (!posts) return 0;
    BookEach(*this, *posts);
    const auto posts90 = Collect(*this, LibPartHandrailPost90, ReadPost90, KeyOf);
    if (posts90) BookEach(*this, *posts90);
    return 0;
}

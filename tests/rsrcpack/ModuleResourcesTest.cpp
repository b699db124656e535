// The packed resources as the host reads them: texts, dialogs and icons
// that the menu, the commands and the dialogs rely on.
#include "Cp932Encoder.h"
#include "HostResources.h"
#include "ResourceSources.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Payloads keyed by resource kind and id, because the same id may occur under several kinds, as
// 32500 does for the menu strings and the module id.
struct Blob {
    std::map<std::pair<uint32_t, int32_t>, std::string> records;
};

// Reads four bytes, lowest first, by starting at the highest one and shifting: 2C 01 00 00 gives
// 0x12C, which is 300. The cast to unsigned char stops bytes from 0x80 up from being sign-extended
// into the upper bits. A read past the end throws through at().
uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return v;
}

// Parses the blob once, on first use, and hands the same map to all tests. The layout is 8 magic
// bytes, a record count at offset 8, then from offset 12 one record after another: kind, id and
// payload size in 4 bytes each, followed by the payload.
const Blob& ModuleBlob() {
    static Blob blob = [] {
        Blob b;
        std::string bytes = ReadSourceFile(HOLLVIK_RESOURCE_BLOB);
        EXPECT_EQ(bytes.substr(0, 8), API_RESOURCE_MAGIC);
        uint32_t count = ReadU32(bytes, 8);
        size_t at = 12;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t kind = ReadU32(bytes, at);
            int32_t id = static_cast<int32_t>(ReadU32(bytes, at + 4));
            uint32_t size = ReadU32(bytes, at + 8);
            b.records[{kind, id}] = bytes.substr(at + 12, size);
            at += 12 + size;
        }
        // substr shortens a payload that runs past the end of the file, while the offset still
        // advances by the stated size. The comparison therefore fails for a truncated blob as well
        // as for trailing bytes.
        EXPECT_EQ(at, bytes.size());
        return b;
    }();
    return blob;
}

// Splits a string resource at its zero bytes. Empty texts are kept: the payload "ab", zero, zero
// gives "ab" and "". An id that is not in the blob throws from at().
std::vector<std::string> Strings(int32_t id) {
    std::vector<std::string> texts;
    const std::string& payload = ModuleBlob().records.at({API_RES_STRINGS, id});
    size_t start = 0;
    for (size_t end; (end = payload.find('\0', start)) != std::string::npos; start = end + 1)
        texts.push_back(payload.substr(start, end - start));
    // start stands just behind the last zero byte found, so it equals the size only if the last
    // text was terminated too.
    EXPECT_EQ(start, payload.size()) << "string resource " << id << " ends without its zero byte";
    return texts;
}

// The expected texts are written in UTF-8 here but packed in code page 932, so they are converted
// before they are compared.
std::vector<std::string> Cp932(const std::vector<std::string>& utf8) {
    Cp932Encoder encoder;
    std::vector<std::string> out;
    for (const std::string& s : utf8) out.push_back(encoder.Encode(s));
    return out;
}

// The order counts: entry i is paired with icon 32501 + i, so the eleven entries use icons 32501
// to 32511. A new command needs its icon and a wider range in the icon test as well.
const std::vector<std::string> kMenuItems = {"デッキ外形入力", "躯体ライン入力", "幕板ライン入力", "積算処理",
                                             "再計算",         "フェンス入力",   "ゲート入力",     "補強用根太入力",
                                             "ステップ入力",   "点検口入力",     "ＣＳＶ出力"};

TEST(ModuleResources, AddOnNameAndDescription) {
    EXPECT_EQ(Strings(32000), (std::vector<std::string>{"Hollvik", "Default project in ArchiCAD API Development Kit."}));
}

TEST(ModuleResources, MenuWithIconReferencesAndItsPrompts) {
    std::vector<std::string> menu = {"メーカー(&X)", "Hollvik デッキ積算"};
    std::vector<std::string> prompts = {"メーカー(&X) / Hollvik デッキ積算", "Hollvik デッキ積算"};
    for (size_t i = 0; i < kMenuItems.size(); ++i) {
        // The icon id is appended to the menu text after a caret, so the first command ends in
        // "^32501". The prompts carry the bare text and must stay in the same order as the menu.
        menu.push_back(kMenuItems[i] + "^" + std::to_string(32501 + i));
        prompts.push_back(kMenuItems[i]);
    }
    EXPECT_EQ(Strings(32500), Cp932(menu));
    EXPECT_EQ(Strings(32520), Cp932(prompts));
}

TEST(ModuleResources, EveryMenuIconAndTheModuleId) {
    for (int32_t id = 32501; id <= 32511; ++id) {
        auto found = ModuleBlob().records.find({API_RES_ICON, id});
        ASSERT_NE(found, ModuleBlob().records.end()) << id;
        // rfind with start position 0 can match only at the beginning, which makes it a prefix
        // test for the plain PBM header.
        EXPECT_EQ(found->second.rfind("P1\n", 0), 0u) << id;
    }
    auto id = ModuleBlob().records.find({API_RES_MODULE_ID, 32500});
    ASSERT_NE(id, ModuleBlob().records.end());
    // Two 32-bit words, the developer and local numbers.
    EXPECT_EQ(id->second.size(), 8u);
}

// One dialog item in the field order of its packed line. The helpers further down fill it by
// position, so a reordered member would silently change their meaning wherever the types still
// fit.
struct Item {
    int number;
    std::string kind, text;
    int min, max;
    bool disabled;
    int group;
};

struct DialogRes {
    std::string title;
    int width, height;
    std::map<int, Item> items;
};

// Rebuilds a dialog from its text payload: a DIALOG line with title, width and height, and one
// line of eight tab-separated fields for each item. Texts stay in code page 932.
DialogRes Dialog(int32_t id) {
    DialogRes dialog;
    std::istringstream in(ModuleBlob().records.at({API_RES_DIALOG, id}));
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> f;
        size_t start = 0;
        for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
            f.push_back(line.substr(start, tab - start));
        // The last field has no tab behind it, so the loop leaves it over. An empty text between
        // two tabs still takes its place and keeps the later fields in position.
        f.push_back(line.substr(start));
        if (f[0] == "DIALOG") {
            dialog.title = f.at(1);
            dialog.width = std::stoi(f.at(2));
            dialog.height = std::stoi(f.at(3));
            continue;
        }
        EXPECT_EQ(f.size(), 8u) << line;
        // For the line ITEM, 4, intedit, empty, 0, 1000, disabled, 0 this gives number 4, no text,
        // range 0 to 1000, disabled true and group 0. An enabled item has "0" in the seventh
        // field.
        Item item{std::stoi(f[1]), f[2], f[3], std::stoi(f[4]), std::stoi(f[5]), f[6] == "disabled", std::stoi(f[7])};
        // emplace does not replace an existing key, so a repeated item number shows up as false
        // instead of overwriting the first item.
        EXPECT_TRUE(dialog.items.emplace(item.number, item).second) << "item " << item.number << " twice";
    }
    return dialog;
}

struct Expected {
    int32_t dialog;
    std::vector<Item> items;  // texts in UTF-8
};

// Checks in one direction only: every wanted item must exist and match, but further items in the
// dialog are not reported. Labels and boxes are left to ExpectLabels. The ASSERT ends just this
// helper, so the calling test goes on.
void ExpectItems(const DialogRes& dialog, int32_t id, const std::vector<Item>& items) {
    Cp932Encoder encoder;
    for (const Item& want : items) {
        auto found = dialog.items.find(want.number);
        ASSERT_NE(found, dialog.items.end()) << id << " item " << want.number;
        const Item& got = found->second;
        EXPECT_EQ(got.kind, want.kind) << id << " item " << want.number;
        EXPECT_EQ(got.text, encoder.Encode(want.text)) << id << " item " << want.number;
        EXPECT_EQ(got.min, want.min) << id << " item " << want.number;
        EXPECT_EQ(got.max, want.max) << id << " item " << want.number;
        EXPECT_EQ(got.disabled, want.disabled) << id << " item " << want.number;
        EXPECT_EQ(got.group, want.group) << id << " item " << want.number;
    }
}

// Compares labels and group boxes by text, whatever their item numbers. The unit labels "mm" are
// counted apart because their text repeats, while each of the other texts must occur exactly once.
void ExpectLabels(const DialogRes& dialog, int32_t id, const std::vector<std::string>& labels, int units,
                  const std::vector<std::string>& boxes) {
    Cp932Encoder encoder;
    std::multiset<std::string> label_texts, box_texts;
    for (const auto& [number, item] : dialog.items) {
        if (item.kind == "label") label_texts.insert(item.text);
        if (item.kind == "group") box_texts.insert(item.text);
    }
    for (const std::string& label : labels) EXPECT_EQ(label_texts.count(encoder.Encode(label)), 1u) << id << " " << label;
    EXPECT_EQ(label_texts.count("mm"), static_cast<size_t>(units)) << id;
    // The total rules out unexpected labels: the deck dialog lists 14 labels and 5 units, so it
    // must hold 19.
    EXPECT_EQ(label_texts.size(), labels.size() + units) << id;
    for (const std::string& box : boxes) EXPECT_EQ(box_texts.count(encoder.Encode(box)), 1u) << id << " " << box;
    EXPECT_EQ(box_texts.size(), boxes.size()) << id;
}

const Item kOk{1, "button", "OK", 0, 0, false, 0};
const Item kCancel{2, "button", "ｷｬﾝｾﾙ", 0, 0, false, 0};

Item Popup(int n) { return {n, "popup", "", 0, 0, false, 0}; }
// The range is part of the packed item, and disabled describes the state in which the dialog
// opens, before any handler changes it.
Item Edit(int n, int min, int max, bool disabled = false) { return {n, "intedit", "", min, max, disabled, 0}; }
Item Radio(int n, const char* text, int group) { return {n, "radio", text, 0, 0, false, group}; }

TEST(ModuleResources, DeckSettingsDialog) {
    DialogRes d = Dialog(32600);
    Cp932Encoder encoder;
    EXPECT_EQ(d.title, encoder.Encode("Hollvikウッドデッキ設定"));
    EXPECT_EQ(d.width, 500);
    EXPECT_EQ(d.height, 320);
    ExpectItems(d, 32600,
                {kOk, kCancel, Popup(4), Edit(6, 116, 1300), Edit(9, 0, 650), Popup(12), Radio(14, "あり", 1),
                 Radio(15, "なし", 1), Radio(18, "縦", 2), Radio(19, "横", 2), Radio(21, "千鳥", 3),
                 Radio(22, "標準", 3), Edit(24, 0, 1000), Radio(27, "ビス", 4), Radio(28, "Vアンカー", 4), Popup(31),
                 Popup(33), Edit(35, 0, 1000, true), Radio(38, "均等", 5), Radio(39, "任意", 5), Edit(41, 0, 2000),
                 Radio(44, "束石", 6), Radio(45, "スラブ", 6), Radio(46, "なし", 6)});
    // The 5 units match the five integer edits 6, 9, 24, 35 and 41.
    ExpectLabels(d, 32600,
                 {"デッキ種類：", "デッキ面レベル：", "デッキ配置レベル：", "デッキカラー：", "寸法表記：",
                  "床板貼り方向：", "床板継目方法：", "床板の隙間：", "端部床板固定：", "大引きタイプ：",
                  "束柱タイプ：", "束柱サイズ：", "束柱配置：", "束柱ピッチ："},
                 5, {"床板設定", "大引き/束柱設定", "デッキベース"});
}

TEST(ModuleResources, AccessoryDialogs) {
    struct Case {
        int32_t id;
        const char* title;
        int width, height;
        std::vector<Item> items;
        std::vector<std::string> labels;
        int units;
        std::vector<std::string> boxes;
    };
    // Each row goes through the same checks as the deck dialog. A row with an empty box list also
    // asserts that the dialog has no group box at all.
    const Case cases[] = {
        {32610, "フェンス入力", 260, 320,
         {kOk, kCancel, Radio(4, "オルテウッド", 1), Radio(5, "ネイラウッド", 1), Popup(7), Popup(9), Popup(11),
          Radio(13, "定番追い", 2), Radio(14, "均等", 2), Edit(16, 0, 1000), Popup(19), Popup(21)},
         {"フェンス種類：", "フェンス高さ：", "フェンスカラー：", "割付方法：", "配置レベル：", "始点側柱：", "終点側柱："},
         1,
         {"デッキ種類"}},
        {32620, "ゲート入力", 260, 200,
         {kOk, kCancel, Popup(4), Popup(6), Popup(8), Edit(10, 0, 1000), Popup(13)},
         {"ゲート種類：", "ゲート高さ：", "ゲートカラー：", "配置レベル：", "戸当たり柱："},
         1,
         {}},
        {32630, "ステップ入力", 260, 170,
         {kOk, kCancel, Radio(4, "オルテウッド", 1), Radio(5, "ネイラウッド", 1), Popup(7), Edit(9, 0, 1000)},
         {"ステップ種類：", "配置レベル："},
         1,
         {"デッキ種類"}},
        {32640, "点検口入力", 260, 110,
         {kOk, kCancel, Edit(4, 0, 1000, true), Edit(7, 0, 1000, true), Edit(10, 0, 1000)},
         {"Ｗ：", "Ｄ：", "デッキ面レベル："},
         3,
         {}},
    };
    Cp932Encoder encoder;
    for (const Case& c : cases) {
        DialogRes d = Dialog(c.id);
        EXPECT_EQ(d.title, encoder.Encode(c.title)) << c.id;
        EXPECT_EQ(d.width, c.width) << c.id;
        EXPECT_EQ(d.height, c.height) << c.id;
        ExpectItems(d, c.id, c.items);
        ExpectLabels(d, c.id, c.labels, c.units, c.boxes);
    }
}

}  // namespace

#include "dialogs/FenceSettingsDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"

namespace {

constexpr int16_t kFenceSettingsDialog = 32610;

// Items of the dialog resource.
constexpr int16_t kLineRadios = 1, kLineFirst = 4;
constexpr int16_t kTypePopup = 7;
constexpr int16_t kHeightPopup = 9;
constexpr int16_t kColorPopup = 11;
constexpr int16_t kLayoutRadios = 2, kLayoutFirst = 13;
constexpr int16_t kLevelEdit = 16;
constexpr int16_t kStartPostPopup = 19;
constexpr int16_t kEndPostPopup = 21;

// What each product line offers, in the order of the record's codes.
const char* const kLine1Types[] = {
    "ラティス", "プライバシーラティス", "スクエア", "プライバシースクエア", "クロス", "縦格子"};
const char* const kLine2Types[] = {"ラティス", "スクエア"};
const char* const kLine1Heights[] = {"H:800", "H:1000"};
const char* const kLine2Heights[] = {"H:800"};
const char* const kLine1Colors[] = {"ナチュラル", "ダークブラウン", "ホワイト"};
const char* const kLine2Colors[] = {"アジアンブラウン", "ライトオーク", "無塗装"};
const char* const kPostChoices[] = {"手摺用柱エンド", "ゲート用吊元柱", "なし"};

constexpr int kLineTwo = 1;

// A 1-based choice held within a popup's entries: the first at least, the
// last at most.
int16_t ChoiceWithin(int16_t position, int32_t entries) {
    if (entries < 1 || position < 1) return 1;
    return position > entries ? static_cast<int16_t>(entries) : position;
}

const MessageEntry kFenceSettingsEntries[] = {
    {kItemChanged, kLineFirst, DialogHandler(&FenceSettingsDlg::OnLineChanged)},
    {kItemChanged, kLineFirst + 1, DialogHandler(&FenceSettingsDlg::OnLineChanged)},
    {0, 0, nullptr},
};

}  // namespace

const MessageMap FenceSettingsDlg::s_message_map = {&Dialog::s_message_map, kFenceSettingsEntries};

FenceSettingsDlg::FenceSettingsDlg() : Dialog(kFenceSettingsDialog) {}

FenceSettingsDlg::~FenceSettingsDlg() = default;

const MessageMap* FenceSettingsDlg::GetMessageMap() const { return &s_message_map; }

void FenceSettingsDlg::DoDataExchange(DataExchange& exchange) {
    FenceSettings& s = m_settings;
    ExchangeRadio(exchange, kLineRadios, kLineFirst, s.line_index);
    ExchangeRadio(exchange, kLayoutRadios, kLayoutFirst, s.layout);
    ExchangeInt(exchange, kLevelEdit, s.level);
    ExchangePopup(exchange, kTypePopup, s.fence_type);
    ExchangePopup(exchange, kHeightPopup, s.height_type);
    ExchangePopup(exchange, kColorPopup, s.color);
    ExchangePopup(exchange, kStartPostPopup, s.start_post);
    ExchangePopup(exchange, kEndPostPopup, s.end_post);
}

// Anything but line 2 offers what line 1 offers.
void FenceSettingsDlg::FillLinePopups() {
    if (m_settings.line_index == kLineTwo) {
        FillPopup(m_resource_id, kTypePopup, kLine2Types);
        FillPopup(m_resource_id, kHeightPopup, kLine2Heights);
        FillPopup(m_resource_id, kColorPopup, kLine2Colors);
    } else {
        FillPopup(m_resource_id, kTypePopup, kLine1Types);
        FillPopup(m_resource_id, kHeightPopup, kLine1Heights);
        FillPopup(m_resource_id, kColorPopup, kLine1Colors);
    }
}

// A choice the line does not offer (fence type 5 or height 2 on line 2)
// would stay in the record and write a panel without its type: it moves to
// the last entry the line has.
void FenceSettingsDlg::KeepChoicesWithinLine() {
    m_settings.fence_type = ChoiceWithin(m_settings.fence_type, PopupEntryCount(m_resource_id, kTypePopup));
    m_settings.height_type =
        ChoiceWithin(m_settings.height_type, PopupEntryCount(m_resource_id, kHeightPopup));
    m_settings.color = ChoiceWithin(m_settings.color, PopupEntryCount(m_resource_id, kColorPopup));
}

// The command may start the dialog on line 2 with choices confirmed on line 1.
void FenceSettingsDlg::OnInit() {
    FillLinePopups();
    KeepChoicesWithinLine();
    FillPopup(m_resource_id, kStartPostPopup, kPostChoices);
    FillPopup(m_resource_id, kEndPostPopup, kPostChoices);
    UpdateData(false);
}

int16_t FenceSettingsDlg::OnLineChanged(intptr_t) {
    UpdateData(true);
    FillLinePopups();
    KeepChoicesWithinLine();
    UpdateData(false);
    return 0;
}

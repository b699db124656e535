#include "dialogs/FenceSettingsDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"
#include "dialogs/DialogTexts.h"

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
struct LineChoices {
    const char* const* types;
    int type_count;
    int height_count;  // the first of kHeightNames
    const char* const* colors;
};

const char* const kLine1Types[] = {"ラティス", "プライバシーラティス", "スクエア", "プライバシースクエア", "クロス", "縦格子"};
const char* const kLine2Types[] = {"ラティス", "スクエア"};

const LineChoices kLineChoices[] = {
    {kLine1Types, 6, 2, kLine1ColorNames},
    {kLine2Types, 2, 1, kLine2ColorNames},
};

const char* const kPostChoices[] = {"手摺用柱エンド", "ゲート用吊元柱", "なし"};
constexpr int kPostChoiceCount = 3;

// Anything but line 2 offers what line 1 offers.
const LineChoices& ChoicesOf(int line_index) { return kLineChoices[line_index == 1 ? 1 : 0]; }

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

void FenceSettingsDlg::FillLinePopups() {
    const LineChoices& choices = ChoicesOf(m_settings.line_index);
    FillPopup(m_resource_id, kTypePopup, choices.types, choices.type_count);
    FillPopup(m_resource_id, kHeightPopup, kHeightNames, choices.height_count);
    FillPopup(m_resource_id, kColorPopup, choices.colors, kColorCount);
}

// A choice the line does not offer (fence type 5 or height 2 on line 2)
// would stay in the record and write a panel without its type: it moves to
// the last entry the line has.
void FenceSettingsDlg::KeepChoicesWithinLine() {
    const LineChoices& choices = ChoicesOf(m_settings.line_index);
    m_settings.fence_type = ChoiceWithin(m_settings.fence_type, choices.type_count);
    m_settings.height_type = ChoiceWithin(m_settings.height_type, choices.height_count);
    m_settings.color = ChoiceWithin(m_settings.color, kColorCount);
}

// The command may start the dialog on line 2 with choices confirmed on line 1.
void FenceSettingsDlg::OnInit() {
    FillLinePopups();
    KeepChoicesWithinLine();
    FillPopup(m_resource_id, kStartPostPopup, kPostChoices, kPostChoiceCount);
    FillPopup(m_resource_id, kEndPostPopup, kPostChoices, kPostChoiceCount);
    UpdateData(false);
}

int16_t FenceSettingsDlg::OnLineChanged(intptr_t) {
    UpdateData(true);
    FillLinePopups();
    KeepChoicesWithinLine();
    UpdateData(false);
    return 0;
}

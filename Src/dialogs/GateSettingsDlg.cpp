/*
 * Runs the gate dialog as a form over m_settings: the popups are filled once at opening, and one
 * exchange routine carries values both ways between items and record. No item has a handler here,
 * so changing one popup leaves the others as they are.
 */
#include "dialogs/GateSettingsDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"

namespace {

constexpr int16_t kGateSettingsDialog = 32620;

constexpr int16_t kTypePopup = 4;
constexpr int16_t kHeightPopup = 6;
constexpr int16_t kColorPopup = 8;
constexpr int16_t kLevelEdit = 10;
constexpr int16_t kDoorStopPopup = 13;

// In the order of the gate settings' values.
const char* const kGateTypes[] = {"スクエア", "ラティス", "クロス"};
const char* const kGateHeights[] = {"H:800"};
const char* const kGateColors[] = {"ナチュラル", "ダークブラウン", "ホワイト"};
// The record holds 1-based entry positions, so door_stop 2 means なし; reordering a list changes
// what a record's number means.
const char* const kDoorStops[] = {"ゲート用エンド柱", "なし"};

const MessageEntry kGateSettingsEntries[] = {
    {0, 0, nullptr},
};

}  // namespace

const MessageMap GateSettingsDlg::s_message_map = {&Dialog::s_message_map, kGateSettingsEntries};

GateSettingsDlg::GateSettingsDlg() : Dialog(kGateSettingsDialog) {}

GateSettingsDlg::~GateSettingsDlg() = default;

const MessageMap* GateSettingsDlg::GetMessageMap() const { return &s_message_map; }

void GateSettingsDlg::OnInit() {
    FillPopup(m_resource_id, kTypePopup, kGateTypes);
    FillPopup(m_resource_id, kHeightPopup, kGateHeights);
    FillPopup(m_resource_id, kColorPopup, kGateColors);
    FillPopup(m_resource_id, kDoorStopPopup, kDoorStops);
    // Must follow the fills: the exchange shows each choice as a popup entry, which has to exist
    // by then.
    UpdateData(false);
}

void GateSettingsDlg::DoDataExchange(DataExchange& exchange) {
    GateSettings& s = m_settings;
    ExchangeInt(exchange, kLevelEdit, s.level);
    ExchangePopup(exchange, kTypePopup, s.gate_type);
    ExchangePopup(exchange, kHeightPopup, s.height_type);
    ExchangePopup(exchange, kColorPopup, s.color);
    ExchangePopup(exchange, kDoorStopPopup, s.door_stop);
}

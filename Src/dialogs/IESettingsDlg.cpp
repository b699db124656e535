/*
 * Shows the hatch record in three number fields, two of them locked, and leaves the level for the
 * user to edit.
 */
#include "dialogs/IESettingsDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"

namespace {

constexpr int16_t kHatchSettingsDialog = 32640;

constexpr int16_t kWidthEdit = 4;
constexpr int16_t kDepthEdit = 7;
constexpr int16_t kLevelEdit = 10;

const MessageEntry kHatchSettingsEntries[] = {
    {0, 0, nullptr},
};

}  // namespace

const MessageMap IESettingsDlg::s_message_map = {&Dialog::s_message_map, kHatchSettingsEntries};

IESettingsDlg::IESettingsDlg() : Dialog(kHatchSettingsDialog) {}

IESettingsDlg::~IESettingsDlg() = default;

const MessageMap* IESettingsDlg::GetMessageMap() const { return &s_message_map; }

void IESettingsDlg::OnInit() {
    // Disabling the items stops typing only; the exchange below still writes the record's size
    // into them.
    SetItemEnabled(m_resource_id, kWidthEdit, false);
    SetItemEnabled(m_resource_id, kDepthEdit, false);
    UpdateData(false);
}

void IESettingsDlg::DoDataExchange(DataExchange& exchange) {
    HatchSettings& s = m_settings;
    // Width and depth take part in a save as well, so the record gets them back from the greyed
    // fields.
    ExchangeInt(exchange, kWidthEdit, s.width);
    ExchangeInt(exchange, kDepthEdit, s.depth);
    ExchangeInt(exchange, kLevelEdit, s.level);
}

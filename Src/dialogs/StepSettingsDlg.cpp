/*
 * Edits the step record through line radios, a type popup and a level field. Both lines share one
 * type list, so the radios need no handler and their choice reaches the record when the data is
 * saved.
 */
#include "dialogs/StepSettingsDlg.h"

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"

namespace {

constexpr int16_t kStepSettingsDialog = 32630;

constexpr int16_t kLineRadios = 1, kLineFirst = 4;
constexpr int16_t kTypePopup = 7;
constexpr int16_t kLevelEdit = 9;

// In the order of the step types.
const char* const kStepTypes[] = {"１段", "２段"};

const MessageEntry kStepSettingsEntries[] = {
    {0, 0, nullptr},
};

}  // namespace

const MessageMap StepSettingsDlg::s_message_map = {&Dialog::s_message_map, kStepSettingsEntries};

StepSettingsDlg::StepSettingsDlg() : Dialog(kStepSettingsDialog) {}

StepSettingsDlg::~StepSettingsDlg() = default;

const MessageMap* StepSettingsDlg::GetMessageMap() const { return &s_message_map; }

void StepSettingsDlg::OnInit() {
    // Filled before the exchange, which selects by position: step_type 2 needs the second entry,
    // ２段, in the list.
    FillPopup(m_resource_id, kTypePopup, kStepTypes);
    UpdateData(false);
}

void StepSettingsDlg::DoDataExchange(DataExchange& exchange) {
    StepSettings& s = m_settings;
    ExchangeRadio(exchange, kLineRadios, kLineFirst, s.line_index);
    ExchangeInt(exchange, kLevelEdit, s.level);
    ExchangePopup(exchange, kTypePopup, s.step_type);
}

// The step command's settings: the product line (which sets the step's
// width), the step type (one or two steps, which sets its depth) and the
// level.
#pragma once

#include "Hollvik/AccessorySettings.h"
#include "dialogs/Dialog.h"

class StepSettingsDlg : public Dialog {
public:
    StepSettingsDlg();
    ~StepSettingsDlg() override;

    void OnInit() override;
    void DoDataExchange(DataExchange& exchange) override;
    const MessageMap* GetMessageMap() const override;

    StepSettings m_settings;

    static const MessageMap s_message_map;
};

// The gate command's settings: gate type, height, colour, level and whether
// a door-stop post is placed. Gates exist for product line 1 only, so the
// lists never change while the dialog is open.
#pragma once

#include "Hollvik/AccessorySettings.h"
#include "dialogs/Dialog.h"

class GateSettingsDlg : public Dialog {
public:
    GateSettingsDlg();
    ~GateSettingsDlg() override;

    void OnInit() override;
    void DoDataExchange(DataExchange& exchange) override;
    const MessageMap* GetMessageMap() const override;

    GateSettings m_settings;

    static const MessageMap s_message_map;
};

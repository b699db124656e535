// The inspection-hatch command's settings: the hatch's size, shown greyed
// (the maker makes one size), and the deck surface level.
#pragma once

#include "Hollvik/AccessorySettings.h"
#include "dialogs/Dialog.h"

class IESettingsDlg : public Dialog {
public:
    IESettingsDlg();
    ~IESettingsDlg() override;

    void OnInit() override;
    void DoDataExchange(DataExchange& exchange) override;
    const MessageMap* GetMessageMap() const override;

    HatchSettings m_settings;

    static const MessageMap s_message_map;
};

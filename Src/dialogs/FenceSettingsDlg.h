// The settings of the fence command: product line, fence type, height,
// colour, module division, level and the posts at both ends. Switching the
// product line offers that line's types, heights and colours.
#pragma once

#include <cstdint>

#include "Hollvik/AccessorySettings.h"
#include "dialogs/Dialog.h"

class FenceSettingsDlg : public Dialog {
public:
    FenceSettingsDlg();
    ~FenceSettingsDlg() override;

    void OnInit() override;
    void DoDataExchange(DataExchange& exchange) override;
    const MessageMap* GetMessageMap() const override;

    int16_t OnLineChanged(intptr_t message_data);

    FenceSettings m_settings;

    static const MessageMap s_message_map;

private:
    // Popups 7, 9 and 11 for the record's product line.
    void FillLinePopups();
    // Holds the type, height and colour within the entries of their popups.
    void KeepChoicesWithinLine();
};

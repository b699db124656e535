// A dialog of the tests' own on the deck dialog's resource: one edit, one
// radio group whose first item is 14, one popup, and a change handler for
// the popup.
#pragma once

#include "dialogs/DataExchange.h"
#include "dialogs/Dialog.h"
#include "dialogs/DialogItems.h"

#include <stdexcept>
#include <vector>

inline constexpr int16_t kTestDialog = 32600;

// The start values differ from those the tests enter, so a value that came through the exchange
// can be told from an untouched one.
struct TestRecord {
    int surface_level = 450;
    int dimension_mode = 0;
    int deck_line = 1;
};

class TestSettingsDlg : public Dialog {
public:
    TestSettingsDlg() : Dialog(kTestDialog) {}

    void OnInit() override {
        ++m_inits;
        AppendPopupEntry(m_resource_id, 4, "オルテウッド", 0);
        AppendPopupEntry(m_resource_id, 4, "ネイラウッド", 1);
        // Comes after the popup entries, because the popup must hold them before the record's
        // deck_line can be shown in it.
        UpdateData(false);
    }
    int16_t OnOK() override {
        if (m_refuse) {
            // Copies the items into the record before refusing, so a test can see what was entered
            // although the dialog closes as cancelled.
            UpdateData(true);
            return kCancelButton;
        }
        // -1 leaves the answer to the base class; any other value is returned as it is.
        return m_ok_result == -1 ? Dialog::OnOK() : m_ok_result;
    }
    void DoDataExchange(DataExchange& exchange) override {
        // Thrown before the first item is exchanged, so the record is still whole.
        if (m_throw) throw std::runtime_error("exchange failed");
        ExchangeInt(exchange, 6, m_record.surface_level);
        // The record holds the offset from item 14, so item 15 is stored as 1.
        ExchangeRadio(exchange, 1, 14, m_record.dimension_mode);
        ExchangePopup(exchange, 4, m_record.deck_line);
    }
    const MessageMap* GetMessageMap() const override { return &s_map; }

    int16_t OnLineChanged(intptr_t data) {
        m_changes.push_back(data);
        return 0;
    }
    int16_t OnOwnInit(intptr_t) { return 0; }

    TestRecord m_record;
    int m_inits = 0;
    bool m_throw = false;
    bool m_refuse = false;
    int16_t m_ok_result = -1;
    std::vector<intptr_t> m_changes;

    static const MessageEntry s_entries[];
    static const MessageMap s_map;
};

// The entry with the null handler ends the table and must stay last.
inline const MessageEntry TestSettingsDlg::s_entries[] = {
    {kItemChanged, 4, DialogHandler(&TestSettingsDlg::OnLineChanged)},
    {0, 0, nullptr},
};
// The link to the base map lets messages not listed here be handled by Dialog.
inline const MessageMap TestSettingsDlg::s_map = {&Dialog::s_message_map, TestSettingsDlg::s_entries};

// A map that names (1, 0) itself hides the base's open handler.
class ShadowingDlg : public TestSettingsDlg {
public:
    const MessageMap* GetMessageMap() const override { return &s_shadow_map; }
    static const MessageEntry s_shadow_entries[];
    static const MessageMap s_shadow_map;
};
// OnOwnInit leaves m_inits alone, unlike OnInit, so the counter tells which of the two ran.
inline const MessageEntry ShadowingDlg::s_shadow_entries[] = {
    {kDialogOpens, 0, DialogHandler(&TestSettingsDlg::OnOwnInit)},
    {0, 0, nullptr},
};
inline const MessageMap ShadowingDlg::s_shadow_map = {&TestSettingsDlg::s_map, ShadowingDlg::s_shadow_entries};


// The deck settings dialog, the first step of the estimation: edits a copy of
// the deck settings and keeps its choices within the product tables (joist
// types of the line, pillar rows that fit the deck height).
#pragma once

#include <cstdint>

#include "Hollvik/DeckSettings.h"
#include "dialogs/Dialog.h"

class DeckSettingsDlg : public Dialog {
public:
    DeckSettingsDlg();
    ~DeckSettingsDlg() override;

    void OnInit() override;
    int16_t OnOK() override;
    void DoDataExchange(DataExchange& exchange) override;
    const MessageMap* GetMessageMap() const override;

    int16_t OnDeckLineChanged(intptr_t message_data);
    int16_t OnSurfaceLevelChanged(intptr_t message_data);
    int16_t OnPlaceLevelChanged(intptr_t message_data);
    int16_t OnJoistTypeChanged(intptr_t message_data);
    int16_t OnPillarTypeChanged(intptr_t message_data);
    int16_t OnPillarLayoutEven(intptr_t message_data);
    int16_t OnPillarLayoutFixed(intptr_t message_data);

    DeckSet m_deckset;

    static const MessageMap s_message_map;

private:
    void FillLinePopup();
    void FillColorPopup();
    void FillJoistPopup();
    // The pillar table of the record's line and joist type, or null after
    // warning that the pair has none.
    const PillarSpec* ChoosePillarTable();
    void FillPillarPopup(const PillarSpec* table);
    // Keeps the deck height within what the line and joist type allow.
    void CheckHeight();
    // Offers the pillar rows that fit again and chooses the first; -1 when
    // the line and joist type have no pillar table.
    int16_t RefillPillars();
    void UpdatePillarSize();

    // The table popup 33 was filled from; its entries' user values are row
    // indices into it.
    const PillarSpec* m_pillar_rows = nullptr;
};

// Popup lists and item states of a running dialog.
#pragma once

#include <cstdint>

// Appends an entry with its text and user value.
void AppendPopupEntry(int16_t dialog_id, int16_t item, const char* text, intptr_t user_value);
void ClearPopup(int16_t dialog_id, int16_t item);
// Empties the popup and lists the texts, each with its 0-based position as
// user value.
template <int N>
void FillPopup(int16_t dialog_id, int16_t item, const char* const (&texts)[N]) {
    ClearPopup(dialog_id, item);
    for (int k = 0; k < N; ++k) AppendPopupEntry(dialog_id, item, texts[k], k);
}
int32_t PopupEntryCount(int16_t dialog_id, int16_t item);
// The user value of the entry at a 1-based position.
intptr_t PopupUserValue(int16_t dialog_id, int16_t item, int32_t position);

void SetItemEnabled(int16_t dialog_id, int16_t item, bool enabled);

/*
 * Thin wrappers over the host's popup and item calls; popup positions start at 1.
 */
#include "dialogs/DialogItems.h"

#include "platform/HostServices.h"

void AppendPopupEntry(int16_t dialog_id, int16_t item, const char* text, intptr_t user_value) {
    // Without a new entry, the text below would overwrite the entry that was last before.
    if (HostPopupInsertEnd(dialog_id, item) != API_OK) return;
    HostPopupSetLastText(dialog_id, item, text);
    // The entry was added at the end, so the count is its position.
    HostPopupSetUserValue(dialog_id, item, HostPopupCount(dialog_id, item), user_value);
}

void ClearPopup(int16_t dialog_id, int16_t item) { HostPopupDeleteAll(dialog_id, item); }

int32_t PopupEntryCount(int16_t dialog_id, int16_t item) { return HostPopupCount(dialog_id, item); }

intptr_t PopupUserValue(int16_t dialog_id, int16_t item, int32_t position) {
    return HostPopupGetUserValue(dialog_id, item, position);
}

void SetItemEnabled(int16_t dialog_id, int16_t item, bool enabled) {
    if (enabled) {
        HostEnableItem(dialog_id, item);
    } else {
        HostDisableItem(dialog_id, item);
    }
}

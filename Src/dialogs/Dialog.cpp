/*
 * Runs a modal dialog and routes the host's messages to member functions. DoModal passes the
 * object to the host as user data, DialogCallback gets it back and searches the message maps from
 * the derived class down to Dialog, and the handler found calls the virtual functions that a
 * dialog overrides.
 */
#include "dialogs/Dialog.h"

#include "dialogs/DataExchange.h"
#include "platform/HostServices.h"

namespace {

const MessageEntry kDialogEntries[] = {
    {kDialogOpens, 0, &Dialog::OnInitDialogMsg},
    {kItemClicked, kOkButton, &Dialog::OnOKButton},
    {kItemClicked, kCancelButton, &Dialog::OnCancelButton},
    {0, 0, nullptr},
};

}  // namespace

const MessageMap Dialog::s_message_map = {nullptr, kDialogEntries};

Dialog::Dialog(int16_t resource_id) : m_resource_id(resource_id) {}
Dialog::~Dialog() = default;

void Dialog::OnInit() {}

int16_t Dialog::OnOK() {
    UpdateData(true);
    return kOkButton;
}

void Dialog::OnCancel() {}
void Dialog::DoDataExchange(DataExchange&) {}
const MessageMap* Dialog::GetMessageMap() const { return &s_message_map; }

int16_t Dialog::DoModal() {
    int32_t previous = 0;
    bool own = HostUseOwnResources(&previous) == API_OK;
    int16_t result = HostModalDialog(m_resource_id, DialogCallback, reinterpret_cast<intptr_t>(this));
    // Restored only if the switch succeeded, since previous holds no valid value otherwise.
    if (own) HostRestoreResources(previous);
    return result;
}

bool Dialog::UpdateData(bool save) {
    DataExchange exchange{save, this, m_resource_id};
    try {
        DoDataExchange(exchange);
    } catch (...) {
        // Fields exchanged before the exception keep their new values; nothing is rolled back.
        return false;
    }
    return true;
}

int16_t Dialog::OnInitDialogMsg(intptr_t) {
    OnInit();
    return 0;
}

// OK always closes the dialog, also after OnOK warned the user; OnOK only
// chooses the closing item.
int16_t Dialog::OnOKButton(intptr_t) {
    int16_t closing = OnOK();
    // A zero from OnOK would leave the dialog open, so it is replaced by the OK item.
    return closing != 0 ? closing : kOkButton;
}

int16_t Dialog::OnCancelButton(intptr_t) {
    OnCancel();
    return kCancelButton;
}

const MessageEntry* FindMessageEntry(const MessageMap* map, int16_t message, int16_t item) {
    if (map == nullptr || map->entries == nullptr) return nullptr;
    // The list has no length, so it must end with an entry whose handler is null.
    for (const MessageEntry* entry = map->entries; entry->handler != nullptr; ++entry) {
        if (entry->message == message && entry->item == item) return entry;
    }
    return nullptr;
}

int16_t DialogCallback(int16_t message, int16_t, int16_t item, intptr_t user_data, intptr_t message_data) {
    Dialog* dialog = reinterpret_cast<Dialog*>(user_data);
    if (dialog == nullptr) return 0;
    // A handler's exception must not unwind into the host's dialog manager.
    try {
        // The most derived map comes first, so its entry for a message and item hides the base's
        // entry for the same pair.
        for (const MessageMap* map = dialog->GetMessageMap(); map != nullptr; map = map->base) {
            const MessageEntry* entry = FindMessageEntry(map, message, item);
            if (entry != nullptr) return (dialog->*(entry->handler))(message_data);
        }
    } catch (...) {
    }
    return 0;
}

// The modal-dialog layer over the host's dialog manager: a base class with
// virtual handlers and static message maps that route a (message, item)
// pair to a member function.
#pragma once

#include "HostApi.h"

#include <cstdint>

class Dialog;
struct DataExchange;

// A handler gets the message data; a click handler's non-zero result closes
// the dialog with that item.
using MessageHandler = int16_t (Dialog::*)(intptr_t message_data);

struct MessageEntry {
    int16_t message;
    int16_t item;
    MessageHandler handler;  // null ends a list of entries
};

struct MessageMap {
    const MessageMap* base;  // null for Dialog's own map
    const MessageEntry* entries;
};

// For the entries of a derived dialog's map.
template <typename D>
constexpr MessageHandler DialogHandler(int16_t (D::*handler)(intptr_t)) {
    return static_cast<MessageHandler>(handler);
}

class Dialog {
public:
    explicit Dialog(int16_t resource_id);
    virtual ~Dialog();

    virtual void OnInit();
    // Items to record. The result is the item the dialog closes with:
    // 1 as a rule; a dialog that must not be taken may close as cancelled (2).
    virtual int16_t OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(DataExchange& exchange);
    virtual const MessageMap* GetMessageMap() const;

    // The item that closed the dialog: 1 OK, 2 cancel (0 when the host could
    // not show it).
    int16_t DoModal();
    // Runs the data exchange; false when it raised an exception.
    bool UpdateData(bool save);

    int16_t OnInitDialogMsg(intptr_t message_data);
    int16_t OnOKButton(intptr_t message_data);
    int16_t OnCancelButton(intptr_t message_data);

    static const MessageMap s_message_map;

    int16_t m_resource_id;
};

// Dialog message numbers and the two buttons every dialog has.
constexpr int16_t kDialogOpens = API_DLG_MSG_INIT;
constexpr int16_t kItemClicked = API_DLG_MSG_CLICK;
constexpr int16_t kItemChanged = API_DLG_MSG_CHANGE;
constexpr int16_t kOkButton = 1;
constexpr int16_t kCancelButton = 2;

const MessageEntry* FindMessageEntry(const MessageMap* map, int16_t message, int16_t item);

// The callback handed to the dialog manager; user data is the Dialog.
int16_t DialogCallback(int16_t message, int16_t dialog_id, int16_t item, intptr_t user_data,
                       intptr_t message_data);

/*
 * Runs the add-on's modal dialogs against a script instead of a user. RunModal builds the dialog's
 * state, pushes it on a stack, lets the callback fill it, and then Interact feeds it script
 * actions until something closes it. Perform turns each action into a check, a dump, a changed
 * value or a click, and the callback answers through the item functions at the end, which look the
 * dialog up by id on the same stack. What happens goes to the transcript in order, so the order of
 * events and callbacks here is visible output.
 */
#include "DialogManager.h"

#include "Encoding.h"

namespace planhost {

namespace {

constexpr int16_t kOkItem = 1;
constexpr int16_t kCancelItem = 2;

// Dialog texts are held in cp932, so they pass through here before they enter the transcript.
std::string Show(const std::string& cp932) {
    return "\"" + EscapeForTranscript(Cp932ToUtf8Lossy(cp932)) + "\"";
}

int32_t Clamp(int32_t value, int32_t low, int32_t high) {
    return value < low ? low : value > high ? high : value;
}

}  // namespace

// The first item with the number wins. The pointer stays valid as long as the dialog is open,
// because the item list is not resized after RunModal has built it.
DialogItemState* OpenDialog::Item(int16_t number) {
    for (DialogItemState& item : items)
        if (item.resource.number == number) return &item;
    return nullptr;
}

// A closed dialog is passed over although it stays on the stack until RunModal pops it.
OpenDialog* DialogManager::Find(int16_t dialog_id) {
    // The innermost dialog with the id answers.
    for (auto it = m_open.rbegin(); it != m_open.rend(); ++it)
        if ((*it)->id == dialog_id && !(*it)->closed) return it->get();
    return nullptr;
}

// A null kind accepts an item of whatever kind; the popup functions pass "popup", so that an edit
// or radio item under that number counts as not found.
DialogItemState* DialogManager::FindItem(int16_t dialog_id, int16_t item, const char* kind) {
    OpenDialog* dialog = Find(dialog_id);
    if (dialog == nullptr) return nullptr;
    DialogItemState* state = dialog->Item(item);
    if (state == nullptr || (kind != nullptr && state->resource.kind != kind)) return nullptr;
    return state;
}

std::string DialogManager::Label(const OpenDialog& dialog) const {
    return "dialog " + std::to_string(dialog.id) + " " + Show(dialog.title);
}

// Returns the number that closed the dialog, or 0 when it was not opened. The two can't be
// confused: a click closes a dialog only with a result other than 0, and a forced cancel gives 2.
int16_t DialogManager::RunModal(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data) {
    if (!m_own_current) {
        m_transcript.Event("[host] dialog " + std::to_string(dialog_id) +
                           " not opened: the add-on's own resources are not current");
        return 0;
    }
    const DialogResource* resource = m_resources.Dialog(dialog_id);
    if (resource == nullptr || callback == nullptr) {
        m_transcript.Event("[host] dialog " + std::to_string(dialog_id) + " not opened: " +
                           (resource == nullptr ? "no such dialog resource" : "no callback"));
        return 0;
    }
    auto dialog = std::make_unique<OpenDialog>();
    dialog->id = dialog_id;
    dialog->title = resource->title;
    dialog->callback = callback;
    dialog->user_data = user_data;
    for (const DialogItemResource& item : resource->items) {
        DialogItemState state;
        state.resource = item;
        state.enabled = !item.disabled;
        // An edit starts at the value nearest to 0 that its range allows: 5 for a range of 5..20,
        // 0 for -10..10.
        if (item.kind == "intedit") state.value = Clamp(0, item.min, item.max);
        dialog->items.push_back(state);
    }
    // The reference is taken before the move empties the pointer. It refers to the heap object, so
    // it stays good when a callback opens another dialog and the stack reallocates.
    OpenDialog& open = *dialog;
    m_open.push_back(std::move(dialog));
    m_transcript.Event(Label(open) + " opens");
    m_transcript.Indent();
    // The dialog must already be on the stack here, since the callback fills it through functions
    // that find it by id. The callback's return value is ignored, so it can't close the dialog at
    // this point.
    open.callback(API_DLG_MSG_INIT, open.id, 0, open.user_data, 0);
    // Set between the filling and the first script action: earlier, each initial value would be
    // reported as a change by the add-on.
    open.shown = true;
    Interact(open);
    m_transcript.Outdent();
    m_transcript.Event(Label(open) + " closes with item " + std::to_string(open.result));
    // Copied first, because pop_back destroys the dialog. Dialogs opened by a callback have popped
    // themselves by now, so the last entry is this one.
    int16_t result = open.result;
    m_open.pop_back();
    return result;
}

// Takes one header answer that must fit this dialog, then single actions until the dialog closes.
// Each way out leaves it closed, so RunModal always has a result to return.
void DialogManager::Interact(OpenDialog& dialog) {
    const ScriptAction* header =
        m_answers != nullptr
            ? m_answers->TakeAnswer(AnswerWanted::Dialog, "dialog " + std::to_string(dialog.id))
            : nullptr;
    if (header == nullptr) {
        // No reason is logged when the answer source has already failed; the dialog is then just
        // closed.
        Cancel(dialog, m_answers != nullptr && m_answers->Failed() ? "" : "the script has no answer for it");
        return;
    }
    m_transcript.Event("> " + header->source);
    // A cancel as the whole answer closes the dialog even if the callback returns 0 to the click.
    // A cancel among the later actions is an ordinary click on item 2, after which the dialog may
    // stay open.
    if (header->kind == ActionKind::Cancel) {
        Cancel(dialog, "");
        return;
    }
    // The script names the dialog it expects. On a mismatch the script fails, and the dialog is
    // still cancelled so that the add-on gets control back.
    if (header->number != dialog.id) {
        m_answers->Fail(*header, "the script answers dialog " + std::to_string(header->number) +
                                     " but the add-on opened dialog " + std::to_string(dialog.id));
        Cancel(dialog, "");
        return;
    }
    while (!dialog.closed) {
        const ScriptAction* action = m_answers->TakeDialogAction();
        if (action == nullptr) {
            Cancel(dialog, m_answers->Failed() ? "" : "the script has no more answers for it");
            return;
        }
        m_transcript.Event("> " + action->source);
        // A failed action ends the dialog at once; the actions after it are not tried on it.
        if (!Perform(dialog, *action) && !dialog.closed) {
            Cancel(dialog, "");
            return;
        }
    }
}

// Returns false only after reporting a failure to the answer source. The order of the tests
// matters: a dump needs no item, an expectation may look at a disabled item, and what follows
// needs an enabled one.
bool DialogManager::Perform(OpenDialog& dialog, const ScriptAction& action) {
    auto fail = [&](const std::string& reason) {
        m_answers->Fail(action, reason);
        return false;
    };
    if (action.kind == ActionKind::Dump) {
        Dump(dialog);
        return true;
    }
    // The ok and cancel actions become clicks on items 1 and 2, so they fail like other clicks
    // when that item is missing, disabled or not a button or radio.
    int16_t number = action.kind == ActionKind::Ok       ? kOkItem
                     : action.kind == ActionKind::Cancel ? kCancelItem
                                                         : int16_t(action.number);
    DialogItemState* item = dialog.Item(number);
    if (item == nullptr) return fail(Label(dialog) + " has no item " + std::to_string(number));
    const std::string& kind = item->resource.kind;
    // Both sides are built as text and compared as text, so the failure message can show exactly
    // what was compared, such as expected "value 3", seen "value 2".
    if (action.kind == ActionKind::ExpectItem) {
        std::string wanted, seen;
        if (action.word == "value") {
            wanted = "value " + std::to_string(action.value);
            seen = "value " + std::to_string(item->value);
        } else if (action.word == "text") {
            // A popup shows its selected entry, other items their own text.
            std::string text = Cp932ToUtf8Lossy(item->resource.text);
            // Popup positions count from 1, so value 2 shows entries[1]; 0 means no choice and
            // reads as an empty text.
            if (kind == "popup")
                text = item->value >= 1 && size_t(item->value) <= item->entries.size()
                           ? Cp932ToUtf8Lossy(item->entries[size_t(item->value) - 1].text)
                           : std::string();
            wanted = "text \"" + action.text + "\"";
            seen = "text \"" + text + "\"";
        } else {
            // Any other word is compared as it stands with the item's state, so a word besides
            // "enabled" and "disabled" fails the expectation.
            wanted = action.word;
            seen = item->enabled ? "enabled" : "disabled";
        }
        if (wanted == seen) return true;
        return fail("expected item " + std::to_string(number) + " " + wanted + ", it has " + seen);
    }
    if (!item->enabled)
        return fail("item " + std::to_string(number) + " of " + Label(dialog) + " is disabled");
    if (action.kind == ActionKind::Set) {
        if (kind == "intedit") {
            // An edit value out of range is clamped and the script goes on. The change message is
            // sent even when the kept value equals the old one.
            item->value = ClampEdit(dialog, *item, action.value, "the script's");
            Changed(dialog, *item);
        } else if (kind == "popup") {
            // Unlike SetItemValue, which clamps, a script's choice outside the entries is a
            // failure: with 3 entries, 1 to 3 are accepted, and 0 and 4 are refused.
            if (action.value < 1 || size_t(action.value) > item->entries.size())
                return fail("popup item " + std::to_string(number) + " has " +
                            std::to_string(item->entries.size()) + " entries, not an entry " +
                            std::to_string(action.value));
            item->value = action.value;
            Changed(dialog, *item);
        } else if (kind == "radio") {
            // Setting a radio goes through Click, so the callback gets the click message first, as
            // it would for a click action. Unchecking is refused: a radio is cleared by checking
            // another of its group.
            if (action.value != 1) return fail("a radio item is set with 1 (it checks it)");
            Click(dialog, *item);
        } else {
            return fail("item " + std::to_string(number) + " (" + kind + ") takes no value");
        }
        return true;
    }
    // click, ok, cancel
    if (kind != "button" && kind != "radio")
        return fail("item " + std::to_string(number) + " (" + kind + ") is not a button or radio");
    Click(dialog, *item);
    return true;
}

// The radio is checked before the callback runs, so the add-on reads the new choice while handling
// the click. A result other than 0 closes the dialog and becomes RunModal's result; the change
// message then isn't sent.
void DialogManager::Click(OpenDialog& dialog, DialogItemState& item) {
    if (item.resource.kind == "radio") CheckRadio(dialog, item);
    int16_t result = dialog.callback(API_DLG_MSG_CLICK, dialog.id, item.resource.number, dialog.user_data, 0);
    if (result != 0) {
        dialog.closed = true;
        dialog.result = result;
        return;
    }
    if (item.resource.kind == "radio") Changed(dialog, item);
}

// The callback's return value is ignored, so a change message can't close the dialog.
void DialogManager::Changed(OpenDialog& dialog, DialogItemState& item) {
    dialog.callback(API_DLG_MSG_CHANGE, dialog.id, item.resource.number, dialog.user_data, 0);
}

// Leaves the dialog closed in every case. An empty reason logs nothing.
void DialogManager::Cancel(OpenDialog& dialog, const std::string& why) {
    if (dialog.closed) return;
    if (!why.empty()) m_transcript.Event(why + ": cancelled");
    // Esc acts as the cancel button, when the dialog has one that works.
    DialogItemState* cancel = dialog.Item(kCancelItem);
    // The click lets the add-on's own cancel code run and choose the result.
    if (cancel != nullptr && cancel->enabled && cancel->resource.kind == "button") Click(dialog, *cancel);
    // Reached still open when there is no usable cancel button or the callback returned 0; the
    // dialog is then closed with result 2 regardless.
    if (!dialog.closed) {
        dialog.closed = true;
        dialog.result = kCancelItem;
    }
}

// Keeps at most one radio of a group checked. No message is sent from here, since the add-on's own
// SetItemValue uses it too.
void DialogManager::CheckRadio(OpenDialog& dialog, DialogItemState& item) {
    for (DialogItemState& other : dialog.items)
        if (other.resource.kind == "radio" && other.resource.group == item.resource.group && &other != &item)
            other.value = 0;
    item.value = 1;
}

// The clamping is logged with the name of the side that asked, so a script value and an add-on
// value can be told apart. With a range of 1..50, 80 is kept at 50 and logged, while 50 passes
// silently.
int32_t DialogManager::ClampEdit(OpenDialog&, DialogItemState& item, int32_t value, const char* who) {
    int32_t kept = Clamp(value, item.resource.min, item.resource.max);
    if (kept != value)
        m_transcript.Event("item " + std::to_string(item.resource.number) + ": " + who + " value " +
                           std::to_string(value) + " is outside " + std::to_string(item.resource.min) + ".." +
                           std::to_string(item.resource.max) + ", kept at " + std::to_string(kept));
    return kept;
}

// Writes one line per item in resource order, for example: item 3 intedit = 12 (0..50) disabled.
// It only reads the state, so a script can dump at any point without sending the add-on a message.
void DialogManager::Dump(const OpenDialog& dialog) {
    m_transcript.Event(Label(dialog) + ":");
    m_transcript.Indent();
    for (const DialogItemState& item : dialog.items) {
        const DialogItemResource& r = item.resource;
        std::string line = "item " + std::to_string(r.number) + " " + r.kind;
        if (r.kind == "radio") line += " group " + std::to_string(r.group);
        if (!r.text.empty()) line += " " + Show(r.text);
        if (r.kind == "intedit") {
            line += " = " + std::to_string(item.value) + " (" + std::to_string(r.min) + ".." +
                    std::to_string(r.max) + ")";
        } else if (r.kind == "radio") {
            line += item.value == 1 ? " checked" : " unchecked";
        } else if (r.kind == "popup") {
            line += " = " + std::to_string(item.value) + " of " + std::to_string(item.entries.size()) + ":";
            for (size_t i = 0; i < item.entries.size(); ++i)
                line += " " + Show(item.entries[i].text) + "=" + std::to_string(item.entries[i].user_value);
        }
        if (!item.enabled) line += " disabled";
        m_transcript.Event(line);
    }
    m_transcript.Outdent();
}

// Not written to the transcript; a script sees the state through a dump or an expectation.
ApiErr DialogManager::EnableItem(int16_t dialog_id, int16_t item, bool enable) {
    DialogItemState* state = FindItem(dialog_id, item, nullptr);
    if (state == nullptr) return API_ERR_DIALOG;
    state->enabled = enable;
    return API_OK;
}

// The add-on's way to set a value. It sends no change message, so a callback can set items without
// being called again for them.
ApiErr DialogManager::SetItemValue(int16_t dialog_id, int16_t item, int32_t value) {
    // The dialog itself is needed too, for CheckRadio, hence the lookup in two steps.
    OpenDialog* dialog = Find(dialog_id);
    DialogItemState* state = dialog != nullptr ? dialog->Item(item) : nullptr;
    if (state == nullptr) return API_ERR_DIALOG;
    const std::string& kind = state->resource.kind;
    const int32_t before = state->value;
    if (kind == "intedit") {
        state->value = ClampEdit(*dialog, *state, value, "the add-on's");
    } else if (kind == "popup") {
        // Outside the entries: nothing selected below the first, the last
        // entry beyond the end.
        state->value = value < 1 ? 0 : Clamp(value, 0, int32_t(state->entries.size()));
    } else if (kind == "radio") {
        if (value != 0) {
            // Any value other than 0 checks the radio and stores 1. A 0 clears this item alone,
            // which can leave the group with none checked.
            CheckRadio(*dialog, *state);
        } else {
            state->value = 0;
        }
    } else {
        return API_ERR_DIALOG;
    }
    // The value is compared after clamping: an edit at its maximum of 50 that is set to 80 logs
    // the clamping but no change.
    if (dialog->shown && state->value != before) ShowChange(*state, before);
    return API_OK;
}

// Only the item the add-on set is shown: the radio items a check unchecks
// follow from it.
void DialogManager::ShowChange(const DialogItemState& item, int32_t before) {
    const std::string& kind = item.resource.kind;
    std::string what;
    if (kind == "intedit") {
        what = "changes the value " + std::to_string(before) + " to " + std::to_string(item.value);
    } else if (kind == "popup") {
        // A popup value other than 0 is a valid position here, since SetItemValue has just clamped
        // it to the entries.
        what = item.value == 0 ? std::string("clears the choice")
                               : "chooses entry " + std::to_string(item.value) + " " +
                                     Show(item.entries[size_t(item.value) - 1].text);
    } else {
        what = item.value == 1 ? "checks it" : "unchecks it";
    }
    m_transcript.Event("item " + std::to_string(item.resource.number) + ": the add-on " + what);
}

// A missing dialog or item also reads as 0, so 0 alone doesn't prove that the item exists.
int32_t DialogManager::GetItemValue(int16_t dialog_id, int16_t item) {
    DialogItemState* state = FindItem(dialog_id, item, nullptr);
    return state == nullptr ? 0 : state->value;
}

// Returns the number of the checked item, not its value, and 0 when the group has none checked.
int16_t DialogManager::GetRadioChecked(int16_t dialog_id, int16_t group) {
    OpenDialog* dialog = Find(dialog_id);
    if (dialog == nullptr) return 0;
    for (const DialogItemState& item : dialog->items)
        if (item.resource.kind == "radio" && item.resource.group == group && item.value == 1)
            return item.resource.number;
    return 0;
}

// Adds an empty entry, to be filled by PopupSetLastText and PopupSetUserValue.
ApiErr DialogManager::PopupInsertEnd(int16_t dialog_id, int16_t item) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    if (state == nullptr) return API_ERR_DIALOG;
    state->entries.push_back(PopupEntry{});
    // With nothing selected, an insertion selects the first entry, whether or not that is the new
    // one. This isn't reported as a change.
    if (state->value == 0) state->value = 1;
    return API_OK;
}

// Reaches only the last entry, so each text must be set before the next insertion; on an empty
// popup it is an error.
ApiErr DialogManager::PopupSetLastText(int16_t dialog_id, int16_t item, const char* text) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    if (state == nullptr || state->entries.empty() || text == nullptr) return API_ERR_DIALOG;
    state->entries.back().text = text;
    return API_OK;
}

// Positions count from 1, as popup values do, so a value read with GetItemValue can be passed on
// unchanged.
ApiErr DialogManager::PopupSetUserValue(int16_t dialog_id, int16_t item, int32_t position, intptr_t value) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    if (state == nullptr || position < 1 || size_t(position) > state->entries.size()) return API_ERR_DIALOG;
    state->entries[size_t(position) - 1].user_value = value;
    return API_OK;
}

// Position 0, which is what GetItemValue gives when nothing is selected, yields 0, the same as an
// entry whose user value was never set.
intptr_t DialogManager::PopupGetUserValue(int16_t dialog_id, int16_t item, int32_t position) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    if (state == nullptr || position < 1 || size_t(position) > state->entries.size()) return 0;
    return state->entries[size_t(position) - 1].user_value;
}

ApiErr DialogManager::PopupDeleteAll(int16_t dialog_id, int16_t item) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    if (state == nullptr) return API_ERR_DIALOG;
    state->entries.clear();
    // The selection must go with the entries, or it would point past the end of the empty list.
    state->value = 0;
    return API_OK;
}

int32_t DialogManager::PopupCount(int16_t dialog_id, int16_t item) {
    DialogItemState* state = FindItem(dialog_id, item, "popup");
    return state == nullptr ? 0 : int32_t(state->entries.size());
}

}  // namespace planhost

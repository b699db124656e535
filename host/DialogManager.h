// The modal dialog manager: dialogs built from the module's dialog
// resources, their items' values and enabled states, popups with texts and
// user values, radio groups, and the messages to the add-on's callback.
// The user's side comes from the script.
#pragma once

#include <memory>
#include <vector>

#include "ResourceStore.h"
#include "ScriptAnswers.h"
#include "Transcript.h"

namespace planhost {

struct PopupEntry {
    std::string text;  // cp932
    intptr_t user_value = 0;
};

struct DialogItemState {
    DialogItemResource resource;
    int32_t value = 0;  // edit value, popup position (0 = none), radio 1 = checked
    bool enabled = true;
    std::vector<PopupEntry> entries;
};

struct OpenDialog {
    int16_t id = 0;
    std::string title;
    std::vector<DialogItemState> items;
    ApiDialogCallback callback = nullptr;
    intptr_t user_data = 0;
    bool closed = false;
    int16_t result = 0;
    // Set once the add-on has filled the dialog: from then on a value the
    // add-on sets is a change the user sees.
    bool shown = false;

    DialogItemState* Item(int16_t number);
};

class DialogManager {
public:
    DialogManager(const ResourceStore& resources, Transcript& transcript)
        : m_resources(resources), m_transcript(transcript) {}

    void SetAnswers(AnswerSource* answers) { m_answers = answers; }
    // Own resources current: dialogs come from the module's resources only.
    void SetOwnResourcesCurrent(bool current) { m_own_current = current; }

    int16_t RunModal(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data);

    ApiErr EnableItem(int16_t dialog_id, int16_t item, bool enable);
    ApiErr SetItemValue(int16_t dialog_id, int16_t item, int32_t value);
    int32_t GetItemValue(int16_t dialog_id, int16_t item);
    int16_t GetRadioChecked(int16_t dialog_id, int16_t group);
    ApiErr PopupInsertEnd(int16_t dialog_id, int16_t item);
    ApiErr PopupSetLastText(int16_t dialog_id, int16_t item, const char* text);
    ApiErr PopupSetUserValue(int16_t dialog_id, int16_t item, int32_t position, intptr_t value);
    intptr_t PopupGetUserValue(int16_t dialog_id, int16_t item, int32_t position);
    ApiErr PopupDeleteAll(int16_t dialog_id, int16_t item);
    int32_t PopupCount(int16_t dialog_id, int16_t item);

    size_t OpenCount() const { return m_open.size(); }

private:
    OpenDialog* Find(int16_t dialog_id);
    DialogItemState* FindItem(int16_t dialog_id, int16_t item, const char* kind);

    void Interact(OpenDialog& dialog);
    bool Perform(OpenDialog& dialog, const ScriptAction& action);
    void Click(OpenDialog& dialog, DialogItemState& item);
    void Changed(OpenDialog& dialog, DialogItemState& item);
    void Cancel(OpenDialog& dialog, const std::string& why);
    void CheckRadio(OpenDialog& dialog, DialogItemState& item);
    int32_t ClampEdit(OpenDialog& dialog, DialogItemState& item, int32_t value, const char* who);
    void Dump(const OpenDialog& dialog);
    void ShowChange(const DialogItemState& item, int32_t before);
    std::string Label(const OpenDialog& dialog) const;

    const ResourceStore& m_resources;
    Transcript& m_transcript;
    AnswerSource* m_answers = nullptr;
    bool m_own_current = false;
    std::vector<std::unique_ptr<OpenDialog>> m_open;
};

}  // namespace planhost

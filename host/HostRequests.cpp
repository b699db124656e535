// The host table's services that PlanHost answers itself: registration,
// undoable sessions, requests, resources, report window and debug channel,
// modal dialogs, file types and the save-file dialog.
#include <unistd.h>

#include <climits>
#include <cstring>

#include "Encoding.h"
#include "HostText.h"
#include "PlanHost.h"
#include "ProfileReader.h"
#include "TextMetrics.h"

namespace planhost {

namespace {

// A copy into a buffer of `size` bytes that ends with a zero byte and never
// splits a double-byte character.
void CopyCut(const std::string& text, char* buffer, size_t size) {
    // One byte is kept for the terminator. The size must be at least 1, or the subtraction would
    // wrap; LoadString refuses smaller buffers before it calls.
    size_t limit = size - 1;
    size_t n = 0;
    while (n < text.size()) {
        size_t len = IsCp932LeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        // With a limit of 3 and two double-byte characters, the first brings n to 2 and the second
        // would need 4, so two bytes are copied.
        if (n + len > limit) break;
        n += len;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

}  // namespace

// The menu strings must exist, while missing prompt strings are passed on as null for Register to
// judge. The last two arguments are ignored.
ApiErr PlanHost::RegisterMenu(int16_t menu_res_id, int16_t prompt_res_id, int32_t, int32_t) {
    const std::vector<std::string>* menu = m_resources.Strings(menu_res_id);
    if (menu == nullptr) {
        m_transcript.Line("[host] register_menu: no string resource " + std::to_string(menu_res_id));
        return API_ERR_NORESOURCE;
    }
    std::string error;
    if (!m_menu.Register(menu_res_id, prompt_res_id, *menu, m_resources.Strings(prompt_res_id), &error)) {
        m_transcript.Line("[host] register_menu: " + error);
        return API_ERR_BADPARS;
    }
    return API_OK;
}

ApiErr PlanHost::InstallMenuHandler(int16_t menu_res_id, ApiMenuHandler handler) {
    // A handler can be installed only after RegisterMenu has succeeded, and only under the
    // resource id registered there.
    if (!m_menu.IsRegistered() || menu_res_id != m_menu.MenuResId() || handler == nullptr)
        return API_ERR_BADPARS;
    m_menu.InstallHandler(handler);
    return API_OK;
}

ApiErr PlanHost::OpenUndoSession(const char* name) {
    std::string shown = ShowBounded(name != nullptr ? name : "", 256);
    if (m_refuse_next_undo) {
        // Cleared before returning, so one request refuses one session and the next attempt goes
        // through.
        m_refuse_next_undo = false;
        m_transcript.Event("[host] undoable session " + shown + " refused");
        return API_ERR_UNDOREFUSED;
    }
    // Sessions do not nest: a second one is refused and the open one is left as it was.
    if (m_plan.Journal().IsOpen()) {
        m_transcript.Event("[host] undoable session " + shown + " refused: one is open already");
        return API_ERR_REFUSED;
    }
    // At most 256 bytes of the name are looked at, so a name without a zero byte in that span is
    // cut there. A null name becomes an empty one.
    m_plan.Journal().Begin(name != nullptr ? std::string(name, strnlen(name, 256)) : std::string());
    return API_OK;
}

ApiErr PlanHost::CloseUndoSession() {
    // Closing without an open session is an error and leaves the journal untouched.
    if (!m_plan.Journal().IsOpen()) return API_ERR_NOSESSION;
    m_plan.Journal().End();
    return API_OK;
}

ApiErr PlanHost::AbortUndoSession() {
    if (!m_plan.Journal().IsOpen()) return API_ERR_NOSESSION;
    UndoStep step = m_plan.Journal().Abandon();
    TakeBack(step);
    m_transcript.Event("[host] undoable session \"" + EscapeForTranscript(Cp932ToUtf8Lossy(step.name)) +
                       "\" aborted: its changes are taken back");
    return API_OK;
}

ApiErr PlanHost::SetKeepInMemory(bool keep) {
    m_keep_in_memory = keep;
    return API_OK;
}

ApiErr PlanHost::EnvironmentCall(uint32_t request, void* par1, void*) {
    if (request != API_REQ_STBX) return API_ERR_BADREQUEST;
    const ApiToolBoxItem* item = static_cast<const ApiToolBoxItem*>(par1);
    if (item == nullptr) return API_ERR_BADPARS;
    const char* name = ElementTypeName(int16_t(item->type_id));
    // The look-up uses the id cut to 16 bits, so the second test refuses an id that does not fit.
    // Otherwise 65537 would be cut to 1 and could pass for a known type.
    if (name == nullptr || item->type_id != int16_t(item->type_id)) return API_ERR_BADID;
    m_selected_tool = name;
    m_transcript.Event(std::string("tool: ") + name);
    return API_OK;
}

ApiErr PlanHost::InterfaceCall(uint32_t request, void* par1, void* par2) {
    // What par2 means depends on the request: a rubber-band callback for the three input requests,
    // a pointer to flags for API_REQ_SMIF. The cast alone is harmless for the others, as they do
    // not use its result.
    auto rubber = reinterpret_cast<ApiRubberBandProc>(par2);
    switch (request) {
        case API_REQ_IPOI:
            return m_inputs.GetPoint(static_cast<ApiGetPoint*>(par1), rubber);
        case API_REQ_ILIN:
            return m_inputs.GetLine(static_cast<ApiGetLine*>(par1), rubber);
        case API_REQ_IPOL:
            return m_inputs.GetPolyline(static_cast<ApiGetPolyline*>(par1), rubber);
        case API_REQ_DRLI:
            return m_inputs.DrawRubberLine(static_cast<const ApiRubberLine*>(par1));
        case API_REQ_SMIF: {
            const ApiMenuItemRef* ref = static_cast<const ApiMenuItemRef*>(par1);
            const int32_t* flags = static_cast<const int32_t*>(par2);
            // Both pointers are followed on the next line, so they are tested here; the input
            // requests above hand par1 on as it came.
            if (ref == nullptr || flags == nullptr) return API_ERR_BADPARS;
            return m_menu.SetFlags(*ref, *flags);
        }
        default:
            return API_ERR_BADREQUEST;
    }
}

ApiErr PlanHost::UtilityCall(uint32_t request, void* par1, void* par2) {
    if (request != API_REQ_GTLL) return API_ERR_BADREQUEST;
    const ApiTextLinePars* pars = static_cast<const ApiTextLinePars*>(par1);
    double* length = static_cast<double*>(par2);
    // The text pointer inside the record is tested as well as the two arguments. The result goes
    // straight into the caller's double and is written only on success.
    if (pars == nullptr || length == nullptr || pars->line == nullptr) return API_ERR_BADPARS;
    *length = TextLineLength(pars->line, pars->size);
    return API_OK;
}

ApiErr PlanHost::UseOwnResources(int32_t* previous) {
    // The old state is stored before it is overwritten, so calls can nest if each value is given
    // back to RestoreResources in reverse order. An outer call gets 0 and an inner one 1;
    // restoring 1 keeps the own resources current, and restoring 0 then ends it.
    if (previous != nullptr) *previous = m_own_resources ? 1 : 0;
    m_own_resources = true;
    // The dialogs are told separately, so this flag and theirs must be changed together, here and
    // in RestoreResources.
    m_dialogs.SetOwnResourcesCurrent(true);
    return API_OK;
}

ApiErr PlanHost::RestoreResources(int32_t previous) {
    m_own_resources = previous != 0;
    m_dialogs.SetOwnResourcesCurrent(m_own_resources);
    return API_OK;
}

ApiErr PlanHost::LoadString(int16_t res_id, int16_t index, char* buffer, int32_t buffer_size) {
    if (buffer == nullptr || buffer_size <= 0) return API_ERR_BADPARS;
    // Emptied before the remaining checks, so the caller finds a valid empty string when a later
    // one fails.
    buffer[0] = '\0';
    // Strings can be loaded only between UseOwnResources and a RestoreResources that switches
    // back.
    if (!m_own_resources) return API_ERR_RESOURCEMODULE;
    const std::string* text = m_resources.String(res_id, index);
    if (text == nullptr) return API_ERR_NORESOURCE;
    CopyCut(*text, buffer, size_t(buffer_size));
    return API_OK;
}

ApiErr PlanHost::WriteReport(const char* text, bool with_alert) {
    if (text == nullptr) return API_ERR_BADPARS;
    std::string line = ShowLine(text);
    // Kept as converted text, while the transcript gets the ShowLine form.
    m_reports.push_back(Cp932ToUtf8Lossy(text));
    m_transcript.Event(std::string(with_alert ? "[report, alert] " : "[report] ") + line);
    return API_OK;
}

ApiErr PlanHost::DebugPrint(const char* text) {
    if (text == nullptr) return API_ERR_BADPARS;
    m_debug_lines.push_back(Cp932ToUtf8Lossy(text));
    m_transcript.Event("[debug] " + ShowLine(text));
    return API_OK;
}

int16_t PlanHost::ModalDialog(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data) {
    return m_dialogs.RunModal(dialog_id, callback, user_data);
}

// An id is the position in m_file_types plus 1, and the comparison ignores case. AddFileType only
// appends, so ids given out earlier still hold.
int32_t PlanHost::SearchFileType(const char* extension) {
    if (extension == nullptr) return API_UNKNOWN_FILE_TYPE;
    for (size_t i = 0; i < m_file_types.size(); ++i)
        if (EqualNoCase(m_file_types[i], extension)) return int32_t(i + 1);
    return API_UNKNOWN_FILE_TYPE;
}

int32_t PlanHost::AddFileType(const char* extension) {
    if (extension == nullptr || *extension == '\0') return API_UNKNOWN_FILE_TYPE;
    int32_t found = SearchFileType(extension);
    // Adding a known extension again returns its first id and stores no duplicate.
    if (found != API_UNKNOWN_FILE_TYPE) return found;
    m_file_types.push_back(extension);
    return int32_t(m_file_types.size());
}

// Logs what the dialog would show, takes the script's answer and turns it into a Windows path for
// the add-on. The path is emptied at the start and filled only on success, so it stays an empty
// string after a cancel or a failure.
bool PlanHost::SaveFileDialog(const ApiSaveFileDialog* dialog, char* path, int32_t path_size) {
    if (dialog == nullptr || path == nullptr || path_size <= 0) return false;
    path[0] = '\0';
    // A null text is shown as empty, so the add-on may leave any of the three out.
    auto text = [](const char* s) { return EscapeForTranscript(Cp932ToUtf8Lossy(s != nullptr ? s : "")); };
    // An id outside the list is only shown as "unknown"; it does not stop the dialog.
    std::string type = dialog->file_type_id >= 1 && size_t(dialog->file_type_id) <= m_file_types.size()
                           ? Cp932ToUtf8Lossy(m_file_types[size_t(dialog->file_type_id) - 1])
                           : std::string("unknown");
    m_transcript.Event("[save dialog] folder \"" + text(dialog->folder) + "\" file \"" +
                       text(dialog->file_name) + "\" filter \"" + text(dialog->filter_text) + "\" type " +
                       type);
    const ScriptAction* answer = m_runner.TakeAnswer(AnswerWanted::SaveFile, "save-file dialog");
    if (answer == nullptr) {
        // If the runner has failed, that is the reason for the missing answer, and a line about a
        // cancelled dialog would mislead.
        if (!m_runner.Failed()) m_transcript.Event("the script has no answer for the save dialog: cancelled");
        return false;
    }
    m_transcript.Event("> " + answer->source);
    // The script can cancel by an action of its own or by the word "cancel" in an answer.
    if (answer->kind == ActionKind::Cancel || answer->word == "cancel") return false;
    std::string chosen = m_runner.ResolvePath(answer->text);
    // A relative path is completed with the current folder, so the add-on gets a full one. If that
    // folder cannot be read, the path stays relative.
    if (chosen[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) != nullptr) chosen = std::string(cwd) + "/" + chosen;
    }
    auto windows = NativeToWindowsPath(chosen);
    if (!windows) {
        m_runner.Fail(*answer, "the path cannot be written in cp932");
        return false;
    }
    // The terminator needs a byte too: a buffer of 260 takes a path of up to 259 bytes. A longer
    // one fails the script instead of being cut, since a cut path would name another file.
    if (windows->size() + 1 > size_t(path_size)) {
        m_runner.Fail(*answer, "the path is longer than the add-on's buffer of " + std::to_string(path_size) +
                                   " bytes");
        return false;
    }
    std::memcpy(path, windows->c_str(), windows->size() + 1);
    return true;
}

}  // namespace planhost

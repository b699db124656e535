#include "HostTables.h"

#include <cstdio>
#include <exception>

#include "MemoCodec.h"
#include "PlanHost.h"

namespace planhost {

namespace {

// The context the add-on passes back is the host itself; before the
// initialisation callback it has none yet, and then the active host answers.
PlanHost* HostOf(ApiContext context) { return PlanHost::FromContext(context); }

// Runs inside Guard's catch handlers, where a new exception would leave Guard, so it must not
// throw; fprintf to stderr does not.
void ReportInternal(const char* what) {
    std::fprintf(stderr, "planhost: internal error in a host service: %s\n", what);
}

// R is deduced from failed alone, so the type of that argument becomes the return type of the
// slot's lambda, and the result of body is converted to it. The type must be exact, because a
// lambda converts to a function pointer only if both return types are the same: size_t(0) makes a
// size_t function, a bare 0 an int one.
template <typename R, typename F>
R Guard(ApiContext context, R failed, F&& body) {
    PlanHost* host = HostOf(context);
    // Without a host the body does not run at all, so output parameters stay as the caller left
    // them.
    if (host == nullptr) return failed;
    try {
        // An error code that body returns passes through unchanged; failed replaces it only when
        // body throws. Body has finished when Guard returns, so the slots can capture their
        // parameters by reference.
        return body(*host);
    } catch (const std::exception& e) {
        // The text goes to stderr only; the add-on sees nothing but the failure value.
        ReportInternal(e.what());
    } catch (...) {
        ReportInternal("unknown exception");
    }
    // Reached only after a caught exception. What body had already changed before it threw is not
    // rolled back here.
    return failed;
}

// The system functions have no context parameter, so this passes null to Guard and leaves the
// choice of host to HostOf. The body gets the host's SystemApi instead of the host.
template <typename R, typename F>
R GuardSystem(R failed, F&& body) {
    return Guard(nullptr, failed, [&](PlanHost& host) { return body(host.System()); });
}

}  // namespace

void FillHostTable(ApiHostFuncs* t) {
    *t = ApiHostFuncs{};
    t->size = sizeof(ApiHostFuncs);
    t->register_menu = [](ApiContext c, int16_t menu, int16_t prompt, int32_t position, int32_t flags) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.RegisterMenu(menu, prompt, position, flags); });
    };
    t->install_menu_handler = [](ApiContext c, int16_t menu, ApiMenuHandler handler) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.InstallMenuHandler(menu, handler); });
    };
    t->open_undo_session = [](ApiContext c, const char* name) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.OpenUndoSession(name); });
    };
    t->close_undo_session = [](ApiContext c) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.CloseUndoSession(); });
    };
    t->abort_undo_session = [](ApiContext c) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.AbortUndoSession(); });
    };
    t->keep_in_memory = [](ApiContext c, bool keep) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.SetKeepInMemory(keep); });
    };
    t->environment_call = [](ApiContext c, uint32_t request, void* p1, void* p2) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.EnvironmentCall(request, p1, p2); });
    };
    t->interface_call = [](ApiContext c, uint32_t request, void* p1, void* p2) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.InterfaceCall(request, p1, p2); });
    };
    t->utility_call = [](ApiContext c, uint32_t request, void* p1, void* p2) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.UtilityCall(request, p1, p2); });
    };
    t->search_libpart = [](ApiContext c, ApiLibPart* part, bool print_error) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Elements().SearchLibPart(part, print_error); });
    };
    t->get_libpart_params = [](ApiContext c, int32_t index, double* a, double* b, ApiHandle* params) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Elements().GetLibPartParams(index, a, b, params); });
    };
    t->get_element_count = [](ApiContext c, int16_t type, int32_t* count) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Elements().GetCount(type, count); });
    };
    t->filter_element = [](ApiContext c, int16_t type, int32_t index, int32_t bits) {
        return Guard(c, false, [&](PlanHost& h) { return h.Elements().Filter(type, index, bits); });
    };
    t->get_element = [](ApiContext c, ApiElement* element) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Elements().Get(element); });
    };
    t->get_element_memo = [](ApiContext c, int16_t type, int32_t index, ApiMemo* memo) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Elements().GetMemo(type, index, memo); });
    };
    t->get_element_defaults = [](ApiContext c, ApiElement* element, ApiMemo* memo) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Elements().GetDefaults(element, memo); });
    };
    t->change_element_defaults = [](ApiContext c, const ApiElement* element, const ApiMemo* memo,
                                    const ApiElement* mask) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Elements().ChangeDefaults(element, memo, mask); });
    };
    t->create_element = [](ApiContext c, ApiElement* element, ApiMemo* memo) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Elements().Create(element, memo); });
    };
    t->delete_elements = [](ApiContext c, const ApiElemHead* heads, int32_t count) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Elements().Delete(heads, count); });
    };
    t->dispose_memo = [](ApiContext c, ApiMemo* memo) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Elements().DisposeMemo(memo); });
    };
    t->handle_new = [](ApiContext c, size_t size) {
        return Guard(c, ApiHandle(nullptr), [&](PlanHost& h) { return h.Handles().New(size); });
    };
    t->handle_resize = [](ApiContext c, ApiHandle handle, size_t size) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Handles().Resize(handle, size); });
    };
    t->handle_size = [](ApiContext c, ApiHandle handle) {
        return Guard(c, size_t(0), [&](PlanHost& h) { return h.Handles().Size(handle); });
    };
    t->handle_data = [](ApiContext c, ApiHandle handle) {
        return Guard(c, static_cast<void*>(nullptr), [&](PlanHost& h) { return h.Handles().Data(handle); });
    };
    t->handle_free = [](ApiContext c, ApiHandle handle) {
        Guard(c, 0, [&](PlanHost& h) {
            h.Handles().Free(handle);
            return 0;
        });
    };
    t->use_own_resources = [](ApiContext c, int32_t* previous) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.UseOwnResources(previous); });
    };
    t->restore_resources = [](ApiContext c, int32_t previous) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.RestoreResources(previous); });
    };
    t->load_string = [](ApiContext c, int16_t id, int16_t index, char* buffer, int32_t size) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.LoadString(id, index, buffer, size); });
    };
    t->write_report = [](ApiContext c, const char* text, bool alert) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.WriteReport(text, alert); });
    };
    t->debug_print = [](ApiContext c, const char* text) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.DebugPrint(text); });
    };
    t->modal_dialog = [](ApiContext c, int16_t id, ApiDialogCallback callback, intptr_t user) {
        return Guard(c, int16_t(0), [&](PlanHost& h) { return h.ModalDialog(id, callback, user); });
    };
    t->enable_item = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Dialogs().EnableItem(id, item, true); });
    };
    t->disable_item = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Dialogs().EnableItem(id, item, false); });
    };
    t->set_item_value = [](ApiContext c, int16_t id, int16_t item, int32_t value) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Dialogs().SetItemValue(id, item, value); });
    };
    t->get_item_value = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, int32_t(0), [&](PlanHost& h) { return h.Dialogs().GetItemValue(id, item); });
    };
    t->get_radio_checked = [](ApiContext c, int16_t id, int16_t group) {
        return Guard(c, int16_t(0), [&](PlanHost& h) { return h.Dialogs().GetRadioChecked(id, group); });
    };
    t->popup_insert_end = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Dialogs().PopupInsertEnd(id, item); });
    };
    t->popup_set_last_text = [](ApiContext c, int16_t id, int16_t item, const char* text) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Dialogs().PopupSetLastText(id, item, text); });
    };
    t->popup_set_user_value = [](ApiContext c, int16_t id, int16_t item, int32_t position, intptr_t value) {
        return Guard(c, API_ERR_GENERAL,
                     [&](PlanHost& h) { return h.Dialogs().PopupSetUserValue(id, item, position, value); });
    };
    t->popup_get_user_value = [](ApiContext c, int16_t id, int16_t item, int32_t position) {
        return Guard(c, intptr_t(0),
                     [&](PlanHost& h) { return h.Dialogs().PopupGetUserValue(id, item, position); });
    };
    t->popup_delete_all = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, API_ERR_GENERAL, [&](PlanHost& h) { return h.Dialogs().PopupDeleteAll(id, item); });
    };
    t->popup_count = [](ApiContext c, int16_t id, int16_t item) {
        return Guard(c, int32_t(0), [&](PlanHost& h) { return h.Dialogs().PopupCount(id, item); });
    };
    t->search_file_type = [](ApiContext c, const char* extension) {
        return Guard(c, int32_t(API_UNKNOWN_FILE_TYPE),
                     [&](PlanHost& h) { return h.SearchFileType(extension); });
    };
    t->add_file_type = [](ApiContext c, const char* extension) {
        return Guard(c, int32_t(API_UNKNOWN_FILE_TYPE),
                     [&](PlanHost& h) { return h.AddFileType(extension); });
    };
    t->save_file_dialog = [](ApiContext c, const ApiSaveFileDialog* dialog, char* path, int32_t size) {
        return Guard(c, false, [&](PlanHost& h) { return h.SaveFileDialog(dialog, path, size); });
    };
}

void FillSystemTable(ApiSystemFuncs* t) {
    *t = ApiSystemFuncs{};
    t->size = sizeof(ApiSystemFuncs);
    t->message_box = [](const char* text, const char* caption, uint32_t flags) {
        return GuardSystem(int32_t(0), [&](SystemApi& s) { return s.MessageBox(text, caption, flags); });
    };
    t->get_module_file_name = [](char* buffer, uint32_t size) {
        return GuardSystem(uint32_t(0), [&](SystemApi& s) { return s.GetModuleFileName(buffer, size); });
    };
    t->get_private_profile_string = [](const char* section, const char* key, const char* def, char* buffer,
                                       uint32_t size, const char* file) {
        return GuardSystem(uint32_t(0), [&](SystemApi& s) {
            return s.GetPrivateProfileString(section, key, def, buffer, size, file);
        });
    };
    t->reg_open_key = [](ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result) {
        return GuardSystem(API_ERROR_FILE_NOT_FOUND,
                           [&](SystemApi& s) { return s.RegOpenKey(root, sub_key, access, result); });
    };
    t->reg_query_value = [](ApiRegKey key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size) {
        return GuardSystem(API_ERROR_FILE_NOT_FOUND,
                           [&](SystemApi& s) { return s.RegQueryValue(key, name, type, data, size); });
    };
    t->reg_close_key = [](ApiRegKey key) {
        return GuardSystem(API_ERROR_FILE_NOT_FOUND, [&](SystemApi& s) { return s.RegCloseKey(key); });
    };
    t->expand_environment_strings = [](const char* source, char* buffer, uint32_t size) {
        return GuardSystem(uint32_t(0),
                           [&](SystemApi& s) { return s.ExpandEnvironmentStrings(source, buffer, size); });
    };
    t->create_process = [](const char* program, const char* const* argv, bool hidden, ApiProcess* process) {
        return GuardSystem(false, [&](SystemApi& s) { return s.CreateProcess(program, argv, hidden, process); });
    };
    t->wait_for_process = [](ApiProcess process, uint32_t timeout_ms) {
        return GuardSystem(API_WAIT_FAILED, [&](SystemApi& s) { return s.WaitForProcess(process, timeout_ms); });
    };
    t->close_process = [](ApiProcess process) {
        GuardSystem(0, [&](SystemApi& s) {
            s.CloseProcess(process);
            return 0;
        });
    };
    t->sleep_ms = [](uint32_t ms) {
        GuardSystem(0, [&](SystemApi& s) {
            s.Sleep(ms);
            return 0;
        });
    };
    t->delete_file = [](const char* path) {
        return GuardSystem(false, [&](SystemApi& s) { return s.DeleteFile(path); });
    };
    t->file_open = [](const char* path, const char* mode) {
        return GuardSystem(ApiFile(nullptr), [&](SystemApi& s) { return s.FileOpen(path, mode); });
    };
    t->file_read_line = [](ApiFile file, char* buffer, int32_t size) {
        return GuardSystem(static_cast<char*>(nullptr),
                           [&](SystemApi& s) { return s.FileReadLine(file, buffer, size); });
    };
    t->file_write = [](ApiFile file, const char* text) {
        return GuardSystem(false, [&](SystemApi& s) { return s.FileWrite(file, text); });
    };
    t->file_tell = [](ApiFile file) {
        return GuardSystem(-1L, [&](SystemApi& s) { return s.FileTell(file); });
    };
    t->file_close = [](ApiFile file) {
        return GuardSystem(false, [&](SystemApi& s) { return s.FileClose(file); });
    };
}

}  // namespace planhost

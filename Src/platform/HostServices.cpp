#include "HostServices.h"

#include <cstring>

namespace {

// Both copies start zeroed, so a slot the host never supplied reads as null and can be tested
// before the call.
ApiHostFuncs g_host_table{};
ApiSystemFuncs g_system_table{};
bool g_host_ready = false;
bool g_system_ready = false;
ApiContext g_context = nullptr;

// A slot counts only when the host's table is long enough to hold it and the
// host filled it.
template <typename Fn>
Fn HostSlot(Fn ApiHostFuncs::*slot) {
    if (!g_host_ready) return nullptr;
    return g_host_table.*slot;
}

}  // namespace

// A second call replaces the first completely: copies and flags are cleared before anything is
// copied, so no slot of an earlier table survives. A null pointer leaves that table empty and not
// ready, independently of the other one. The context is not touched here.
void HostSetTables(const ApiHostFuncs* host, const ApiSystemFuncs* system) {
    g_host_table = ApiHostFuncs{};
    g_system_table = ApiSystemFuncs{};
    g_host_ready = false;
    g_system_ready = false;
    if (host != nullptr) {
        // The smaller of the two sizes is copied, so tables of different length can meet. If the
        // host reports 40 bytes, only those are copied and the slots behind them stay null; if it
        // reports more than ApiHostFuncs holds, the surplus is left out, which keeps the copy
        // inside g_host_table.
        size_t n = host->size < sizeof(ApiHostFuncs) ? host->size : sizeof(ApiHostFuncs);
        std::memcpy(&g_host_table, host, n);
        // A table no longer than one 32-bit number has no room for a slot and does not count as
        // ready: n = 4 gives false, n = 16 gives true.
        g_host_ready = n > sizeof(uint32_t);
    }
    if (system != nullptr) {
        size_t n = system->size < sizeof(ApiSystemFuncs) ? system->size : sizeof(ApiSystemFuncs);
        std::memcpy(&g_system_table, system, n);
        g_system_ready = n > sizeof(uint32_t);
    }
}

void HostSetContext(ApiContext context) { g_context = context; }
ApiContext HostGetContext() { return g_context; }
bool HostTablesReady() { return g_host_ready; }
// The pointer refers to the copy held here, so the caller does not own it, and a later
// HostSetTables changes what it points to.
const ApiSystemFuncs* HostSystemTable() { return g_system_ready ? &g_system_table : nullptr; }

// Returns from the enclosing wrapper on both paths, so nothing placed after it would run. The ##
// drops the comma when there are no further arguments, as in HostCloseUndoSession; without it that
// call would not compile.
#define HOST_CALL(slot, ...)                                   \
    do {                                                       \
        auto fn = HostSlot(&ApiHostFuncs::slot);               \
        if (fn == nullptr) return API_ERR_MISSINGFUNC;         \
        return fn(g_context, ##__VA_ARGS__);                   \
    } while (0)

// The form for wrappers whose result is a value and not an ApiErr. The caller cannot tell the
// empty value of a missing slot from a genuine answer that happens to be equal.
#define HOST_QUERY(slot, empty, ...)                           \
    do {                                                       \
        auto fn = HostSlot(&ApiHostFuncs::slot);               \
        if (fn == nullptr) return empty;                       \
        return fn(g_context, ##__VA_ARGS__);                   \
    } while (0)

ApiErr HostRegisterMenu(int16_t menu_res_id, int16_t prompt_res_id, int32_t position, int32_t flags) {
    HOST_CALL(register_menu, menu_res_id, prompt_res_id, position, flags);
}
ApiErr HostInstallMenuHandler(int16_t menu_res_id, ApiMenuHandler handler) {
    HOST_CALL(install_menu_handler, menu_res_id, handler);
}
ApiErr HostOpenUndoSession(const char* name) { HOST_CALL(open_undo_session, name); }
ApiErr HostCloseUndoSession() { HOST_CALL(close_undo_session); }
ApiErr HostAbortUndoSession() { HOST_CALL(abort_undo_session); }
ApiErr HostKeepInMemory(bool keep) { HOST_CALL(keep_in_memory, keep); }

ApiErr HostEnvironmentCall(uint32_t request, void* par1, void* par2) {
    HOST_CALL(environment_call, request, par1, par2);
}
ApiErr HostInterfaceCall(uint32_t request, void* par1, void* par2) {
    HOST_CALL(interface_call, request, par1, par2);
}
ApiErr HostUtilityCall(uint32_t request, void* par1, void* par2) {
    HOST_CALL(utility_call, request, par1, par2);
}

ApiErr HostSearchLibPart(ApiLibPart* part, bool print_error) { HOST_CALL(search_libpart, part, print_error); }
ApiErr HostGetLibPartParams(int32_t libpart_index, double* a, double* b, ApiHandle* params) {
    HOST_CALL(get_libpart_params, libpart_index, a, b, params);
}

// When the slot is missing, count is not written, so callers set it beforehand, as
// ReplaceTakeoffTable does with 0.
ApiErr HostGetElementCount(int16_t type, int32_t* count) { HOST_CALL(get_element_count, type, count); }
bool HostFilterElement(int16_t type, int32_t index, int32_t filter_bits) {
    HOST_QUERY(filter_element, false, type, index, filter_bits);
}
ApiErr HostGetElement(ApiElement* element) { HOST_CALL(get_element, element); }
ApiErr HostGetElementMemo(int16_t type, int32_t index, ApiMemo* memo) {
    HOST_CALL(get_element_memo, type, index, memo);
}
ApiErr HostGetElementDefaults(ApiElement* element, ApiMemo* memo) {
    HOST_CALL(get_element_defaults, element, memo);
}
ApiErr HostChangeElementDefaults(const ApiElement* element, const ApiMemo* memo, const ApiElement* mask) {
    HOST_CALL(change_element_defaults, element, memo, mask);
}
ApiErr HostCreateElement(ApiElement* element, ApiMemo* memo) { HOST_CALL(create_element, element, memo); }
ApiErr HostDeleteElements(const ApiElemHead* heads, int32_t count) { HOST_CALL(delete_elements, heads, count); }
ApiErr HostDisposeMemo(ApiMemo* memo) { HOST_CALL(dispose_memo, memo); }

ApiHandle HostNewHandle(size_t size) { HOST_QUERY(handle_new, nullptr, size); }
ApiErr HostResizeHandle(ApiHandle handle, size_t size) { HOST_CALL(handle_resize, handle, size); }
size_t HostHandleSize(ApiHandle handle) {
    // A null handle is answered before the slot is looked up, so the host never sees it from here.
    if (handle == nullptr) return 0;
    HOST_QUERY(handle_size, 0, handle);
}
void* HostHandleData(ApiHandle handle) {
    if (handle == nullptr) return nullptr;
    HOST_QUERY(handle_data, nullptr, handle);
}
// Written out because both macros return a value and this function is void. A null handle is
// ignored, so cleanup code may pass one it never obtained.
void HostFreeHandle(ApiHandle handle) {
    auto fn = HostSlot(&ApiHostFuncs::handle_free);
    if (fn != nullptr && handle != nullptr) fn(g_context, handle);
}

ApiErr HostUseOwnResources(int32_t* previous) { HOST_CALL(use_own_resources, previous); }
ApiErr HostRestoreResources(int32_t previous) { HOST_CALL(restore_resources, previous); }
ApiErr HostLoadString(int16_t res_id, int16_t index, char* buffer, int32_t buffer_size) {
    HOST_CALL(load_string, res_id, index, buffer, buffer_size);
}

ApiErr HostWriteReport(const char* text, bool with_alert) { HOST_CALL(write_report, text, with_alert); }
ApiErr HostDebugPrint(const char* text) { HOST_CALL(debug_print, text); }

int16_t HostModalDialog(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data) {
    HOST_QUERY(modal_dialog, 0, dialog_id, callback, user_data);
}
ApiErr HostEnableItem(int16_t dialog_id, int16_t item) { HOST_CALL(enable_item, dialog_id, item); }
ApiErr HostDisableItem(int16_t dialog_id, int16_t item) { HOST_CALL(disable_item, dialog_id, item); }
ApiErr HostSetItemValue(int16_t dialog_id, int16_t item, int32_t value) {
    HOST_CALL(set_item_value, dialog_id, item, value);
}
int32_t HostGetItemValue(int16_t dialog_id, int16_t item) { HOST_QUERY(get_item_value, 0, dialog_id, item); }
int16_t HostGetRadioChecked(int16_t dialog_id, int16_t group) {
    HOST_QUERY(get_radio_checked, 0, dialog_id, group);
}
ApiErr HostPopupInsertEnd(int16_t dialog_id, int16_t item) { HOST_CALL(popup_insert_end, dialog_id, item); }
ApiErr HostPopupSetLastText(int16_t dialog_id, int16_t item, const char* text) {
    HOST_CALL(popup_set_last_text, dialog_id, item, text);
}
ApiErr HostPopupSetUserValue(int16_t dialog_id, int16_t item, int32_t position, intptr_t value) {
    HOST_CALL(popup_set_user_value, dialog_id, item, position, value);
}
intptr_t HostPopupGetUserValue(int16_t dialog_id, int16_t item, int32_t position) {
    HOST_QUERY(popup_get_user_value, 0, dialog_id, item, position);
}
ApiErr HostPopupDeleteAll(int16_t dialog_id, int16_t item) { HOST_CALL(popup_delete_all, dialog_id, item); }
int32_t HostPopupCount(int16_t dialog_id, int16_t item) { HOST_QUERY(popup_count, 0, dialog_id, item); }

int32_t HostSearchFileType(const char* extension) {
    HOST_QUERY(search_file_type, API_UNKNOWN_FILE_TYPE, extension);
}
int32_t HostAddFileType(const char* extension) { HOST_QUERY(add_file_type, API_UNKNOWN_FILE_TYPE, extension); }
bool HostSaveFileDialog(const ApiSaveFileDialog* dialog, char* path, int32_t path_size) {
    HOST_QUERY(save_file_dialog, false, dialog, path, path_size);
}

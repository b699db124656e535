// The add-on's calls into the host. Each wrapper forwards to the host's
// function table with the context the host gave us. Before the table has
// arrived, or for a slot the host left empty, a wrapper does nothing and
// answers API_ERR_MISSINGFUNC (HostFilterElement answers false, the handle
// and dialog queries answer an empty value).
#pragma once

#include "HostApi.h"

#include <cstddef>
#include <cstdint>

// Table handover (the module's exports and the initialisation callback).
void HostSetTables(const ApiHostFuncs* host, const ApiSystemFuncs* system);
void HostSetContext(ApiContext context);
ApiContext HostGetContext();
bool HostTablesReady();
const ApiSystemFuncs* HostSystemTable();  // null before the handover

// Registration, undo, lifetime.
ApiErr HostRegisterMenu(int16_t menu_res_id, int16_t prompt_res_id, int32_t position, int32_t flags);
ApiErr HostInstallMenuHandler(int16_t menu_res_id, ApiMenuHandler handler);
ApiErr HostOpenUndoSession(const char* name);
ApiErr HostCloseUndoSession();
// Closes the session and has the host take back every change made in it.
ApiErr HostAbortUndoSession();
ApiErr HostKeepInMemory(bool keep);

// Requests.
ApiErr HostEnvironmentCall(uint32_t request, void* par1, void* par2);
ApiErr HostInterfaceCall(uint32_t request, void* par1, void* par2);
ApiErr HostUtilityCall(uint32_t request, void* par1, void* par2);

// Library parts.
ApiErr HostSearchLibPart(ApiLibPart* part, bool print_error);
ApiErr HostGetLibPartParams(int32_t libpart_index, double* a, double* b, ApiHandle* params);

// Elements.
ApiErr HostGetElementCount(int16_t type, int32_t* count);
bool HostFilterElement(int16_t type, int32_t index, int32_t filter_bits);
ApiErr HostGetElement(ApiElement* element);
ApiErr HostGetElementMemo(int16_t type, int32_t index, ApiMemo* memo);
ApiErr HostGetElementDefaults(ApiElement* element, ApiMemo* memo);
ApiErr HostChangeElementDefaults(const ApiElement* element, const ApiMemo* memo, const ApiElement* mask);
ApiErr HostCreateElement(ApiElement* element, ApiMemo* memo);
ApiErr HostDeleteElements(const ApiElemHead* heads, int32_t count);
ApiErr HostDisposeMemo(ApiMemo* memo);

// Memory handles.
ApiHandle HostNewHandle(size_t size);
ApiErr HostResizeHandle(ApiHandle handle, size_t size);
size_t HostHandleSize(ApiHandle handle);
void* HostHandleData(ApiHandle handle);
void HostFreeHandle(ApiHandle handle);

// Resources.
ApiErr HostUseOwnResources(int32_t* previous);
ApiErr HostRestoreResources(int32_t previous);
ApiErr HostLoadString(int16_t res_id, int16_t index, char* buffer, int32_t buffer_size);

// Report window and debug channel (raw; see Report.h for the formatted forms).
ApiErr HostWriteReport(const char* text, bool with_alert);
ApiErr HostDebugPrint(const char* text);

// Dialog manager.
int16_t HostModalDialog(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data);
ApiErr HostEnableItem(int16_t dialog_id, int16_t item);
ApiErr HostDisableItem(int16_t dialog_id, int16_t item);
ApiErr HostSetItemValue(int16_t dialog_id, int16_t item, int32_t value);
int32_t HostGetItemValue(int16_t dialog_id, int16_t item);
int16_t HostGetRadioChecked(int16_t dialog_id, int16_t group);
ApiErr HostPopupInsertEnd(int16_t dialog_id, int16_t item);
ApiErr HostPopupSetLastText(int16_t dialog_id, int16_t item, const char* text);
ApiErr HostPopupSetUserValue(int16_t dialog_id, int16_t item, int32_t position, intptr_t value);
intptr_t HostPopupGetUserValue(int16_t dialog_id, int16_t item, int32_t position);
ApiErr HostPopupDeleteAll(int16_t dialog_id, int16_t item);
int32_t HostPopupCount(int16_t dialog_id, int16_t item);

// Save-file dialog and file types.
int32_t HostSearchFileType(const char* extension);
int32_t HostAddFileType(const char* extension);
bool HostSaveFileDialog(const ApiSaveFileDialog* dialog, char* path, int32_t path_size);

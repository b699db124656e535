/*
 * Each wrapper fetches its function from the host's system table at the moment of the call and
 * keeps nothing, so calls begin to work as soon as the table arrives. The process and file
 * wrappers also turn away null handles themselves, so the result of a failed start or open can be
 * passed on to the later calls.
 */
#include "SystemServices.h"

#include "HostServices.h"

namespace {

// What a registry call answers when the system table is not there
// (the Windows code for an unsupported request).
constexpr long kRegNotSupported = 50;

// Caption and flags of every warning box of the add-on.
constexpr const char* kWarningCaption = "Hollvik";
constexpr uint32_t kWarningFlags = API_MB_OK | API_MB_ICONWARNING;

// The member pointer picks the slot, and Fn becomes that slot's function pointer type. A missing
// table and an empty slot both come back as null, so callers need a single test.
template <typename Fn>
Fn SystemSlot(Fn ApiSystemFuncs::*slot) {
    const ApiSystemFuncs* table = HostSystemTable();
    return table != nullptr ? table->*slot : nullptr;
}

}  // namespace

// 0 means that no box was shown.
int32_t SysMessageBox(const char* text, const char* caption, uint32_t flags) {
    auto fn = SystemSlot(&ApiSystemFuncs::message_box);
    return fn != nullptr ? fn(text, caption, flags) : 0;
}

void ShowWarning(const char* text) { SysMessageBox(text, kWarningCaption, kWarningFlags); }

uint32_t SysGetModuleFileName(char* buffer, uint32_t size) {
    auto fn = SystemSlot(&ApiSystemFuncs::get_module_file_name);
    if (fn != nullptr) return fn(buffer, size);
    // Callers that ignore the returned length still find an ended, empty string. With size 0 there
    // is no room even for the terminator, so the buffer is left alone.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}

uint32_t SysGetPrivateProfileString(const char* section, const char* key, const char* default_value,
                                    char* buffer, uint32_t size, const char* file) {
    auto fn = SystemSlot(&ApiSystemFuncs::get_private_profile_string);
    if (fn != nullptr) return fn(section, key, default_value, buffer, size, file);
    // default_value is not copied on this path; the caller gets an empty string.
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}

// Without the slot, result is not written, so the returned code must be checked before the key is
// used.
long SysRegOpenKey(ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result) {
    auto fn = SystemSlot(&ApiSystemFuncs::reg_open_key);
    return fn != nullptr ? fn(root, sub_key, access, result) : kRegNotSupported;
}

long SysRegQueryValue(ApiRegKey key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size) {
    auto fn = SystemSlot(&ApiSystemFuncs::reg_query_value);
    return fn != nullptr ? fn(key, name, type, data, size) : kRegNotSupported;
}

long SysRegCloseKey(ApiRegKey key) {
    auto fn = SystemSlot(&ApiSystemFuncs::reg_close_key);
    return fn != nullptr ? fn(key) : kRegNotSupported;
}

uint32_t SysExpandEnvironmentStrings(const char* source, char* buffer, uint32_t size) {
    auto fn = SystemSlot(&ApiSystemFuncs::expand_environment_strings);
    if (fn != nullptr) return fn(source, buffer, size);
    if (buffer != nullptr && size > 0) buffer[0] = '\0';
    return 0;
}

bool SysCreateProcess(const char* program, const char* const* argv, bool hidden, ApiProcess* process) {
    // Cleared before the slot is looked up, so the caller never keeps an old handle when the call
    // cannot be made.
    if (process != nullptr) *process = nullptr;
    auto fn = SystemSlot(&ApiSystemFuncs::create_process);
    return fn != nullptr && fn(program, argv, hidden, process);
}

uint32_t SysWaitForProcess(ApiProcess process, uint32_t timeout_ms) {
    auto fn = SystemSlot(&ApiSystemFuncs::wait_for_process);
    // A null process answers API_WAIT_FAILED at once, without waiting.
    return fn != nullptr && process != nullptr ? fn(process, timeout_ms) : API_WAIT_FAILED;
}

void SysCloseProcess(ApiProcess process) {
    auto fn = SystemSlot(&ApiSystemFuncs::close_process);
    if (fn != nullptr && process != nullptr) fn(process);
}

// Without the slot this returns immediately, so a loop that relies on it for its pause runs on
// without one.
void SysSleep(uint32_t milliseconds) {
    auto fn = SystemSlot(&ApiSystemFuncs::sleep_ms);
    if (fn != nullptr) fn(milliseconds);
}

bool SysDeleteFile(const char* path) {
    auto fn = SystemSlot(&ApiSystemFuncs::delete_file);
    return fn != nullptr && fn(path);
}

ApiFile SysFileOpen(const char* path, const char* mode) {
    auto fn = SystemSlot(&ApiSystemFuncs::file_open);
    return fn != nullptr ? fn(path, mode) : nullptr;
}

char* SysFileReadLine(ApiFile file, char* buffer, int32_t size) {
    auto fn = SystemSlot(&ApiSystemFuncs::file_read_line);
    // Null thus also stands for a missing file, a missing buffer or a size that holds nothing.
    if (fn == nullptr || file == nullptr || buffer == nullptr || size <= 0) return nullptr;
    return fn(file, buffer, size);
}

bool SysFileWrite(ApiFile file, const char* text) {
    auto fn = SystemSlot(&ApiSystemFuncs::file_write);
    return fn != nullptr && file != nullptr && fn(file, text);
}

long SysFileTell(ApiFile file) {
    auto fn = SystemSlot(&ApiSystemFuncs::file_tell);
    return fn != nullptr && file != nullptr ? fn(file) : -1L;
}

// A null file answers false too, so a failed open followed by a close reads as a failure.
bool SysFileClose(ApiFile file) {
    auto fn = SystemSlot(&ApiSystemFuncs::file_close);
    return fn != nullptr && file != nullptr && fn(file);
}

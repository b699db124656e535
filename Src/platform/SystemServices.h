// The add-on's calls into the system (the Windows-like services of the host).
// Before the table has arrived, or for an empty slot, each wrapper fails the
// way its Windows counterpart fails: 0 / false / null / an error code.
#pragma once

#include "HostApi.h"

#include <cstdint>

int32_t SysMessageBox(const char* text, const char* caption, uint32_t flags);
// The warning box every Part uses: caption "Hollvik", warning icon, OK only.
void ShowWarning(const char* text);

uint32_t SysGetModuleFileName(char* buffer, uint32_t size);
uint32_t SysGetPrivateProfileString(const char* section, const char* key, const char* default_value,
                                    char* buffer, uint32_t size, const char* file);
long SysRegOpenKey(ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result);
long SysRegQueryValue(ApiRegKey key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size);
long SysRegCloseKey(ApiRegKey key);
uint32_t SysExpandEnvironmentStrings(const char* source, char* buffer, uint32_t size);
// process may be null when the caller does not wait for the program.
bool SysCreateProcess(const char* program, const char* const* argv, bool hidden, ApiProcess* process);
uint32_t SysWaitForProcess(ApiProcess process, uint32_t timeout_ms);
void SysCloseProcess(ApiProcess process);
void SysSleep(uint32_t milliseconds);
bool SysDeleteFile(const char* path);

ApiFile SysFileOpen(const char* path, const char* mode);
char* SysFileReadLine(ApiFile file, char* buffer, int32_t size);
bool SysFileWrite(ApiFile file, const char* text);
long SysFileTell(ApiFile file);
bool SysFileClose(ApiFile file);  // false when the written bytes did not all reach the file

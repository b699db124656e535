// The Windows-like services of the system table: message boxes, the
// program's own path, private-profile reads, the registry file, expansion
// of environment strings, process start and wait, pause, file deletion and
// text-mode files. Paths come from the add-on in Windows form and are turned
// into paths of this file system (DrivePaths.h: drive letters live in the
// home).
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostApi.h"
#include "RegistryFile.h"
#include "Transcript.h"

namespace planhost {

struct ShownMessage {
    std::string caption;  // UTF-8
    std::string text;     // UTF-8
    uint32_t flags = 0;
};

class SystemApi {
public:
    explicit SystemApi(Transcript& transcript) : m_transcript(transcript) {}
    ~SystemApi();
    SystemApi(const SystemApi&) = delete;
    SystemApi& operator=(const SystemApi&) = delete;

    // The folder the host presents as its own (absolute, this file system).
    void SetHome(const std::string& native_home);
    const std::string& Home() const { return m_home; }
    std::string ProgramWindowsPath() const;
    // Real pauses and waits can be shortened for tests; the transcript is
    // the same.
    void SetSleepScale(double scale) { m_sleep_scale = scale; }
    // A path from the add-on as a path of this file system.
    std::optional<std::string> NativePath(const char* windows_path) const;

    int32_t MessageBox(const char* text, const char* caption, uint32_t flags);
    uint32_t GetModuleFileName(char* buffer, uint32_t size);
    uint32_t GetPrivateProfileString(const char* section, const char* key, const char* default_value,
                                     char* buffer, uint32_t size, const char* file);
    long RegOpenKey(ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result);
    long RegQueryValue(ApiRegKey key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size);
    long RegCloseKey(ApiRegKey key);
    uint32_t ExpandEnvironmentStrings(const char* source, char* buffer, uint32_t size);
    bool CreateProcess(const char* program, const char* const* argv, bool hidden, ApiProcess* process);
    uint32_t WaitForProcess(ApiProcess process, uint32_t timeout_ms);
    void CloseProcess(ApiProcess process);
    void Sleep(uint32_t milliseconds);
    bool DeleteFile(const char* path);
    ApiFile FileOpen(const char* path, const char* mode);
    char* FileReadLine(ApiFile file, char* buffer, int32_t size);
    bool FileWrite(ApiFile file, const char* text);
    long FileTell(ApiFile file);
    bool FileClose(ApiFile file);

    const std::vector<ShownMessage>& Messages() const { return m_messages; }
    void ForgetMessages() { m_messages.clear(); }
    size_t OpenFileCount() const { return m_files.size(); }
    size_t OpenKeyCount() const { return m_keys.size(); }
    size_t OpenProcessCount() const { return m_processes.size(); }
    // Closes what the add-on left open and collects finished processes.
    void CloseAll();

private:
    struct TextFile {
        std::FILE* stream = nullptr;
        bool writing = false;
    };
    TextFile* FindFile(ApiFile file);
    struct ChildProcess {
        pid_t pid = 0;
        bool ended = false;
    };

    Transcript& m_transcript;
    std::string m_home;
    double m_sleep_scale = 1.0;
    std::vector<ShownMessage> m_messages;
    std::map<ApiFile, std::unique_ptr<TextFile>> m_files;
    std::map<ApiRegKey, std::unique_ptr<RegistryKey>> m_keys;
    std::map<ApiProcess, std::unique_ptr<ChildProcess>> m_processes;
    std::vector<pid_t> m_children;  // started and no longer waited for
};

}  // namespace planhost

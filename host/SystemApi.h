// The Windows-like services of the system table: message boxes, the
// program's own path, private-profile reads, the registry file, process
// start, pause, file deletion and text-mode files. Paths come from the
// add-on in Windows form and are turned into paths of this file system.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <map>
#include <memory>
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
    // Real pauses can be shortened for tests; the transcript is the same.
    void SetSleepScale(double scale) { m_sleep_scale = scale; }

    int32_t MessageBox(const char* text, const char* caption, uint32_t flags);
    uint32_t GetModuleFileName(char* buffer, uint32_t size);
    uint32_t GetPrivateProfileString(const char* section, const char* key, const char* default_value,
                                     char* buffer, uint32_t size, const char* file);
    long RegOpenKey(ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result);
    long RegQueryValue(ApiRegKey key, const char* name, uint32_t* type, uint8_t* data, uint32_t* size);
    long RegCloseKey(ApiRegKey key);
    bool CreateProcess(const char* program, const char* const* argv, bool hidden);
    void Sleep(uint32_t milliseconds);
    bool DeleteFile(const char* path);
    ApiFile FileOpen(const char* path, const char* mode);
    char* FileReadLine(ApiFile file, char* buffer, int32_t size);
    bool FileWrite(ApiFile file, const char* text);
    long FileTell(ApiFile file);
    void FileClose(ApiFile file);

    const std::vector<ShownMessage>& Messages() const { return m_messages; }
    size_t OpenFileCount() const { return m_files.size(); }
    size_t OpenKeyCount() const { return m_keys.size(); }
    // Closes what the add-on left open and collects finished processes.
    void CloseAll();

private:
    struct TextFile {
        std::FILE* stream = nullptr;
        bool writing = false;
    };
    TextFile* FindFile(ApiFile file);

    Transcript& m_transcript;
    std::string m_home;
    double m_sleep_scale = 1.0;
    std::vector<ShownMessage> m_messages;
    std::map<ApiFile, std::unique_ptr<TextFile>> m_files;
    std::map<ApiRegKey, std::unique_ptr<RegistryKey>> m_keys;
    std::vector<pid_t> m_children;
};

}  // namespace planhost

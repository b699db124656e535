#include "SystemApi.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "DrivePaths.h"
#include "Encoding.h"
#include "ProfileReader.h"

extern char** environ;

namespace planhost {

namespace {

constexpr long kErrorInvalidHandle = 6;
constexpr long kErrorInvalidParameter = 87;
constexpr const char* kClassesRoot = "HKEY_CLASSES_ROOT";
constexpr const char* kRegistryFileName = "registry.reg";
constexpr const char* kProgramName = "planhost";

std::optional<std::string> ReadWholeFile(const std::string& native_path) {
    std::ifstream in(native_path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Any right beyond reading: what a user without administrator rights is
// refused under the classes root (set value, create sub-key, create link,
// delete, write DAC, write owner, maximum allowed, generic all and write).
constexpr uint32_t kRegistryWriteRights = 0x2u | 0x4u | 0x20u | 0x10000u | 0x40000u | 0x80000u | 0x02000000u |
                                          0x10000000u | 0x40000000u;

// How often a wait looks whether the process has ended.
constexpr auto kWaitPollInterval = std::chrono::milliseconds(5);

bool EqualNoCaseAscii(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = char(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// An environment variable by its name without case, as Windows looks it up,
// in cp932; nullopt when there is none or its value has no cp932 form.
std::optional<std::string> EnvironmentValue(const std::string& name) {
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
        std::string text = *entry;
        size_t eq = text.find('=');
        if (eq == std::string::npos || !EqualNoCaseAscii(text.substr(0, eq), name)) continue;
        return Utf8ToCp932(text.substr(eq + 1));
    }
    return std::nullopt;
}

// The started program's environment: the host's own, with the home that
// drive-letter paths are found in (DrivePaths.h).
std::vector<std::string> ChildEnvironment(const std::string& home) {
    std::vector<std::string> list;
    std::string prefix = std::string(kHomeVariable) + "=";
    for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry)
        if (std::string(*entry).rfind(prefix, 0) != 0) list.push_back(*entry);
    list.push_back(prefix + home);
    return list;
}

std::string ExitText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
    return "status " + std::to_string(status);
}

// The icon sits in the second-lowest hex digit of the flags, so 0x34 is masked to 0x30 and gives
// "warning" whatever the lowest digit holds.
const char* IconName(uint32_t flags) {
    switch (flags & 0xF0u) {
        case 0x10:
            return "error";
        case 0x20:
            return "question";
        case 0x30:
            return "warning";
        case 0x40:
            return "information";
        default:
            return nullptr;
    }
}

}  // namespace

SystemApi::~SystemApi() { CloseAll(); }

std::optional<std::string> SystemApi::NativePath(const char* windows_path) const {
    if (windows_path == nullptr || *windows_path == '\0') return std::nullopt;
    return WindowsToHomePath(windows_path, m_home == "/" ? std::string() : m_home);
}

void SystemApi::SetHome(const std::string& native_home) {
    m_home = native_home;
    while (m_home.size() > 1 && m_home.back() == '/') m_home.pop_back();
}

std::string SystemApi::ProgramWindowsPath() const {
    // A home of "/" is dropped before the slash is added, which gives "/planhost" and not
    // "//planhost".
    std::string native = (m_home == "/" ? std::string() : m_home) + "/" + kProgramName;
    auto windows = NativeToWindowsPath(native);
    return windows ? *windows : std::string();
}

// Nothing waits for a user: the message is kept for Messages(), written to the transcript and
// answered with OK, whatever buttons the flags ask for.
int32_t SystemApi::MessageBox(const char* text, const char* caption, uint32_t flags) {
    ShownMessage shown;
    shown.caption = Cp932ToUtf8Lossy(caption != nullptr ? caption : "");
    shown.text = Cp932ToUtf8Lossy(text != nullptr ? text : "");
    shown.flags = flags;
    m_messages.push_back(shown);
    const char* icon = IconName(flags);
    m_transcript.Event("[message] " + EscapeForTranscript(shown.caption) +
                       (icon ? std::string(" (") + icon + ")" : "") + ": " + EscapeForTranscript(shown.text));
    return API_IDOK;
}

uint32_t SystemApi::GetModuleFileName(char* buffer, uint32_t size) {
    std::string path = ProgramWindowsPath();
    if (buffer == nullptr || size == 0 || path.empty()) return 0;
    // The terminator counts here but not in the normal return value. A path of 10 characters needs
    // a size of 11; with a size of 10 it is cut to 9 characters plus the terminator, and 10 is
    // returned.
    if (path.size() + 1 > size) {
        // As Windows does: cut, ended, and the buffer size returned.
        std::memcpy(buffer, path.data(), size - 1);
        buffer[size - 1] = '\0';
        return size;
    }
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    return uint32_t(path.size());
}

uint32_t SystemApi::GetPrivateProfileString(const char* section, const char* key, const char* default_value,
                                            char* buffer, uint32_t size, const char* file) {
    std::optional<std::string> text;
    // An unusable path and an unreadable file both leave text without a value, and
    // ReadProfileString settles what the caller then gets.
    if (auto native = NativePath(file)) text = ReadWholeFile(*native);
    return ReadProfileString(text, section, key, default_value, buffer, size);
}

long SystemApi::RegOpenKey(ApiRegKey root, const char* sub_key, uint32_t access, ApiRegKey* result) {
    if (result == nullptr) return kErrorInvalidParameter;
    *result = nullptr;
    if (root != API_HKEY_CLASSES_ROOT) return kErrorInvalidHandle;
    if ((access & kRegistryWriteRights) != 0) return API_ERROR_ACCESS_DENIED;
    std::string path = kClassesRoot;
    if (sub_key != nullptr && *sub_key != '\0') path += std::string("\\") + sub_key;
    RegistryFile registry;
    auto text = ReadWholeFile(m_home + "/" + kRegistryFileName);
    if (!text || !registry.Parse(*text) || !registry.Exists(path)) return API_ERROR_FILE_NOT_FOUND;
    const RegistryKey* found = registry.Find(path);
    auto key = std::make_unique<RegistryKey>(found != nullptr ? *found : RegistryKey{path, {}});
    ApiRegKey handle = reinterpret_cast<ApiRegKey>(key.get());
    m_keys[handle] = std::move(key);
    *result = handle;
    return API_ERROR_SUCCESS;
}

// Callers can ask for type and size with null data, then call again with a buffer. With 12 bytes
// stored and *size at 8, nothing is copied, *size becomes 12 and API_ERROR_MORE_DATA is returned,
// with *type already set.
long SystemApi::RegQueryValue(ApiRegKey key, const char* name, uint32_t* type, uint8_t* data,
                              uint32_t* size) {
    auto it = m_keys.find(key);
    if (it == m_keys.end()) return kErrorInvalidHandle;
    if (data != nullptr && size == nullptr) return kErrorInvalidParameter;
    std::string lowered = name != nullptr ? name : "";
    // Only ASCII letters are lowered, and the lookup matches only if the names in values are
    // stored in lower case.
    for (char& c : lowered) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    auto value = it->second->values.find(lowered);
    if (value == it->second->values.end()) return API_ERROR_FILE_NOT_FOUND;
    const RegistryValue& v = value->second;
    if (type != nullptr) *type = v.type;
    uint32_t needed = uint32_t(v.data.size());
    if (size == nullptr) return API_ERROR_SUCCESS;
    if (data == nullptr) {
        *size = needed;
        return API_ERROR_SUCCESS;
    }
    if (*size < needed) {
        *size = needed;
        return API_ERROR_MORE_DATA;
    }
    if (needed > 0) std::memcpy(data, v.data.data(), needed);
    *size = needed;
    return API_ERROR_SUCCESS;
}

long SystemApi::RegCloseKey(ApiRegKey key) {
    return m_keys.erase(key) == 1 ? API_ERROR_SUCCESS : kErrorInvalidHandle;
}

uint32_t SystemApi::ExpandEnvironmentStrings(const char* source, char* buffer, uint32_t size) {
    if (source == nullptr) return 0;
    std::string text = source;
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        size_t open = text.find('%', at);
        size_t close = open == std::string::npos ? std::string::npos : text.find('%', open + 1);
        if (close == std::string::npos) {
            out += text.substr(at);
            break;
        }
        out += text.substr(at, open - at);
        std::string name = text.substr(open + 1, close - open - 1);
        std::optional<std::string> value;
        if (!name.empty()) value = EnvironmentValue(name);
        out += value ? *value : text.substr(open, close - open + 1);
        at = close + 1;
    }
    uint32_t needed = uint32_t(out.size() + 1);
    if (buffer != nullptr && size >= needed) {
        std::memcpy(buffer, out.c_str(), needed);
    } else if (buffer != nullptr && size > 0) {
        buffer[0] = '\0';
    }
    return needed;
}

bool SystemApi::CreateProcess(const char* program, const char* const* argv, bool hidden, ApiProcess* process) {
    if (process != nullptr) *process = nullptr;
    auto native = NativePath(program);
    std::string shown_args;
    std::vector<char*> args;
    for (size_t i = 0; argv != nullptr && argv[i] != nullptr; ++i) {
        args.push_back(const_cast<char*>(argv[i]));
        shown_args += " " + EscapeForTranscript(Cp932ToUtf8Lossy(argv[i]));
    }
    std::string shown_program = Cp932ToUtf8Lossy(program != nullptr ? program : "");
    if (!native || args.empty()) {
        m_transcript.Event("[process] not started: " + shown_program +
                           (args.empty() ? " (no arguments)" : ""));
        return false;
    }
    args.push_back(nullptr);
    std::vector<std::string> environment = ChildEnvironment(m_home);
    std::vector<char*> env;
    for (std::string& entry : environment) env.push_back(entry.data());
    env.push_back(nullptr);
    // The program gets no terminal input, and what it prints goes to the
    // host's error stream so that the transcript stays the host's own.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 2, 1);
    pid_t pid = 0;
    int err = posix_spawn(&pid, native->c_str(), &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) {
        m_transcript.Event("[process] cannot start " + *native + ": " + std::strerror(err));
        return false;
    }
    m_transcript.Event("[process] started " + *native + (hidden ? " (hidden):" : ":") + shown_args);
    if (process == nullptr) {
        m_children.push_back(pid);
        return true;
    }
    auto child = std::make_unique<ChildProcess>();
    child->pid = pid;
    *process = reinterpret_cast<ApiProcess>(child.get());
    m_processes[*process] = std::move(child);
    return true;
}

uint32_t SystemApi::WaitForProcess(ApiProcess process, uint32_t timeout_ms) {
    auto it = m_processes.find(process);
    if (it == m_processes.end()) return API_WAIT_FAILED;
    ChildProcess& child = *it->second;
    if (child.ended) return API_WAIT_OBJECT_0;
    auto limit = std::chrono::duration<double, std::milli>(timeout_ms * m_sleep_scale);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(limit);
    for (;;) {
        int status = 0;
        pid_t done = waitpid(child.pid, &status, WNOHANG);
        if (done == child.pid) {
            child.ended = true;
            m_transcript.Event("[process] ended: " + ExitText(status));
            return API_WAIT_OBJECT_0;
        }
        if (done < 0 && errno != EINTR) return API_WAIT_FAILED;
        if (std::chrono::steady_clock::now() >= deadline) break;
        std::this_thread::sleep_for(kWaitPollInterval);
    }
    m_transcript.Event("[process] still running after " + std::to_string(timeout_ms) + " ms");
    return API_WAIT_TIMEOUT;
}

void SystemApi::CloseProcess(ApiProcess process) {
    auto it = m_processes.find(process);
    if (it == m_processes.end()) return;
    // Releasing the handle does not end the program; it is collected later.
    if (!it->second->ended) m_children.push_back(it->second->pid);
    m_processes.erase(it);
}

void SystemApi::Sleep(uint32_t milliseconds) {
    m_transcript.Event("[system] pause of " + std::to_string(milliseconds) + " ms");
    // Only the real pause is scaled: 500 ms at a scale of 0.1 waits 50 ms, while the transcript
    // still says 500.
    auto span = std::chrono::duration<double, std::milli>(milliseconds * m_sleep_scale);
    std::this_thread::sleep_for(span);
}

bool SystemApi::DeleteFile(const char* path) {
    auto native = NativePath(path);
    // Only a file or a link is deleted, as on Windows: never a folder, and
    // never a device node (planhost may run as root).
    struct stat info;
    if (!native || ::lstat(native->c_str(), &info) != 0) return false;
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) return false;
    return ::unlink(native->c_str()) == 0;
}

ApiFile SystemApi::FileOpen(const char* path, const char* mode) {
    auto native = NativePath(path);
    if (!native || mode == nullptr) return nullptr;
    std::string m = mode;
    bool writing;
    if (m == "r" || m == "rt") {
        writing = false;
    } else if (m == "w" || m == "wt") {
        writing = true;
    } else {
        return nullptr;
    }
    std::FILE* stream = std::fopen(native->c_str(), writing ? "wb" : "rb");
    // A folder opens on this system but not on Windows: it is no file.
    struct stat info {};
    if (stream != nullptr && (::fstat(fileno(stream), &info) != 0 || S_ISDIR(info.st_mode))) {
        std::fclose(stream);
        stream = nullptr;
        errno = EISDIR;
    }
    if (stream == nullptr) {
        // The add-on's own message names no folder; the user needs the path.
        if (!writing) m_transcript.Event("[system] cannot open " + *native + " for reading: " + std::strerror(errno));
        return nullptr;
    }
    auto file = std::make_unique<TextFile>();
    file->stream = stream;
    file->writing = writing;
    ApiFile handle = reinterpret_cast<ApiFile>(file.get());
    m_files[handle] = std::move(file);
    return handle;
}

SystemApi::TextFile* SystemApi::FindFile(ApiFile file) {
    auto it = m_files.find(file);
    return it == m_files.end() ? nullptr : it->second.get();
}

// Works like fgets: at most size - 1 characters, the newline kept, a terminator added. A line
// stored as "ab\r\n" comes back as "ab\n". With a size of 4, "abcdef" comes back as "abc" and the
// next call goes on with "def".
char* SystemApi::FileReadLine(ApiFile file, char* buffer, int32_t size) {
    TextFile* f = FindFile(file);
    if (f == nullptr || f->writing || buffer == nullptr || size <= 0) return nullptr;
    int32_t count = 0;
    bool any = false;
    while (count < size - 1) {
        int c = std::fgetc(f->stream);
        if (c == EOF) break;
        any = true;
        if (c == '\r') {
            // A '\r' is dropped only before '\n'. Any other byte read ahead is pushed back, and
            // one byte is as much as ungetc guarantees.
            int next = std::fgetc(f->stream);
            if (next == '\n') {
                c = '\n';
            } else if (next != EOF) {
                std::ungetc(next, f->stream);
            }
        }
        buffer[count++] = char(c);
        if (c == '\n') break;
    }
    buffer[count] = '\0';
    // Null means the file ended before any character was read. With a size of 1 the loop never
    // runs, so the result is an empty string and not an end of file.
    if (!any && size > 1) return nullptr;
    return buffer;
}

bool SystemApi::FileWrite(ApiFile file, const char* text) {
    TextFile* f = FindFile(file);
    if (f == nullptr || !f->writing || text == nullptr) return false;
    for (const char* p = text; *p != '\0'; ++p) {
        // Each '\n' goes out as "\r\n", so FileTell, which counts bytes in the file, moves by 2
        // for it.
        if (*p == '\n' && std::fputc('\r', f->stream) == EOF) return false;
        if (std::fputc(*p, f->stream) == EOF) return false;
    }
    return true;
}

long SystemApi::FileTell(ApiFile file) {
    TextFile* f = FindFile(file);
    return f == nullptr ? -1L : std::ftell(f->stream);
}

bool SystemApi::FileClose(ApiFile file) {
    auto it = m_files.find(file);
    if (it == m_files.end()) return false;
    // Buffered bytes reach the file only now: a full disk shows here.
    bool written = std::fclose(it->second->stream) == 0;
    m_files.erase(it);
    return written;
}

void SystemApi::CloseAll() {
    for (auto& entry : m_files) std::fclose(entry.second->stream);
    m_files.clear();
    m_keys.clear();
    for (auto& entry : m_processes)
        if (!entry.second->ended) m_children.push_back(entry.second->pid);
    m_processes.clear();
    for (pid_t pid : m_children) waitpid(pid, nullptr, WNOHANG);
    m_children.clear();
}

}  // namespace planhost

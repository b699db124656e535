#include "PlanHost.h"

#include <dlfcn.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "ElfSection.h"
#include "Encoding.h"
#include "HostTables.h"
#include "HostText.h"
#include "MemoryPolicy.h"
#include "PlanChanges.h"

namespace planhost {

namespace {

// Live hosts, the newest last: it is the active one.
std::vector<PlanHost*> g_hosts;

// dlsym matches these names letter for letter, so an add-on has to export them unmangled, with C
// linkage.
constexpr const char* kExportsSymbol = "GetExportedFuncAddrs";
constexpr const char* kImportsSymbol = "SetImportedFuncAddrs";

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x", so the result is never empty.
std::string DirName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

PlanHost* PlanHost::Active() { return g_hosts.empty() ? nullptr : g_hosts.back(); }

// The context is only compared with the addresses of live hosts, never dereferenced, so a pointer
// to a host already destroyed gives null.
PlanHost* PlanHost::FromContext(ApiContext context) {
    if (context == nullptr) return Active();
    for (PlanHost* host : g_hosts)
        if (static_cast<void*>(host) == context) return host;
    return nullptr;
}

PlanHost::PlanHost()
    : m_elements(m_plan, m_handles, m_library, m_transcript),
      m_dialogs(m_resources, m_transcript),
      m_inputs(m_handles, m_transcript),
      m_system(m_transcript),
      m_runner(*this) {
    KeepFreedMemory();
    FillTables();
    m_dialogs.SetAnswers(&m_runner);
    m_inputs.SetAnswers(&m_runner);
    char cwd[PATH_MAX];
    SetHome(getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".");
    g_hosts.push_back(this);
}

// The add-on goes first, while this host is still listed and its services still work, because its
// free_data may call back. Closing files and keys before that would also hide the ones DetachAddon
// reports as left open.
PlanHost::~PlanHost() {
    DetachAddon();
    m_system.CloseAll();
    g_hosts.erase(std::remove(g_hosts.begin(), g_hosts.end(), this), g_hosts.end());
}

void PlanHost::FillTables() {
    FillHostTable(&m_host_table);
    FillSystemTable(&m_system_table);
}

void PlanHost::SetHome(const std::string& native_dir) {
    std::string dir = native_dir;
    char resolved[PATH_MAX];
    // A folder that realpath cannot resolve, such as a missing one, is kept as given.
    if (realpath(native_dir.c_str(), resolved) != nullptr) dir = resolved;
    m_system.SetHome(dir);
    std::string windows = m_system.ProgramWindowsPath();
    if (windows.empty())
        m_transcript.Line("[host] the home folder's path has no cp932 form: the add-on gets no program path");
    // Cuts the program's name off its path: "C:\A\B.exe" becomes "C:\A". An empty path stays
    // empty, as rfind then gives npos.
    std::string windows_home = windows.substr(0, windows.rfind('\\'));
    m_transcript.SetHome(m_system.Home(), Cp932ToUtf8Lossy(windows_home));
}

bool PlanHost::LoadLibraryFile(const std::string& path, std::string* error) {
    return m_library.LoadFile(path, error);
}

bool PlanHost::LoadLibraryText(const std::string& json_text, const std::string& origin, std::string* error) {
    return m_library.LoadText(json_text, origin, error);
}

bool PlanHost::LoadResourceFile(const std::string& blob_path, std::string* error) {
    return m_resources.LoadBlobFile(blob_path, error);
}

// ---------------------------------------------------------------- add-on

bool PlanHost::LoadAddonFile(const std::string& path, std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = path + ": " + why;
        return false;
    };
    if (m_attached) return fail("an add-on is loaded already");
    ElfCheck check = CheckSharedObject(path);
    // The access call only picks the wording, telling a missing file from one that is not a usable
    // module.
    if (check != ElfCheck::Ok)
        return fail(access(path.c_str(), F_OK) != 0 ? "no such file" : ElfCheckText(check));
    ElfCheck section_check = ElfCheck::Ok;
    auto blob = ReadElfSection(path, API_RESOURCE_SECTION, &section_check);
    if (section_check != ElfCheck::Ok) return fail(std::string("resources: ") + ElfCheckText(section_check));
    // Parsed into a local store, so that a bad blob or a module that will not load leaves the
    // host's current resources as they were.
    ResourceStore resources;
    std::string why;
    if (blob && !resources.LoadBlob(*blob, &why)) return fail("resources: " + why);
    // Resolve the names in the module itself before its own dependencies.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
        const char* text = dlerror();
        return fail(std::string("cannot load it: ") + (text != nullptr ? text : "unknown reason"));
    }
    auto get_exports = reinterpret_cast<ApiGetExportedFuncAddrsProc>(dlsym(module, kExportsSymbol));
    auto set_imports = reinterpret_cast<ApiSetImportedFuncAddrsProc>(dlsym(module, kImportsSymbol));
    if (get_exports == nullptr || set_imports == nullptr) {
        dlclose(module);
        return fail(std::string("the module does not export ") +
                    (get_exports == nullptr ? kExportsSymbol : kImportsSymbol));
    }
    // Resources and module handle are set before the protocol runs, since the add-on's callbacks
    // may already ask for resources and AttachAddon takes a null m_module to mean in-process.
    if (blob) m_resources = std::move(resources);
    m_module = module;
    m_module_path = path;
    m_transcript.Line("add-on: " + BaseName(path) + (blob ? "" : " (no resources)"));
    if (!AttachAddon(get_exports, set_imports, &why)) {
        dlclose(m_module);
        m_module = nullptr;
        return fail(why);
    }
    return true;
}

bool PlanHost::AttachAddon(ApiGetExportedFuncAddrsProc get_exports, ApiSetImportedFuncAddrsProc set_imports,
                           std::string* error) {
    auto fail = [&](const std::string& why) {
        *error = why;
        return false;
    };
    if (m_attached) return fail("an add-on is attached already");
    if (get_exports == nullptr || set_imports == nullptr)
        return fail("the add-on's exported functions are missing");
    if (m_module == nullptr) m_transcript.Line("add-on: attached in-process");
    // Zeroed first, so a callback the add-on does not fill in shows up as null in the check below.
    ApiExports exports{};
    ApiErr err = get_exports(&exports);
    if (err != API_OK) return fail("GetExportedFuncAddrs answered " + ResultText(err));
    if (exports.version != API_PROTOCOL_VERSION) {
        // Two values of eight hex digits make 19 + 8 + 20 + 8 = 55 characters, which fits with the
        // terminator.
        char text[64];
        std::snprintf(text, sizeof text, "protocol version 0x%X, the host speaks 0x%X", exports.version,
                      API_PROTOCOL_VERSION);
        return fail(text);
    }
    if (!exports.check_environment || !exports.register_interface || !exports.initialize ||
        !exports.free_data)
        return fail("the add-on leaves one of its four callbacks empty");
    // The add-on receives pointers to this host's own members, so they stay valid only as long as
    // the host lives.
    err = set_imports(&m_host_table, &m_system_table);
    if (err != API_OK) return fail("SetImportedFuncAddrs answered " + ResultText(err));
    m_exports = exports;

    ApiEnvironment env{};
    int32_t kind = exports.check_environment(&env);
    // strnlen bounds the read: a name that fills the whole array has no terminator.
    m_addon_name = std::string(env.addon_name, strnlen(env.addon_name, sizeof env.addon_name));
    m_transcript.Line("environment: " + ShowBounded(env.addon_name, sizeof env.addon_name) + " - " +
                      ShowBounded(env.description, sizeof env.description));
    // Zero and negative answers both decline; 1 or more goes on.
    if (kind <= 0)
        return fail("the add-on's environment check declined (answer " + std::to_string(kind) + ")");
    err = exports.register_interface();
    if (err != API_OK) return fail("the add-on's interface registration answered " + ResultText(err));
    ShowMenu();
    err = exports.initialize(Context());
    if (err != API_OK) return fail("the add-on's initialisation answered " + ResultText(err));
    // Set only after every step succeeded, so free_data is not called for an add-on that failed to
    // initialise.
    m_attached = true;
    return true;
}

// Does nothing when called again. The counts are taken after free_data, so they show only what the
// add-on still holds after its own clean-up.
void PlanHost::DetachAddon() {
    if (m_attached) {
        m_attached = false;
        ApiErr err = m_exports.free_data();
        if (err != API_OK) m_transcript.Line("[host] freeing data answered " + ResultText(err));
        if (m_handles.LiveCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_handles.LiveCount()) +
                              " memory handles were not freed");
        if (m_handles.StrayFrees() > 0)
            m_transcript.Line("[host] " + std::to_string(m_handles.StrayFrees()) +
                              " frees of handles that were not live");
        if (m_system.OpenFileCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_system.OpenFileCount()) + " files were left open");
        if (m_system.OpenKeyCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_system.OpenKeyCount()) +
                              " registry keys were left open");
    }
    // These pointers lead into the module's code, so they are cleared before it is unloaded.
    m_exports = ApiExports{};
    if (m_module != nullptr) {
        dlclose(m_module);
        m_module = nullptr;
    }
}

void PlanHost::ShowMenu() {
    if (!m_menu.IsRegistered()) return;
    m_transcript.Line("menu: " + ShowText(m_menu.Title()) + " > " + ShowText(m_menu.Submenu()));
    for (size_t i = 0; i < m_menu.Items().size(); ++i) {
        const MenuItem& item = m_menu.Items()[i];
        m_transcript.Line("  " + std::to_string(i + 1) + " " + ShowText(item.text) +
                          (item.icon.empty() ? "" : " icon " + item.icon) + " prompt " +
                          ShowText(item.prompt));
    }
}

// ---------------------------------------------------------------- scripts

bool PlanHost::QueueScriptText(const std::string& text, const std::string& origin, std::string* error) {
    // What a failed script left over is not run later.
    if (m_runner.Failed()) m_runner.Reset();
    return m_runner.Append(text, origin, error);
}

bool PlanHost::RunScriptText(const std::string& text, const std::string& origin, std::string* error) {
    // Resetting after the append would throw away the new text too.
    if (m_runner.Failed()) m_runner.Reset();
    if (!m_runner.Append(text, origin, error)) return false;
    return m_runner.RunPending(error);
}

bool PlanHost::RunScriptFile(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read the script";
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Set before the run, so the script's actions already find its folder.
    m_runner.SetScriptDir(DirName(path));
    return RunScriptText(text, path, error);
}

bool PlanHost::PickMenu(int32_t item, std::string* error) {
    if (!m_menu.IsRegistered() || m_menu.Handler() == nullptr) {
        *error = "the add-on installed no menu handler";
        return false;
    }
    const MenuItem* entry = m_menu.Item(item);
    if (entry == nullptr) {
        *error = "the menu has no item " + std::to_string(item);
        return false;
    }
    m_transcript.Event("[menu] " + EscapeForTranscript(Cp932ToUtf8Lossy(entry->text)));
    if (!entry->enabled) {
        // A greyed item cannot be picked: the menu does nothing, and the
        // script's next lines, meant for the command, would answer nothing.
        m_transcript.Event("the item is disabled: nothing runs");
        *error = "menu item " + std::to_string(item) + " is disabled and cannot be picked";
        return false;
    }
    PlanSnapshot before = TakeSnapshot(m_plan);
    ApiErr result = RunMenuHandler(item);
    m_runner.SetLastResult(result);
    m_transcript.Event("result: " + ResultText(result));
    std::string changes = ChangesSince(before, m_plan);
    if (!changes.empty()) m_transcript.Event("changes:" + changes);
    m_transcript.Event("menu state: " + m_menu.StateText());
    return !m_runner.Failed();
}

// Calls the handler unchecked, so the caller must know that one is installed, as PickMenu does.
ApiErr PlanHost::RunMenuHandler(int32_t item) {
    ApiMenuParams params{};
    params.menu_res_id = m_menu.MenuResId();
    params.item_index = item;
    // InCommand answers true while the handler runs, also during its calls back into the host.
    m_in_command = true;
    ApiErr result = m_menu.Handler()(&params);
    m_in_command = false;
    // Left open, the session would run on into whatever changes the plan next.
    if (m_plan.Journal().IsOpen()) {
        m_transcript.Event("[host] the command left its undoable session open: closed");
        m_plan.Journal().End();
    }
    return result;
}

}  // namespace planhost

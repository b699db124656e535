#include "PlanHost.h"

#include "ElfSection.h"
#include "Encoding.h"
#include "HostTables.h"
#include "MemoCodec.h"
#include "ProfileReader.h"
#include "TextMetrics.h"

#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <fstream>
#include <iterator>
#include <map>
#include <unistd.h>

namespace planhost {

namespace {

PlanHost* g_active_host = nullptr;

constexpr const char* kExportsSymbol = "GetExportedFuncAddrs";
constexpr const char* kImportsSymbol = "SetImportedFuncAddrs";

struct ErrorName {
    ApiErr code;
    const char* name;
};

// The host's own names of its error codes, for the transcript.
const ErrorName kErrorNames[] = {
    {API_ERR_GENERAL, "API_ERR_GENERAL"},         {API_ERR_MEMFULL, "API_ERR_MEMFULL"},
    {API_ERR_CANCEL, "API_ERR_CANCEL"},           {API_ERR_BADID, "API_ERR_BADID"},
    {API_ERR_BADINDEX, "API_ERR_BADINDEX"},       {API_ERR_DELETED, "API_ERR_DELETED"},
    {API_ERR_BADPARS, "API_ERR_BADPARS"},         {API_ERR_BADELEMENT, "API_ERR_BADELEMENT"},
    {API_ERR_NOLIBPART, "API_ERR_NOLIBPART"},     {API_ERR_BADLIBPARTINDEX, "API_ERR_BADLIBPARTINDEX"},
    {API_ERR_NOMEMO, "API_ERR_NOMEMO"},           {API_ERR_NORESOURCE, "API_ERR_NORESOURCE"},
    {API_ERR_RESOURCEMODULE, "API_ERR_RESOURCEMODULE"}, {API_ERR_UNDOREFUSED, "API_ERR_UNDOREFUSED"},
    {API_ERR_NOSESSION, "API_ERR_NOSESSION"},     {API_ERR_REFUSED, "API_ERR_REFUSED"},
    {API_ERR_BADREQUEST, "API_ERR_BADREQUEST"},   {API_ERR_DIALOG, "API_ERR_DIALOG"},
    {API_ERR_MISSINGFUNC, "API_ERR_MISSINGFUNC"},
};

std::string ResultText(int32_t result) {
    for (const ErrorName& entry : kErrorNames) {
        if (entry.code == result) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%08X", uint32_t(result));
            return std::to_string(result) + " (" + hex + " " + entry.name + ")";
        }
    }
    return std::to_string(result);
}

std::string Show(const std::string& cp932) { return "\"" + EscapeForTranscript(Cp932ToUtf8Lossy(cp932)) + "\""; }

std::string ShowBounded(const char* cp932, size_t size) {
    return Show(std::string(cp932, strnlen(cp932, size)));
}

// Display of a report or debug text: one line end at its end is the
// writer's line end, not part of what is shown.
std::string ShowLine(const char* cp932) {
    std::string text = cp932 != nullptr ? cp932 : "";
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return EscapeForTranscript(Cp932ToUtf8Lossy(text));
}

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A copy into a buffer of `size` bytes that ends with a zero byte and never
// splits a double-byte character.
void CopyCut(const std::string& text, char* buffer, size_t size) {
    size_t limit = size - 1;
    size_t n = 0;
    while (n < text.size()) {
        size_t len = IsCp932LeadByte(static_cast<unsigned char>(text[n])) && n + 1 < text.size() ? 2 : 1;
        if (n + len > limit) break;
        n += len;
    }
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
}

struct PlanCounts {
    std::map<int16_t, std::vector<bool>> live;  // per type, per slot
};

PlanCounts Snapshot(const ElementDatabase& plan) {
    PlanCounts counts;
    for (int16_t type : KnownElementTypes()) {
        std::vector<bool>& live = counts.live[type];
        for (int32_t i = 1; i <= plan.Count(type); ++i) live.push_back(plan.Live(type, i) != nullptr);
    }
    return counts;
}

std::string ChangesSince(const PlanCounts& before, const ElementDatabase& plan) {
    std::string text;
    for (int16_t type : KnownElementTypes()) {
        const std::vector<bool>& was = before.live.at(type);
        int32_t added = 0;
        int32_t removed = 0;
        for (int32_t i = 1; i <= plan.Count(type); ++i) {
            bool now = plan.Live(type, i) != nullptr;
            bool then = size_t(i) <= was.size() && was[size_t(i) - 1];
            if (size_t(i) > was.size()) {
                added += now ? 1 : 0;
            } else if (then && !now) {
                ++removed;
            } else if (!then && now) {
                ++added;
            }
        }
        for (size_t i = size_t(plan.Count(type)); i < was.size(); ++i) removed += was[i] ? 1 : 0;
        if (added > 0) text += " +" + std::to_string(added) + " " + ElementTypeName(type);
        if (removed > 0) text += " -" + std::to_string(removed) + " " + ElementTypeName(type);
    }
    return text;
}

}  // namespace

PlanHost* PlanHost::Active() { return g_active_host; }

PlanHost::PlanHost()
    : m_elements(m_plan, m_handles, m_library, m_transcript),
      m_dialogs(m_resources, m_transcript),
      m_inputs(m_handles, m_transcript),
      m_system(m_transcript),
      m_runner(*this) {
    FillTables();
    m_dialogs.SetAnswers(&m_runner);
    m_inputs.SetAnswers(&m_runner);
    char cwd[PATH_MAX];
    SetHome(getcwd(cwd, sizeof cwd) != nullptr ? cwd : ".");
    g_active_host = this;
}

PlanHost::~PlanHost() {
    DetachAddon();
    m_system.CloseAll();
    if (g_active_host == this) g_active_host = nullptr;
}

void PlanHost::FillTables() {
    FillHostTable(&m_host_table);
    FillSystemTable(&m_system_table);
}

void PlanHost::SetHome(const std::string& native_dir) {
    std::string dir = native_dir;
    char resolved[PATH_MAX];
    if (realpath(native_dir.c_str(), resolved) != nullptr) dir = resolved;
    m_system.SetHome(dir);
    std::string windows = m_system.ProgramWindowsPath();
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
    if (check != ElfCheck::Ok) return fail(access(path.c_str(), F_OK) != 0 ? "no such file" : ElfCheckText(check));
    ElfCheck section_check = ElfCheck::Ok;
    auto blob = ReadElfSection(path, API_RESOURCE_SECTION, &section_check);
    if (section_check != ElfCheck::Ok) return fail(std::string("resources: ") + ElfCheckText(section_check));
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
        return fail(std::string("the module does not export ") + (get_exports == nullptr ? kExportsSymbol : kImportsSymbol));
    }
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
    if (get_exports == nullptr || set_imports == nullptr) return fail("the add-on's exported functions are missing");
    if (m_module == nullptr) m_transcript.Line("add-on: attached in-process");
    ApiExports exports{};
    ApiErr err = get_exports(&exports);
    if (err != API_OK) return fail("GetExportedFuncAddrs answered " + ResultText(err));
    if (exports.version != API_PROTOCOL_VERSION) {
        char text[64];
        std::snprintf(text, sizeof text, "protocol version 0x%X, the host speaks 0x%X", exports.version,
                      API_PROTOCOL_VERSION);
        return fail(text);
    }
    if (!exports.check_environment || !exports.register_interface || !exports.initialize || !exports.free_data)
        return fail("the add-on leaves one of its four callbacks empty");
    err = set_imports(&m_host_table, &m_system_table);
    if (err != API_OK) return fail("SetImportedFuncAddrs answered " + ResultText(err));
    m_exports = exports;

    ApiEnvironment env{};
    int32_t kind = exports.check_environment(&env);
    m_addon_name = std::string(env.addon_name, strnlen(env.addon_name, sizeof env.addon_name));
    m_transcript.Line("environment: " + ShowBounded(env.addon_name, sizeof env.addon_name) + " - " +
                      ShowBounded(env.description, sizeof env.description));
    if (kind <= 0) return fail("the add-on's environment check declined (answer " + std::to_string(kind) + ")");
    err = exports.register_interface();
    if (err != API_OK) return fail("the add-on's interface registration answered " + ResultText(err));
    ShowMenu();
    err = exports.initialize(Context());
    if (err != API_OK) return fail("the add-on's initialisation answered " + ResultText(err));
    m_attached = true;
    return true;
}

void PlanHost::DetachAddon() {
    if (m_attached) {
        m_attached = false;
        ApiErr err = m_exports.free_data();
        if (err != API_OK) m_transcript.Line("[host] freeing data answered " + ResultText(err));
        if (m_handles.LiveCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_handles.LiveCount()) + " memory handles were not freed");
        if (m_handles.StrayFrees() > 0)
            m_transcript.Line("[host] " + std::to_string(m_handles.StrayFrees()) +
                              " frees of handles that were not live");
        if (m_system.OpenFileCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_system.OpenFileCount()) + " files were left open");
        if (m_system.OpenKeyCount() > 0)
            m_transcript.Line("[host] " + std::to_string(m_system.OpenKeyCount()) + " registry keys were left open");
    }
    m_exports = ApiExports{};
    if (m_module != nullptr) {
        dlclose(m_module);
        m_module = nullptr;
    }
}

void PlanHost::ShowMenu() {
    if (!m_menu.IsRegistered()) return;
    m_transcript.Line("menu: " + Show(m_menu.Title()) + " > " + Show(m_menu.Submenu()));
    for (size_t i = 0; i < m_menu.Items().size(); ++i) {
        const MenuItem& item = m_menu.Items()[i];
        m_transcript.Line("  " + std::to_string(i + 1) + " " + Show(item.text) +
                          (item.icon.empty() ? "" : " icon " + item.icon) + " prompt " + Show(item.prompt));
    }
}

// ---------------------------------------------------------------- scripts

bool PlanHost::QueueScriptText(const std::string& text, const std::string& origin, std::string* error) {
    // What a failed script left over is not run later.
    if (m_runner.Failed()) m_runner.Reset();
    return m_runner.Append(text, origin, error);
}

bool PlanHost::RunScriptText(const std::string& text, const std::string& origin, std::string* error) {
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
        // A disabled item cannot be picked: the menu does nothing.
        m_transcript.Event("the item is disabled: nothing runs");
        return true;
    }
    PlanCounts before = Snapshot(m_plan);
    ApiErr result = RunMenuHandler(item);
    m_runner.SetLastResult(result);
    m_transcript.Event("result: " + ResultText(result));
    std::string changes = ChangesSince(before, m_plan);
    if (!changes.empty()) m_transcript.Event("changes:" + changes);
    m_transcript.Event("menu state: " + m_menu.StateText());
    return !m_runner.Failed();
}

ApiErr PlanHost::RunMenuHandler(int32_t item) {
    ApiMenuParams params{};
    params.menu_res_id = m_menu.MenuResId();
    params.item_index = item;
    m_in_command = true;
    ApiErr result = m_menu.Handler()(&params);
    m_in_command = false;
    if (m_plan.Journal().IsOpen()) {
        m_transcript.Event("[host] the command left its undoable session open: closed");
        m_plan.Journal().End();
    }
    return result;
}

// ---------------------------------------------------------------- drawing tools

ApiErr PlanHost::DrawPolyline(const std::vector<ApiCoord>& corners, const std::vector<double>& arc_after, bool closed,
                              const int16_t* pen, ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_POLYLINE);
    if (pen != nullptr) e.record.attr[0] = *pen;
    e.memo.coords.push_back(ApiCoord{0.0, 0.0});
    for (const ApiCoord& c : corners) e.memo.coords.push_back(c);
    if (closed) e.memo.coords.push_back(corners.front());
    for (size_t i = 0; i < arc_after.size(); ++i)
        if (arc_after[i] != 0.0) e.memo.arcs.push_back(ApiArc{int32_t(i + 1), int32_t(i + 2), arc_after[i]});
    e.record.poly.point_count = int32_t(e.memo.coords.size() - 1);
    e.record.poly.arc_count = int32_t(e.memo.arcs.size());
    e.record.poly.contour_count = 0;
    m_plan.Journal().Begin("draw polyline");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] polyline refused: " + reason);
        return err;
    }
    const PlanElement* stored = m_plan.Live(API_ELEM_POLYLINE, head->index);
    m_transcript.Event("polyline " + std::to_string(head->index) + ": pen " + std::to_string(stored->record.attr[0]) +
                       ", " + std::to_string(stored->record.poly.point_count) + " points, " +
                       std::to_string(stored->record.poly.arc_count) + " arcs");
    return API_OK;
}

ApiErr PlanHost::DrawHatch(const std::vector<std::vector<ApiCoord>>& contours,
                           const std::vector<std::vector<double>>& arcs, const int16_t* pens, ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_HATCH);
    if (pens != nullptr)
        for (int k = 0; k < 3; ++k) e.record.attr[k] = pens[k];
    e.memo.coords.push_back(ApiCoord{0.0, 0.0});
    e.memo.contours.push_back(0);
    for (size_t k = 0; k < contours.size(); ++k) {
        int32_t first = int32_t(e.memo.coords.size());  // 1-based index of the contour's first point
        for (const ApiCoord& c : contours[k]) e.memo.coords.push_back(c);
        e.memo.coords.push_back(contours[k].front());
        for (size_t i = 0; i < arcs[k].size(); ++i)
            if (arcs[k][i] != 0.0)
                e.memo.arcs.push_back(ApiArc{first + int32_t(i), first + int32_t(i) + 1, arcs[k][i]});
        e.memo.contours.push_back(int32_t(e.memo.coords.size() - 1));
    }
    e.record.poly.point_count = int32_t(e.memo.coords.size() - 1);
    e.record.poly.arc_count = int32_t(e.memo.arcs.size());
    e.record.poly.contour_count = int32_t(contours.size());
    m_plan.Journal().Begin("draw hatch");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] hatch refused: " + reason);
        return err;
    }
    const ApiElement& r = m_plan.Live(API_ELEM_HATCH, head->index)->record;
    m_transcript.Event("hatch " + std::to_string(head->index) + ": pens " + std::to_string(r.attr[0]) + " " +
                       std::to_string(r.attr[1]) + " " + std::to_string(r.attr[2]) + ", " +
                       std::to_string(r.poly.point_count) + " points in " + std::to_string(r.poly.contour_count) +
                       " contours, " + std::to_string(r.poly.arc_count) + " arcs");
    return API_OK;
}

ApiErr PlanHost::DrawLine(const ApiCoord& begin, const ApiCoord& end, const int16_t* pen, const int16_t* ltype,
                          ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_LINE);
    if (pen != nullptr) e.record.attr[0] = *pen;
    if (ltype != nullptr) e.record.attr[1] = *ltype;
    e.record.line.begin = begin;
    e.record.line.end = end;
    m_plan.Journal().Begin("draw line");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] line refused: " + reason);
        return err;
    }
    m_transcript.Event("line " + std::to_string(head->index));
    return API_OK;
}

ApiErr PlanHost::DrawText(const ApiCoord& at, const std::string& cp932_text, const double* size, ApiElemHead* head) {
    PlanElement e;
    e.record = m_plan.Defaults(API_ELEM_TEXT);
    if (size != nullptr) e.record.text.size = *size;
    e.record.text.loc = at;
    e.record.text.width = TextLineLength(cp932_text, e.record.text.size);
    e.memo.has_text = true;
    e.memo.text = cp932_text;
    e.memo.text_extra = {0, 0};
    m_plan.Journal().Begin("draw text");
    std::string reason;
    ApiErr err = m_elements.Store(std::move(e), head, &reason);
    m_plan.Journal().End();
    if (err != API_OK) {
        m_transcript.Event("[host] text refused: " + reason);
        return err;
    }
    m_transcript.Event("text " + std::to_string(head->index));
    return API_OK;
}

ApiErr PlanHost::DeleteByUser(int16_t type, int32_t index) {
    m_plan.Journal().Begin("delete");
    ApiErr err = m_plan.Delete(type, index);
    m_plan.Journal().End();
    if (err == API_OK) m_transcript.Event(std::string(ElementTypeName(type)) + " " + std::to_string(index) + " deleted");
    return err;
}

bool PlanHost::Undo() {
    UndoJournal& journal = m_plan.Journal();
    if (journal.IsOpen() || !journal.HasSteps()) return false;
    PlanCounts before = Snapshot(m_plan);
    UndoStep step = journal.PopNewest();
    for (auto it = step.changes.rbegin(); it != step.changes.rend(); ++it) {
        if (it->kind == UndoChange::Deleted) {
            m_plan.Restore(it->type, it->index);
        } else if (it->index == m_plan.Count(it->type)) {
            m_plan.RemoveNewest(it->type);
        } else {
            // Something outside any step was added after it: the slot stays, emptied.
            m_plan.Delete(it->type, it->index);
        }
    }
    m_transcript.Event("undo \"" + EscapeForTranscript(Cp932ToUtf8Lossy(step.name)) + "\":" + ChangesSince(before, m_plan));
    return true;
}

// ---------------------------------------------------------------- host services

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
    if (!m_menu.IsRegistered() || menu_res_id != m_menu.MenuResId() || handler == nullptr) return API_ERR_BADPARS;
    m_menu.InstallHandler(handler);
    return API_OK;
}

ApiErr PlanHost::OpenUndoSession(const char* name) {
    std::string shown = ShowBounded(name != nullptr ? name : "", 256);
    if (m_refuse_next_undo) {
        m_refuse_next_undo = false;
        m_transcript.Event("[host] undoable session " + shown + " refused");
        return API_ERR_UNDOREFUSED;
    }
    if (m_plan.Journal().IsOpen()) {
        m_transcript.Event("[host] undoable session " + shown + " refused: one is open already");
        return API_ERR_REFUSED;
    }
    m_plan.Journal().Begin(name != nullptr ? std::string(name, strnlen(name, 256)) : std::string());
    return API_OK;
}

ApiErr PlanHost::CloseUndoSession() {
    if (!m_plan.Journal().IsOpen()) return API_ERR_NOSESSION;
    m_plan.Journal().End();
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
    if (name == nullptr || item->type_id != int16_t(item->type_id)) return API_ERR_BADID;
    m_selected_tool = name;
    m_transcript.Event(std::string("tool: ") + name);
    return API_OK;
}

ApiErr PlanHost::InterfaceCall(uint32_t request, void* par1, void* par2) {
    auto rubber = reinterpret_cast<ApiRubberBandProc>(par2);
    switch (request) {
        case API_REQ_IPOI: return m_inputs.GetPoint(static_cast<ApiGetPoint*>(par1), rubber);
        case API_REQ_ILIN: return m_inputs.GetLine(static_cast<ApiGetLine*>(par1), rubber);
        case API_REQ_IPOL: return m_inputs.GetPolyline(static_cast<ApiGetPolyline*>(par1), rubber);
        case API_REQ_DRLI: return m_inputs.DrawRubberLine(static_cast<const ApiRubberLine*>(par1));
        case API_REQ_SMIF: {
            const ApiMenuItemRef* ref = static_cast<const ApiMenuItemRef*>(par1);
            const int32_t* flags = static_cast<const int32_t*>(par2);
            if (ref == nullptr || flags == nullptr) return API_ERR_BADPARS;
            return m_menu.SetFlags(*ref, *flags);
        }
        default: return API_ERR_BADREQUEST;
    }
}

ApiErr PlanHost::UtilityCall(uint32_t request, void* par1, void* par2) {
    if (request != API_REQ_GTLL) return API_ERR_BADREQUEST;
    const ApiTextLinePars* pars = static_cast<const ApiTextLinePars*>(par1);
    double* length = static_cast<double*>(par2);
    if (pars == nullptr || length == nullptr || pars->line == nullptr) return API_ERR_BADPARS;
    *length = TextLineLength(pars->line, pars->size);
    return API_OK;
}

ApiErr PlanHost::UseOwnResources(int32_t* previous) {
    if (previous != nullptr) *previous = m_own_resources ? 1 : 0;
    m_own_resources = true;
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
    buffer[0] = '\0';
    if (!m_own_resources) return API_ERR_RESOURCEMODULE;
    const std::string* text = m_resources.String(res_id, index);
    if (text == nullptr) return API_ERR_NORESOURCE;
    CopyCut(*text, buffer, size_t(buffer_size));
    return API_OK;
}

ApiErr PlanHost::WriteReport(const char* text, bool with_alert) {
    if (text == nullptr) return API_ERR_BADPARS;
    std::string line = ShowLine(text);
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

int32_t PlanHost::SearchFileType(const char* extension) {
    if (extension == nullptr) return API_UNKNOWN_FILE_TYPE;
    for (size_t i = 0; i < m_file_types.size(); ++i)
        if (EqualNoCase(m_file_types[i], extension)) return int32_t(i + 1);
    return API_UNKNOWN_FILE_TYPE;
}

int32_t PlanHost::AddFileType(const char* extension) {
    if (extension == nullptr || *extension == '\0') return API_UNKNOWN_FILE_TYPE;
    int32_t found = SearchFileType(extension);
    if (found != API_UNKNOWN_FILE_TYPE) return found;
    m_file_types.push_back(extension);
    return int32_t(m_file_types.size());
}

bool PlanHost::SaveFileDialog(const ApiSaveFileDialog* dialog, char* path, int32_t path_size) {
    if (dialog == nullptr || path == nullptr || path_size <= 0) return false;
    path[0] = '\0';
    auto text = [](const char* s) { return EscapeForTranscript(Cp932ToUtf8Lossy(s != nullptr ? s : "")); };
    std::string type = dialog->file_type_id >= 1 && size_t(dialog->file_type_id) <= m_file_types.size()
                           ? Cp932ToUtf8Lossy(m_file_types[size_t(dialog->file_type_id) - 1])
                           : std::string("unknown");
    m_transcript.Event("[save dialog] folder \"" + text(dialog->folder) + "\" file \"" + text(dialog->file_name) +
                       "\" filter \"" + text(dialog->filter_text) + "\" type " + type);
    const ScriptAction* answer = m_runner.TakeAnswer(AnswerWanted::SaveFile, "save-file dialog");
    if (answer == nullptr) {
        if (!m_runner.Failed()) m_transcript.Event("the script has no answer for the save dialog: cancelled");
        return false;
    }
    m_transcript.Event("> " + answer->source);
    if (answer->kind == ActionKind::Cancel || answer->word == "cancel") return false;
    std::string chosen = m_runner.ResolvePath(answer->text);
    if (chosen[0] != '/') {
        char cwd[PATH_MAX];
        if (getcwd(cwd, sizeof cwd) != nullptr) chosen = std::string(cwd) + "/" + chosen;
    }
    auto windows = NativeToWindowsPath(chosen);
    if (!windows) {
        m_runner.Fail(*answer, "the path cannot be written in cp932");
        return false;
    }
    if (windows->size() + 1 > size_t(path_size)) {
        m_runner.Fail(*answer, "the path is longer than the add-on's buffer of " + std::to_string(path_size) + " bytes");
        return false;
    }
    std::memcpy(path, windows->c_str(), windows->size() + 1);
    return true;
}

}  // namespace planhost

// planhost's core: the stand-in CAD host that a Hollvik add-on runs in.
// It owns the plan, the loaded library, the module's resources, the menu,
// the dialog manager, the inputs, the report window, the debug channel and
// the system services, and runs the user's side from scripts.
//
// An add-on is attached either as a loaded module file (LoadAddonFile) or,
// in-process, as its two exported functions (AttachAddon). The host table
// finds its host by the context; the system table carries none, so its
// services go to the newest live host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "DialogManager.h"
#include "ElementApi.h"
#include "ElementDatabase.h"
#include "HandleStore.h"
#include "InputService.h"
#include "MenuModel.h"
#include "PartLibrary.h"
#include "ResourceStore.h"
#include "ScriptRunner.h"
#include "SystemApi.h"
#include "Transcript.h"

namespace planhost {

class PlanHost {
public:
    PlanHost();
    ~PlanHost();
    PlanHost(const PlanHost&) = delete;
    PlanHost& operator=(const PlanHost&) = delete;

    // ---- set-up (each false with one line in *error, nothing changed)
    void SetHome(const std::string& native_dir);
    bool LoadLibraryFile(const std::string& path, std::string* error);
    bool LoadLibraryText(const std::string& json_text, const std::string& origin, std::string* error);
    bool LoadResourceFile(const std::string& blob_path, std::string* error);

    // ---- the add-on
    // dlopen, resources from the module's own section, then the protocol.
    bool LoadAddonFile(const std::string& path, std::string* error);
    // In-process: the protocol with the add-on's two exported functions.
    bool AttachAddon(ApiGetExportedFuncAddrsProc get_exports, ApiSetImportedFuncAddrsProc set_imports,
                     std::string* error);
    // Freeing data, then unloading; also done by the destructor.
    void DetachAddon();
    bool AddonAttached() const { return m_attached; }

    // The tables as handed to the add-on, for tests that call the add-on's
    // code directly without the protocol.
    const ApiHostFuncs& HostTable() const { return m_host_table; }
    const ApiSystemFuncs& SystemTable() const { return m_system_table; }
    ApiContext Context() { return this; }

    // ---- scripts
    // Parses and appends the text, then runs every pending top-level action.
    // False on a script error; *error is "origin:line: reason". What a
    // failed script left unrun is dropped by the next call.
    bool RunScriptText(const std::string& text, const std::string& origin, std::string* error);
    bool RunScriptFile(const std::string& path, std::string* error);
    // Appends answers only: the add-on's next requests take them.
    bool QueueScriptText(const std::string& text, const std::string& origin, std::string* error);
    // A menu pick as the script's "menu N".
    bool PickMenu(int32_t item, std::string* error);
    // Set by the script's refuse-undo: the next undoable session is refused.
    void RefuseNextUndo() { m_refuse_next_undo = true; }

    // ---- the user's own tools and commands
    ApiErr DrawPolyline(const std::vector<ApiCoord>& corners, const std::vector<double>& arc_after,
                        bool closed, const int16_t* pen, ApiElemHead* head);
    ApiErr DrawHatch(const std::vector<std::vector<ApiCoord>>& contours,
                     const std::vector<std::vector<double>>& arcs, const int16_t* pens, ApiElemHead* head);
    ApiErr DrawLine(const ApiCoord& begin, const ApiCoord& end, const int16_t* pen, const int16_t* ltype,
                    ApiElemHead* head);
    ApiErr DrawText(const ApiCoord& at, const std::string& cp932_text, const double* size, ApiElemHead* head);
    ApiErr DeleteByUser(int16_t type, int32_t index);
    // Takes back the newest undo step; false when there is none.
    bool Undo();

    // ---- plan files and the plan view
    bool SavePlan(const std::string& path, std::string* error);
    bool LoadPlan(const std::string& path, std::string* error);
    bool WriteSvg(const std::string& path, std::string* error);

    // ---- inspection
    Transcript& GetTranscript() { return m_transcript; }
    const Transcript& GetTranscript() const { return m_transcript; }
    ElementDatabase& Plan() { return m_plan; }
    const ElementDatabase& Plan() const { return m_plan; }
    const PartLibrary& Library() const { return m_library; }
    ResourceStore& Resources() { return m_resources; }
    HandleStore& Handles() { return m_handles; }
    const HandleStore& Handles() const { return m_handles; }
    MenuModel& Menu() { return m_menu; }
    DialogManager& Dialogs() { return m_dialogs; }
    SystemApi& System() { return m_system; }
    const SystemApi& System() const { return m_system; }
    ScriptRunner& Runner() { return m_runner; }
    ElementApi& Elements() { return m_elements; }
    const std::vector<std::string>& Reports() const { return m_reports; }
    const std::vector<std::string>& DebugLines() const { return m_debug_lines; }
    bool KeepInMemory() const { return m_keep_in_memory; }
    bool OwnResourcesCurrent() const { return m_own_resources; }
    const std::string& SelectedTool() const { return m_selected_tool; }
    const std::string& AddonName() const { return m_addon_name; }
    bool InCommand() const { return m_in_command; }

    // ---- the host table's services (called through HostTables.cpp)
    ApiErr RegisterMenu(int16_t menu_res_id, int16_t prompt_res_id, int32_t position, int32_t flags);
    ApiErr InstallMenuHandler(int16_t menu_res_id, ApiMenuHandler handler);
    ApiErr OpenUndoSession(const char* name);
    ApiErr CloseUndoSession();
    ApiErr AbortUndoSession();
    ApiErr SetKeepInMemory(bool keep);
    ApiErr EnvironmentCall(uint32_t request, void* par1, void* par2);
    ApiErr InterfaceCall(uint32_t request, void* par1, void* par2);
    ApiErr UtilityCall(uint32_t request, void* par1, void* par2);
    ApiErr UseOwnResources(int32_t* previous);
    ApiErr RestoreResources(int32_t previous);
    ApiErr LoadString(int16_t res_id, int16_t index, char* buffer, int32_t buffer_size);
    ApiErr WriteReport(const char* text, bool with_alert);
    ApiErr DebugPrint(const char* text);
    int16_t ModalDialog(int16_t dialog_id, ApiDialogCallback callback, intptr_t user_data);
    int32_t SearchFileType(const char* extension);
    int32_t AddFileType(const char* extension);
    bool SaveFileDialog(const ApiSaveFileDialog* dialog, char* path, int32_t path_size);

    // The host that the system table and a null context reach: the newest
    // live one.
    static PlanHost* Active();
    // The live host a context names; null for anything else.
    static PlanHost* FromContext(ApiContext context);

private:
    // Takes back a step's creations and deletions, newest first.
    void TakeBack(const UndoStep& step);
    friend class ScriptRunner;

    void FillTables();
    ApiErr RunMenuHandler(int32_t item);
    void ShowMenu();

    Transcript m_transcript;
    HandleStore m_handles;
    ElementDatabase m_plan;
    PartLibrary m_library;
    ResourceStore m_resources;
    MenuModel m_menu;
    ElementApi m_elements;
    DialogManager m_dialogs;
    InputService m_inputs;
    SystemApi m_system;
    ScriptRunner m_runner;

    ApiHostFuncs m_host_table{};
    ApiSystemFuncs m_system_table{};
    ApiExports m_exports{};
    void* m_module = nullptr;  // dlopen handle
    std::string m_module_path;
    bool m_attached = false;
    std::string m_addon_name;

    bool m_own_resources = false;
    bool m_refuse_next_undo = false;
    bool m_keep_in_memory = false;
    bool m_in_command = false;
    std::string m_selected_tool;
    std::vector<std::string> m_reports;
    std::vector<std::string> m_debug_lines;
    std::vector<std::string> m_file_types;  // id = position + 1
};

}  // namespace planhost

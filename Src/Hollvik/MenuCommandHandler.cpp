#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "platform/HostServices.h"
#include "platform/Report.h"

namespace {

constexpr const char* kUndoSessionName = "Hollvik";

struct MenuCommand {
    int32_t item;
    int (Hollvik::*command)();
};

// Menu items and the commands they run.
constexpr MenuCommand kMenuCommands[] = {
    {1, &Hollvik::BeginDeckOutlineInput},
    {2, &Hollvik::BeginBuildingLineInput},
    {3, &Hollvik::BeginFasciaLineInput},
    {4, &Hollvik::ProcessEstimation},
    {5, &Hollvik::Recalculate},
    // Item 6 (fence) is wired in here when its command lands.
    {7, &Hollvik::InputGate},
    {8, &Hollvik::InputReinforcementJoist},
    {9, &Hollvik::InputStep},
    {10, &Hollvik::InputInspectionHatch},
    {11, &Hollvik::ExportCsv},
};

int RunMenuCommand(Hollvik& hollvik, int32_t item) {
    for (const MenuCommand& entry : kMenuCommands) {
        if (entry.item == item) return (hollvik.*entry.command)();
    }
    return 0;
}

}  // namespace

ApiErr MenuCommandHandler(const ApiMenuParams* params) {
    if (params == nullptr) return API_ERR_BADPARS;

    ApiErr session = HostOpenUndoSession(kUndoSessionName);
    // The module stays loaded between commands, with the main object and its
    // histories, whether or not this command runs.
    HostKeepInMemory(true);
    if (session != API_OK) {
        DebugPrintf("Hollvik cannot open undoable session: %d\n", session);
        return session;
    }

    Hollvik& hollvik = *Hollvik::GetInstance();
    hollvik.LoadLibPartIndices();
    int result = RunMenuCommand(hollvik, params->item_index);
    hollvik.UpdateMenuState();
    HostCloseUndoSession();
    return result;
}

#include <new>
#include <optional>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleEntry.h"
#include "Hollvik/ModuleState.h"
#include "platform/HostServices.h"
#include "platform/Report.h"
#include "platform/SystemServices.h"

namespace {

constexpr const char* kUndoSessionName = "Hollvik";

// A command that failed inside is taken back whole; the user is told why.
const char* const kOutOfMemoryMessage = "メモリが不足したため、処理を中止しました。図面は処理の前に戻しました。";
const char* const kCommandFailedMessage = "処理中にエラーが発生したため、処理を中止しました。図面は処理の前に戻しました。";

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
    {6, &Hollvik::InputFence},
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

// What a command may change of the module's memory besides the plan.
struct CommandMemory {
    DeckSet deckset;
    ModuleStateCopy module;
    TakeoffMap takeoff;
};

CommandMemory KeepCommandMemory(const Hollvik& hollvik) {
    return CommandMemory{g_deckset, CopyModuleState(), hollvik.m_takeoff};
}

void PutBackCommandMemory(Hollvik& hollvik, CommandMemory& kept) {
    g_deckset = kept.deckset;
    RestoreModuleState(std::move(kept.module));
    hollvik.m_takeoff = std::move(kept.takeoff);
}

// Nothing may leave the module across the host's call: the plan and the
// module's memory go back to where the command found them, and the session
// is closed.
ApiErr AbortCommand(Hollvik& hollvik, std::optional<CommandMemory>& kept, const char* message, ApiErr error) {
    if (kept) PutBackCommandMemory(hollvik, *kept);
    kept.reset();
    if (HostAbortUndoSession() != API_OK) HostCloseUndoSession();
    ShowWarning(message);
    try {
        hollvik.UpdateMenuState();
    } catch (...) {
        // The menu keeps the states it had.
    }
    return error;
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
    std::optional<CommandMemory> kept;
    int result = 0;
    try {
        kept = KeepCommandMemory(hollvik);
        hollvik.LoadLibPartIndices();
        result = RunMenuCommand(hollvik, params->item_index);
        hollvik.UpdateMenuState();
    } catch (const std::bad_alloc&) {
        return AbortCommand(hollvik, kept, kOutOfMemoryMessage, API_ERR_MEMFULL);
    } catch (...) {
        return AbortCommand(hollvik, kept, kCommandFailedMessage, API_ERR_GENERAL);
    }
    HostCloseUndoSession();
    return result;
}

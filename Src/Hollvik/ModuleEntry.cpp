/*
 * Connects the add-on to its host: one exported function hands out the four callbacks, the other
 * takes in the host's function tables. Each callback first checks that the tables are ready and
 * then passes the call on to the function that does the work, which does not check again.
 * Initialize stores the host's context, and FreeDataCallback clears it.
 */
#include "Hollvik/ModuleEntry.h"

#include "platform/HostServices.h"

#include <cstring>

namespace {

// Until the host's table has arrived the callbacks refuse politely: the
// environment check as "not an add-on", the others as a general error.
int32_t EnvironmentCallback(ApiEnvironment* env) {
    if (!HostTablesReady()) return 0;
    return CheckEnvironment(env);
}

ApiErr RegistrationCallback() {
    if (!HostTablesReady()) return API_ERR_GENERAL;
    return RegisterInterface();
}

ApiErr InitializationCallback(void* context) {
    if (!HostTablesReady()) return API_ERR_GENERAL;
    return Initialize(context);
}

ApiErr FreeDataCallback() {
    if (!HostTablesReady()) return API_ERR_GENERAL;
    ApiErr result = FreeData();
    HostSetContext(nullptr);
    return result;
}

// Needs a size of at least 1. A failed load gives an empty text, and the last byte is zeroed in
// either case, so a text that fills the field still ends inside it.
void LoadInfoString(int16_t index, char* field, size_t size) {
    if (HostLoadString(kAddOnInfoStrings, index, field, static_cast<int32_t>(size)) != API_OK) field[0] = '\0';
    field[size - 1] = '\0';
}

}  // namespace

int32_t CheckEnvironment(ApiEnvironment* env) {
    if (env == nullptr) return 0;
    int32_t previous = 0;
    bool own = HostUseOwnResources(&previous) == API_OK;
    LoadInfoString(1, env->addon_name, sizeof env->addon_name);
    LoadInfoString(2, env->description, sizeof env->description);
    // Restored only after a successful switch; otherwise previous holds nothing to go back to.
    if (own) HostRestoreResources(previous);
    return 1;
}

ApiErr RegisterInterface() { return HostRegisterMenu(kMenuStrings, kMenuPromptStrings, 0, 0); }

ApiErr Initialize(void* context) {
    HostSetContext(context);
    return HostInstallMenuHandler(kMenuStrings, MenuCommandHandler);
}

ApiErr FreeData() { return API_OK; }

extern "C" ApiErr GetExportedFuncAddrs(ApiExports* exports) {
    if (exports == nullptr) return API_ERR_BADPARS;
    exports->version = API_PROTOCOL_VERSION;
    exports->check_environment = EnvironmentCallback;
    exports->register_interface = RegistrationCallback;
    exports->initialize = InitializationCallback;
    exports->free_data = FreeDataCallback;
    return API_OK;
}

extern "C" ApiErr SetImportedFuncAddrs(const ApiHostFuncs* host, const ApiSystemFuncs* system) {
    // Only host is tested here; whether the tables will do is left to HostTablesReady.
    if (host == nullptr) return API_ERR_BADPARS;
    HostSetTables(host, system);
    return HostTablesReady() ? API_OK : API_ERR_BADPARS;
}

// Add-on modules that break the protocol in one way each, chosen when the
// module is compiled: the host must refuse each of them with one line.
#include "HostApi.h"

namespace {

int32_t CheckEnvironment(ApiEnvironment*) { return 1; }
ApiErr RegisterInterface() { return API_OK; }
ApiErr Initialize(void*) { return API_OK; }
ApiErr FreeData() { return API_OK; }

}  // namespace

extern "C" API_EXPORT ApiErr GetExportedFuncAddrs(ApiExports* exports) {
#if defined(BROKEN_WRONG_VERSION)
    exports->version = 0x50001u;
#else
    exports->version = API_PROTOCOL_VERSION;
#endif
    exports->check_environment = CheckEnvironment;
    exports->register_interface = RegisterInterface;
    exports->initialize = Initialize;
    exports->free_data = FreeData;
    return API_OK;
}

#if !defined(BROKEN_NO_IMPORTS)
extern "C" API_EXPORT ApiErr SetImportedFuncAddrs(const ApiHostFuncs*, const ApiSystemFuncs*) {
    return API_OK;
}
#endif

// The plan file loader and saver: any text either loads or is refused with
// one line; a loaded plan saves, and that file loads back and saves to the
// same bytes.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "PlanFile.h"
#include "PlanHost.h"

namespace {

// Loaded once and shared by all inputs, since each read and write below takes its library. A
// failed load aborts before any input is judged.
planhost::PlanHost& Host() {
    static std::unique_ptr<planhost::PlanHost> host = [] {
        auto made = std::make_unique<planhost::PlanHost>();
        std::string error;
        if (!made->LoadLibraryFile(PLANHOST_SOURCE_DIR "/library/hollvik.library.json", &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return made;
    }();
    return *host;
}

void Fail(const std::string& what) {
    std::fprintf(stderr, "plan file: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    planhost::PlanHost& host = Host();
    const std::string text(reinterpret_cast<const char*>(data), size);
    planhost::ElementDatabase loaded;
    std::string error;
    // A refusal is a proper outcome and ends the run; only its message is checked, which must be
    // non-empty and hold no line break.
    if (!planhost::ReadPlanJson(text, host.Library(), host.Elements(), &loaded, &error)) {
        if (error.empty() || error.find('\n') != std::string::npos) Fail("a refusal without its one line");
        return 0;
    }
    std::string saved, again;
    if (!planhost::WritePlanJson(loaded, host.Library(), &saved, &error))
        Fail("a loaded plan cannot be saved: " + error);
    planhost::ElementDatabase reloaded;
    if (!planhost::ReadPlanJson(saved, host.Library(), host.Elements(), &reloaded, &error))
        Fail("a saved plan does not load: " + error);
    // Compared with the first save and not with the input, whose layout may differ from what the
    // writer produces. The texts are compared only if the second write succeeded, as || stops at
    // the first true side.
    if (!planhost::WritePlanJson(reloaded, host.Library(), &again, &error) || again != saved)
        Fail("a saved plan does not save to the same bytes");
    return 0;
}

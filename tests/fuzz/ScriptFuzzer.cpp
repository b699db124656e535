// The script parser on any text: it parses or names the first bad line,
// and a parsed line's words split again the same way.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<planhost::ScriptAction> actions;
    planhost::ScriptParseError error;
    if (!planhost::ParseScript(text, "fuzz.hvs", &actions, &error)) {
        if (error.line <= 0 || error.reason.empty()) {
            std::fprintf(stderr, "a refused script names no line or reason\n");
            std::abort();
        }
        return 0;
    }
    for (const planhost::ScriptAction& action : actions) {
        std::vector<std::string> words;
        std::string reason;
        if (action.line <= 0 || !planhost::SplitScriptWords(action.source, &words, &reason) ||
            words.empty()) {
            std::fprintf(stderr, "a parsed line does not split again: %s\n", action.source.c_str());
            std::abort();
        }
    }
    return 0;
}

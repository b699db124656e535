// The ini and REGEDIT4 readers on any text: the first line of the input
// names the section and key (or the registry key) to look up, the rest is
// the file. An ini value always fits the buffer with its ending zero.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "ProfileReader.h"
#include "RegistryFile.h"

namespace {

void Fail(const char* what) {
    std::fprintf(stderr, "settings: %s\n", what);
    std::abort();
}

void ReadIni(const std::string& file, const std::string& section, const std::string& key) {
    for (uint32_t size : {1u, 2u, 10u, 260u}) {
        char buffer[260];
        std::memset(buffer, 'x', sizeof buffer);
        uint32_t n =
            planhost::ReadProfileString(file, section.c_str(), key.c_str(), "fallback", buffer, size);
        if (n >= size || buffer[n] != '\0' || std::strlen(buffer) != n) Fail("an ini value does not fit");
    }
    char buffer[16];
    uint32_t n =
        planhost::ReadProfileString(std::nullopt, section.c_str(), key.c_str(), "d", buffer, sizeof buffer);
    if (n != 1 || std::strcmp(buffer, "d") != 0) Fail("a missing file does not give the default");
}

void ReadRegistry(const std::string& file, const std::string& path) {
    planhost::RegistryFile registry;
    if (!registry.Parse(file)) return;
    for (const std::string& wanted :
         {path, std::string("HKEY_CLASSES_ROOT\\QEV_file\\shell\\open\\command")}) {
        const planhost::RegistryKey* key = registry.Find(wanted);
        // A key that only has sub-keys exists without being found (it has no values).
        if (key != nullptr && !registry.Exists(wanted)) Fail("a key found is not there");
        if (key == nullptr) continue;
        for (const auto& value : key->values) {
            bool text = value.second.type == 1 || value.second.type == 2;
            if (text && (value.second.data.empty() || value.second.data.back() != 0))
                Fail("a string value without its ending zero");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const size_t end = text.find('\n');
    const std::string head = end == std::string::npos ? text : text.substr(0, end);
    const std::string file = end == std::string::npos ? std::string() : text.substr(end + 1);
    const size_t bar = head.find('|');
    const std::string section = head.substr(0, bar).c_str();
    const std::string key = bar == std::string::npos ? std::string() : head.substr(bar + 1).c_str();
    ReadIni(file, section, key);
    ReadRegistry(file, head.c_str());
    return 0;
}

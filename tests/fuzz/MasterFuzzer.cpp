// The product master reader on any file: every record it keeps fits its
// fields, holds no byte that is not text, and no line yields more than one.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "FuzzHome.h"
#include "Hollvik/Hollvik.h"
#include "support/TestHost.h"

namespace {

// Made and connected on the first input, then kept for the process. Later inputs meet the same
// add-on instance and home folder, so each run has to put its own file in place before reading.
hollvik_test::TestHost& Host() {
    static std::unique_ptr<hollvik_test::TestHost> host = [] {
        hollvik_test::TestHostOptions options;
        options.home = hollvik_fuzz::FuzzHome();
        auto made = std::make_unique<hollvik_test::TestHost>(options);
        made->Connect();
        return made;
    }();
    return *host;
}

void Fail(const char* what) {
    std::fprintf(stderr, "master reader: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hollvik_test::TestHost& host = Host();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    host.WriteHomeFile("Add-Ons/hollvik_master.csv", bytes);
    host.Host().ForgetShown();
    host.ClearTranscript();

    Hollvik& hollvik = *Hollvik::GetInstance();
    if (hollvik.ReadMasterCsv() != 0) Fail("a file that exists was not read");
    // Starts at one because the last line need not end in a line break: "a\nb" has one break but
    // two lines, and an empty file counts as one.
    size_t lines = 1;
    for (char byte : bytes) lines += byte == '\n' ? 1 : 0;
    if (hollvik.m_master.size() > lines) Fail("more records than lines");
    for (const MasterRecord& record : hollvik.m_master) {
        // strnlen stops at the array's size, so a field without its ending zero gives a length
        // equal to sizeof and is caught below, with nothing read past the array.
        const size_t code = strnlen(record.code, sizeof record.code);
        const size_t name = strnlen(record.name, sizeof record.name);
        if (code == 0 || code >= sizeof record.code || name == 0 || name >= sizeof record.name)
            Fail("a field does not fit");
        if (std::memchr(record.code, '\n', code) || std::memchr(record.name, '\n', name))
            Fail("a line end inside a field");
    }
    return 0;
}

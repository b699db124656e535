/*
 * Checks how the host takes in an add-on, from a file or from two function pointers, and how it
 * lets it go. The protocol runs in a fixed order: exports, imports, environment check,
 * registration, initialisation, and freeing at the end. Real modules cover loading, resources and
 * refusals, while a small add-on inside this test records the calls in globals that outlive the
 * host. Resources have to be loaded before an in-process attach, because the function pointers
 * alone don't bring them along.
 */
#include <dlfcn.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "ElfSection.h"
#include "HostFixture.h"

namespace planhost_test {
namespace {

// The unnamed stream is destroyed at the end of its statement, so the bytes are written out and
// the file is closed before the path is used.
std::string TempFile(const std::string& name, const std::string& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(AddonLoading, ProtocolRunsAndTheMenuShows) {
    planhost::PlanHost host;
    std::string error;
    ASSERT_TRUE(host.LoadAddonFile(TEST_ADDON_PATH, &error)) << error;
    const std::string text = host.GetTranscript().Text();
    EXPECT_NE(text.find("add-on: TestAddon.apx\n"), std::string::npos);
    EXPECT_NE(text.find("environment: \"TestAddon\" - \"A tiny add-on for the host's tests.\"\n"),
              std::string::npos);
    EXPECT_NE(text.find("menu: \"テスト(&T)\" > \"テスト項目\"\n"), std::string::npos);
    EXPECT_NE(text.find("  1 \"ダイアログ\" icon ^32501 prompt \"ダイアログ\"\n"), std::string::npos);
    EXPECT_NE(text.find("  9 \"システム\" prompt \"システム\"\n"), std::string::npos);
    EXPECT_EQ(host.Menu().Items().size(), 9u);
    EXPECT_TRUE(host.Resources().HasModuleId());
    EXPECT_EQ(host.Resources().LocalId(), 7u);
    EXPECT_EQ(host.AddonName(), "TestAddon");
    // The environment check read its strings with its own resources current
    // and restored them afterwards.
    EXPECT_FALSE(host.OwnResourcesCurrent());
}

TEST(AddonLoading, ResourcesNeedTheOwnResourcesCurrent) {
    planhost::PlanHost host;
    std::string error;
    ASSERT_TRUE(host.LoadAddonFile(TEST_ADDON_PATH, &error)) << error;
    // The calls go through the same function table that an add-on receives.
    const ApiHostFuncs& t = host.HostTable();
    char buffer[8];
    // Text 1 of 32000 exists, as the same call succeeds below; it is refused here just because the
    // own resources are not current.
    EXPECT_EQ(t.load_string(host.Context(), 32000, 1, buffer, sizeof buffer), API_ERR_RESOURCEMODULE);
    // Starting from -1 shows that the call really writes the former state, which is 0.
    int32_t previous = -1;
    ASSERT_EQ(t.use_own_resources(host.Context(), &previous), API_OK);
    EXPECT_EQ(previous, 0);
    ASSERT_EQ(t.load_string(host.Context(), 32000, 1, buffer, sizeof buffer), API_OK);
    EXPECT_STREQ(buffer, "TestAdd");  // cut to the buffer
    // A cut never splits a double-byte character: "テスト(&T)" in 5 bytes
    // holds two characters.
    ASSERT_EQ(t.load_string(host.Context(), 32500, 1, buffer, 6), API_OK);
    // Of the 6 bytes one is for the ending zero. Each kana takes two bytes in code page 932, so
    // two of them fill 4 of the remaining 5, and the fifth byte can't hold half of the next
    // character.
    EXPECT_EQ(std::string(buffer), *planhost::Utf8ToCp932("テス"));
    // A text number past the end of a known list and an unknown list give the same error.
    EXPECT_EQ(t.load_string(host.Context(), 32000, 3, buffer, sizeof buffer), API_ERR_NORESOURCE);
    EXPECT_EQ(t.load_string(host.Context(), 31999, 1, buffer, sizeof buffer), API_ERR_NORESOURCE);
    t.restore_resources(host.Context(), previous);
    EXPECT_FALSE(host.OwnResourcesCurrent());
}

// The expected error is the path, a colon with a space, and then the reason.
struct BadModule {
    const char* name;
    std::string path;
    const char* reason;
};

TEST(AddonLoading, BadModulesGiveOneLineNamingTheFile) {
    std::string not_elf = TempFile("not-elf.apx", "this is a text file\n");
    // The literal is in two pieces because a hex escape swallows every hex digit after it, and the
    // E would join \x7f. The length is given explicitly: four bytes of ELF magic and three that
    // mark a 64-bit, little-endian file of version 1.
    std::string relocatable(
        "\x7f"
        "ELF\x02\x01\x01",
        7);
    // A 64-bit ELF header is 64 bytes long, with the file type at offset 16. The file thus passes
    // as ELF and is refused for its type.
    relocatable.resize(64, '\0');
    relocatable[16] = 1;  // ET_REL
    std::string object_file = TempFile("object.apx", relocatable);
    const BadModule cases[] = {
        {"missing file", ::testing::TempDir() + "no-such.apx", "no such file"},
        {"not ELF", not_elf, "not an ELF shared object"},
        {"not a shared object", object_file, "an ELF file but not a shared object"},
        {"wrong version", WRONG_VERSION_ADDON_PATH, "protocol version 0x50001, the host speaks 0x60001"},
        {"missing export", NO_IMPORTS_ADDON_PATH, "the module does not export SetImportedFuncAddrs"},
    };
    for (const BadModule& c : cases) {
        SCOPED_TRACE(c.name);
        // A new host for each case keeps a failed load from affecting the next one.
        planhost::PlanHost host;
        std::string error;
        EXPECT_FALSE(host.LoadAddonFile(c.path, &error));
        EXPECT_EQ(error, c.path + ": " + c.reason);
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_FALSE(host.AddonAttached());
    }
}

// An add-on of the test's own that notes every protocol call the host makes.
namespace probe {

// The protocol functions are plain function pointers, so what they see is kept in globals. This
// also lets a test read the calls after the host is gone.
std::vector<std::string> g_calls;
const ApiHostFuncs* g_host = nullptr;
ApiContext g_context = nullptr;

ApiErr MenuHandler(const ApiMenuParams*) { return API_OK; }
int32_t CheckEnvironment(ApiEnvironment* env) {
    g_calls.push_back("environment");
    std::strcpy(env->addon_name, "Probe");
    return 1;
}
ApiErr RegisterInterface() {
    g_calls.push_back("registration");
    // Registration is handed no context, so null is passed here; 32500 is the string list that
    // Attach loads, and Initialize installs its handler for the same number.
    return g_host->register_menu(nullptr, 32500, 32520, 0, 0);
}
ApiErr Initialize(void* context) {
    g_calls.push_back("initialisation");
    g_context = context;
    return g_host->install_menu_handler(context, 32500, MenuHandler);
}
ApiErr FreeData() {
    g_calls.push_back("freeing");
    return API_OK;
}
ApiErr GetExports(ApiExports* exports) {
    g_calls.push_back("exports");
    *exports = ApiExports{API_PROTOCOL_VERSION, CheckEnvironment, RegisterInterface, Initialize, FreeData};
    return API_OK;
}
// Registration and initialisation call through the table stored here, so the imports have to
// arrive before them.
ApiErr SetImports(const ApiHostFuncs* host, const ApiSystemFuncs*) {
    g_calls.push_back("imports");
    g_host = host;
    return API_OK;
}

// Clears the record of an earlier attach, loads the menu strings and then attaches. The strings go
// first because registration, which runs inside AttachAddon, refers to them.
void Attach(planhost::PlanHost& host) {
    g_calls.clear();
    g_context = nullptr;
    // The length is given because the text contains zeros: 5 + 1 + 5 + 1 + 3 + 1 = 16 bytes, three
    // texts each with its ending zero.
    std::string menu("Probe\0Items\0One\0", 16);
    std::string error;
    ASSERT_TRUE(host.Resources().LoadBlob(MakeBlob({{API_RES_STRINGS, 32500, menu}}), &error)) << error;
    ASSERT_TRUE(host.AttachAddon(GetExports, SetImports, &error)) << error;
}

}  // namespace probe

TEST(AddonLoading, ProtocolInOrderAndFreeingOnceBeforeTheEnd) {
    const std::vector<std::string> loading = {"exports", "imports", "environment", "registration",
                                              "initialisation"};
    {
        planhost::PlanHost host;
        probe::Attach(host);
        EXPECT_EQ(probe::g_calls, loading);
        EXPECT_EQ(probe::g_context, host.Context());
        host.DetachAddon();
        std::vector<std::string> detached = loading;
        detached.push_back("freeing");
        EXPECT_EQ(probe::g_calls, detached);
        EXPECT_FALSE(host.AddonAttached());
        // Detaching with nothing attached must do nothing, so the record stays the same.
        host.DetachAddon();
        EXPECT_EQ(probe::g_calls, detached) << "freed a second time";
    }
    {
        planhost::PlanHost host;
        // There is no DetachAddon here on purpose: the end of the block destroys the host, which
        // has to free the add-on's data itself.
        probe::Attach(host);
    }
    ASSERT_FALSE(probe::g_calls.empty());
    EXPECT_EQ(probe::g_calls.back(), "freeing") << "the host's end frees the add-on's data";
}

TEST(AddonLoading, InProcessAttachRunsTheSameProtocol) {
    void* module = dlopen(TEST_ADDON_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr);
    auto get = reinterpret_cast<ApiGetExportedFuncAddrsProc>(dlsym(module, "GetExportedFuncAddrs"));
    auto set = reinterpret_cast<ApiSetImportedFuncAddrsProc>(dlsym(module, "SetImportedFuncAddrs"));
    {
        planhost::PlanHost host;
        std::string error;
        planhost::ElfCheck check;
        // The host gets no path on this way in, so the test reads the resource section from the
        // module file and hands it over.
        auto blob = planhost::ReadElfSection(TEST_ADDON_PATH, API_RESOURCE_SECTION, &check);
        ASSERT_TRUE(blob.has_value());
        ASSERT_TRUE(host.Resources().LoadBlob(*blob, &error)) << error;
        ASSERT_TRUE(host.AttachAddon(get, set, &error)) << error;
        EXPECT_NE(host.GetTranscript().Text().find("add-on: attached in-process\n"), std::string::npos);
        ASSERT_TRUE(host.RunScriptText("menu 5\nexpect message \"外形領域が不正です。\"\nexpect result -1",
                                       "t", &error))
            << error;
        EXPECT_TRUE(host.KeepInMemory());
    }
    // The host holds pointers into the module and calls the freeing function when it is destroyed.
    // The block above ends its life first, so that the code is still loaded then.
    dlclose(module);
}

}  // namespace
}  // namespace planhost_test

/*
 * Exercises the add-on's entry points in the way the host calls them: fetch the exports, hand over
 * the tables, then check the environment, register, initialise and free. The callbacks depend on
 * module-wide tables and a context, so the plain tests set or clear these themselves, while the
 * fixture hands over the fake tables before its tests start.
 */
#include "FakeHostTable.h"
#include "Hollvik/ModuleEntry.h"

#include <cstring>

namespace {

// Uses EXPECT because ASSERT does not compile in a function that returns a value.
ApiExports Exports() {
    ApiExports exports{};
    EXPECT_EQ(GetExportedFuncAddrs(&exports), API_OK);
    return exports;
}

TEST(ModuleExports, VersionAndFourCallbacks) {
    ApiExports exports = Exports();
    EXPECT_EQ(exports.version, 0x60001u);
    EXPECT_NE(exports.check_environment, nullptr);
    EXPECT_NE(exports.register_interface, nullptr);
    EXPECT_NE(exports.initialize, nullptr);
    EXPECT_NE(exports.free_data, nullptr);
    EXPECT_EQ(GetExportedFuncAddrs(nullptr), API_ERR_BADPARS);
}

TEST(ModuleExports, CallbacksRefuseBeforeTheTableArrived) {
    // Tables and context are shared by the whole process; clearing them keeps the result
    // independent of tests that ran earlier.
    HostSetTables(nullptr, nullptr);
    HostSetContext(nullptr);
    ApiExports exports = Exports();
    ApiEnvironment env{};
    std::strcpy(env.addon_name, "untouched");
    EXPECT_EQ(exports.check_environment(&env), 0);
    EXPECT_STREQ(env.addon_name, "untouched");
    EXPECT_EQ(exports.register_interface(), API_ERR_GENERAL);
    // The refusal must also leave the context unset, which the next check confirms.
    EXPECT_EQ(exports.initialize(reinterpret_cast<void*>(0x1234)), API_ERR_GENERAL);
    EXPECT_EQ(HostGetContext(), nullptr);
    EXPECT_EQ(exports.free_data(), API_ERR_GENERAL);
}

TEST(ModuleExports, TableHandoverNeedsAUsableTable) {
    EXPECT_EQ(SetImportedFuncAddrs(nullptr, nullptr), API_ERR_BADPARS);
    ApiHostFuncs host{};
    // A table that claims only four bytes is too small to hold its function pointers. The null
    // system table, in contrast, is accepted in the second handover below.
    host.size = sizeof(uint32_t);
    EXPECT_EQ(SetImportedFuncAddrs(&host, nullptr), API_ERR_BADPARS);
    EXPECT_FALSE(HostTablesReady());
    host.size = sizeof host;
    EXPECT_EQ(SetImportedFuncAddrs(&host, nullptr), API_OK);
    EXPECT_TRUE(HostTablesReady());
    HostSetTables(nullptr, nullptr);
}

class ModuleEntryTest : public FakeHostFixture {
protected:
    void SetUp() override {
        FakeHostFixture::SetUp();
        // Runs after the base set-up because both tables are zeroed until then.
        ASSERT_EQ(SetImportedFuncAddrs(&m_host, &m_system), API_OK);
        m_exports = Exports();
    }
    ApiExports m_exports{};
};

TEST_F(ModuleEntryTest, EnvironmentCheckReadsNameAndDescriptionFromOwnResources) {
    Fake().strings[{32000, 1}] = "Hollvik";
    Fake().strings[{32000, 2}] = "Default project in ArchiCAD API Development Kit.";
    ApiEnvironment env{};
    EXPECT_EQ(m_exports.check_environment(&env), 1);
    EXPECT_STREQ(env.addon_name, "Hollvik");
    EXPECT_STREQ(env.description, "Default project in ArchiCAD API Development Kit.");
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"use_own_resources", "load_string", "load_string",
                                                     "restore_resources"}));
    EXPECT_EQ(Fake().calls.back().a, 77);
    EXPECT_FALSE(Fake().own_resources);
}

TEST_F(ModuleEntryTest, EnvironmentCheckCutsLongTextsAndSurvivesMissingOnes) {
    Fake().strings[{32000, 1}] = std::string(100, 'n');
    ApiEnvironment env{};
    // Non-zero filler exposes a missing terminator: the 100 characters must be cut to the field
    // size less one, and the unset description must become an empty string.
    std::memset(&env, 'z', sizeof env);
    EXPECT_EQ(m_exports.check_environment(&env), 1);
    EXPECT_EQ(std::string(env.addon_name), std::string(sizeof env.addon_name - 1, 'n'));
    EXPECT_STREQ(env.description, "");
}

TEST_F(ModuleEntryTest, RegistrationInitialisationAndFreeing) {
    EXPECT_EQ(m_exports.register_interface(), API_OK);
    ASSERT_EQ(Fake().calls.size(), 1u);
    EXPECT_EQ(Fake().calls[0].what, "register_menu");
    EXPECT_EQ(Fake().calls[0].a, 32500);
    EXPECT_EQ(Fake().calls[0].b, 32520);

    // An arbitrary pointer value that is only compared here. It must reach the host with the
    // install call and be gone after free_data.
    void* context = reinterpret_cast<void*>(0xC0FFEE);
    EXPECT_EQ(m_exports.initialize(context), API_OK);
    EXPECT_EQ(Fake().calls.back().what, "install_menu_handler");
    EXPECT_EQ(Fake().calls.back().a, 32500);
    EXPECT_EQ(Fake().context_seen, context);
    EXPECT_EQ(FakeInstalledMenuHandler(), &MenuCommandHandler);

    EXPECT_EQ(m_exports.free_data(), API_OK);
    EXPECT_EQ(HostGetContext(), nullptr);
}

}  // namespace

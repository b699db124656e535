// The stand-in host in-process, for the add-on's unit tests.
//
//   TestHost host;                 // fresh temporary home, the repository's
//                                  // library and the built resources
//   host.Connect();                // the add-on's Host*/Sys* wrappers now
//                                  // reach this host (no protocol run)
//   ... call add-on code, e.g. Hollvik::GetInstance()->PlaceBoard(...)
//   host.Queue("point 1 2");       // answers for the add-on's next requests
//   host.Run("menu 1\ndraw polyline 0 0 3 0 3 2 close");
//   EXPECT_EQ(host.Count(API_ELEM_POLYLINE), 1);
//
// Or with the protocol: host.Attach(GetExportedFuncAddrs, SetImportedFuncAddrs).
//
// Texts given to and taken from TestHost are in the narrow charset of the
// test that includes this header: cp932 in the add-on's tests, UTF-8
// elsewhere. The add-on's own globals outlive a TestHost (they live as long
// as the test program), so every TestHost should load the same library.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Encoding.h"
#include "PlanHost.h"
#include "platform/HostServices.h"

namespace hollvik_test {

// True when this file's narrow literals are cp932 (2 bytes for a kanji).
inline constexpr bool kNarrowIsCp932 = sizeof("表") == 3;

inline std::string ToUtf8(const std::string& native) {
    return kNarrowIsCp932 ? planhost::Cp932ToUtf8Lossy(native) : native;
}
inline std::string FromUtf8(const std::string& utf8) {
    if (!kNarrowIsCp932) return utf8;
    auto text = planhost::Utf8ToCp932(utf8);
    return text ? *text : std::string();
}
// Host-side cp932 (element and parameter texts) in the test's charset.
inline std::string FromCp932(const std::string& cp932) {
    return kNarrowIsCp932 ? cp932 : planhost::Cp932ToUtf8Lossy(cp932);
}
inline std::string ToCp932(const std::string& native) {
    if (kNarrowIsCp932) return native;
    auto text = planhost::Utf8ToCp932(native);
    return text ? *text : std::string();
}

struct TestHostOptions {
    // Library file; empty = none (use library_json).
    std::string library = PLANHOST_SOURCE_DIR "/library/hollvik.library.json";
    // A whole library as JSON text in the test's charset, used instead of the file.
    std::string library_json;
    // Resource blob; empty = no resources.
    std::string resources = PLANHOST_BINARY_DIR "/hollvik_resources.bin";
    // Home folder; empty = a fresh temporary folder removed afterwards.
    std::string home;
};

class TestHost {
public:
    TestHost() : TestHost(TestHostOptions{}) {}
    explicit TestHost(const TestHostOptions& options) {
        if (options.home.empty()) {
            std::string pattern = (std::filesystem::temp_directory_path() / "hollvik-test-XXXXXX").string();
            std::vector<char> buffer(pattern.begin(), pattern.end());
            buffer.push_back('\0');
            if (mkdtemp(buffer.data()) != nullptr) m_temp_home = buffer.data();
            m_host.SetHome(m_temp_home);
        } else {
            m_host.SetHome(options.home);
        }
        std::string error;
        if (!options.library_json.empty()) {
            if (!m_host.LoadLibraryText(ToUtf8(options.library_json), "library_json", &error))
                m_setup_errors += error + "\n";
        } else if (!options.library.empty() && !m_host.LoadLibraryFile(options.library, &error)) {
            m_setup_errors += error + "\n";
        }
        if (!options.resources.empty() && !m_host.LoadResourceFile(options.resources, &error))
            m_setup_errors += error + "\n";
    }
    ~TestHost() {
        m_host.DetachAddon();
        if (m_connected) {
            HostSetTables(nullptr, nullptr);
            HostSetContext(nullptr);
        }
        if (!m_temp_home.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(m_temp_home, ignored);
        }
    }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    // What could not be loaded at set-up (missing library or resources).
    const std::string& SetupErrors() const { return m_setup_errors; }

    // The add-on's host-service wrappers reach this host directly.
    void Connect() {
        HostSetTables(&m_host.HostTable(), &m_host.SystemTable());
        HostSetContext(m_host.Context());
        m_connected = true;
    }
    // The add-on protocol: exports, tables, environment check, menu
    // registration, initialisation. False with Error() set on failure.
    bool Attach(ApiGetExportedFuncAddrsProc get_exports, ApiSetImportedFuncAddrsProc set_imports) {
        m_connected = true;
        return m_host.AttachAddon(get_exports, set_imports, &m_error);
    }

    // Script lines, run now; false on a script error (Error() tells where).
    bool Run(const std::string& script) { return m_host.RunScriptText(ToUtf8(script), "test", &m_error); }
    // Answers for the add-on's next requests (point, dialog, save-file ...).
    bool Queue(const std::string& answers) {
        return m_host.QueueScriptText(ToUtf8(answers), "test", &m_error);
    }
    const std::string& Error() const { return m_error; }

    std::string Transcript() const { return FromUtf8(m_host.GetTranscript().Text()); }
    bool TranscriptHas(const std::string& text) const {
        return m_host.GetTranscript().Text().find(ToUtf8(text)) != std::string::npos;
    }
    void ClearTranscript() { m_host.GetTranscript().Clear(); }

    planhost::PlanHost& Host() { return m_host; }
    const std::string& Home() const { return m_host.System().Home(); }
    // Writes a file under the home folder (folders made as needed).
    void WriteHomeFile(const std::string& relative, const std::string& bytes) {
        std::filesystem::path path = std::filesystem::path(Home()) / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Live elements of a type, in index order.
    std::vector<const planhost::PlanElement*> Elements(int16_t type) {
        std::vector<const planhost::PlanElement*> list;
        for (int32_t i = 1; i <= m_host.Plan().Count(type); ++i)
            if (const planhost::PlanElement* e = m_host.Plan().Live(type, i)) list.push_back(e);
        return list;
    }
    int32_t Count(int16_t type) { return int32_t(Elements(type).size()); }
    // 1-based library index of a part (name in the test's charset); 0 if none.
    int32_t PartIndex(const std::string& name) const { return m_host.Library().Find(ToCp932(name)); }
    std::vector<const planhost::PlanElement*> Objects(const std::string& part_name) {
        std::vector<const planhost::PlanElement*> list;
        int32_t index = PartIndex(part_name);
        for (const planhost::PlanElement* e : Elements(API_ELEM_OBJECT))
            if (index != 0 && e->record.object.libpart_index == index) list.push_back(e);
        return list;
    }
    // A parameter of a stored object by exact name (test's charset); null if none.
    static const planhost::ParamValue* Param(const planhost::PlanElement& object, const std::string& name) {
        return planhost::FindParam(object.memo->params, ToCp932(name));
    }
    // Message box texts shown so far, in the test's charset.
    std::vector<std::string> Messages() const {
        std::vector<std::string> list;
        for (const planhost::ShownMessage& m : m_host.System().Messages()) list.push_back(FromUtf8(m.text));
        return list;
    }
    std::vector<std::string> Reports() const { return Converted(m_host.Reports()); }
    std::vector<std::string> DebugLines() const { return Converted(m_host.DebugLines()); }
    size_t LiveHandles() const { return m_host.Handles().LiveCount(); }

private:
    static std::vector<std::string> Converted(const std::vector<std::string>& utf8) {
        std::vector<std::string> list;
        for (const std::string& line : utf8) list.push_back(FromUtf8(line));
        return list;
    }

    planhost::PlanHost m_host;
    std::string m_temp_home;
    std::string m_setup_errors;
    std::string m_error;
    bool m_connected = false;
};

}  // namespace hollvik_test

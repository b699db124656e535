// planhost [--home DIR] [--addon PATH] [--library PATH] [--plan FILE]
//          [--transcript FILE] [--svg FILE] SCRIPT
//
// Runs the Hollvik add-on in the stand-in host on a script of what the
// user does. The transcript goes to stdout (or the --transcript file); a
// script error, an unreadable plan or a missing add-on gives one line on
// stderr and a non-zero exit status.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "PlanHost.h"

namespace {

// Status 1 stands for a failure with the home, script, library, add-on, plan or an output file; 2
// for a command line that was not accepted, and for --help.
constexpr int kExitScriptError = 1;
constexpr int kExitUsage = 2;
constexpr const char* kModuleName = "Hollvik.apx";
constexpr const char* kLibraryFile = "library/hollvik.library.json";

struct Options {
    std::string home;
    std::string addon;
    std::string library;
    std::string plan;
    std::string transcript;
    std::string svg;
    std::string script;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: planhost [--home DIR] [--addon PATH] [--library PATH] [--plan FILE]\n"
                 "                [--transcript FILE] [--svg FILE] SCRIPT\n");
}

// Returns false for a bad command line and for --help alike; main then prints the usage text.
// Options and script may come in any order, a repeated option keeps its last value, and a lone "-"
// is taken as a script name.
bool ParseOptions(int argc, char** argv, Options* o) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string* target = arg == "--home"         ? &o->home
                              : arg == "--addon"      ? &o->addon
                              : arg == "--library"    ? &o->library
                              : arg == "--plan"       ? &o->plan
                              : arg == "--transcript" ? &o->transcript
                              : arg == "--svg"        ? &o->svg
                                                      : nullptr;
        if (target != nullptr) {
            // Empty values are refused, so an empty field in Options later means that the option
            // was not given.
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                std::fprintf(stderr, "planhost: %s needs a value\n", arg.c_str());
                return false;
            }
            *target = argv[++i];
        } else if (arg == "-h" || arg == "--help") {
            return false;
        } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
            std::fprintf(stderr, "planhost: unknown option %s\n", arg.c_str());
            return false;
        } else if (o->script.empty()) {
            o->script = arg;
        } else {
            std::fprintf(stderr, "planhost: one script only (%s and %s)\n", o->script.c_str(), arg.c_str());
            return false;
        }
    }
    if (o->script.empty()) {
        std::fprintf(stderr, "planhost: no script given\n");
        return false;
    }
    return true;
}

// Reads the Linux link to the running binary, so the result depends neither on the working folder
// nor on argv[0]. If the link cannot be read, "." is used.
std::string ProgramDir() {
    char path[PATH_MAX];
    // readlink adds no terminator, so one byte is kept free for it.
    ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    path[n] = '\0';
    std::string dir = path;
    size_t slash = dir.rfind('/');
    return slash == std::string::npos ? "." : dir.substr(0, slash);
}

bool IsFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The library the host loads when none is named: the home's own, then the
// repository's beside the build folder the program lives in, then the
// repository the program was built from.
std::string FindLibrary(const std::string& home, const std::string& program_dir) {
    // The first candidate that is a regular file wins, so a library in the home folder takes
    // precedence. PLANHOST_SOURCE_DIR is a macro that the build has to define.
    for (const std::string& candidate :
         {home + "/" + kLibraryFile, program_dir + "/../" + kLibraryFile, program_dir + "/" + kLibraryFile,
          std::string(PLANHOST_SOURCE_DIR) + "/" + kLibraryFile})
        if (IsFile(candidate)) return candidate;
    return std::string();
}

bool ReadFile(const std::string& path, std::string* text) {
    std::ifstream in(path, std::ios::binary);
    // The IsFile check is needed because opening a folder as an ifstream can succeed on Linux.
    if (!in || !IsFile(path)) return false;
    text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// "run.txt" gives ".", "/run.txt" gives "/" and "a/run.txt" gives "a".
std::string DirName(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Returns the exit status so that main can report and leave in one statement.
int Fail(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    return kExitScriptError;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, &options)) {
        Usage();
        return kExitUsage;
    }
    std::string program_dir = ProgramDir();
    std::FILE* transcript = stdout;
    if (!options.transcript.empty()) {
        transcript = std::fopen(options.transcript.c_str(), "w");
        if (transcript == nullptr) return Fail(options.transcript + ": cannot write the transcript");
    }
    int status = 0;
    {
        // The inner block destroys the host before the fclose below, so the host does not outlive
        // the stream it writes to. The early returns skip that fclose and leave the stream to be
        // flushed and closed at normal process exit.
        planhost::PlanHost host;
        host.GetTranscript().SetStream(transcript);
        std::string home = options.home.empty() ? "." : options.home;
        struct stat info {};
        if (::stat(home.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return Fail(home + ": no such home folder");
        host.SetHome(home);

        // The whole script is read and parsed before anything is loaded, so
        // that a malformed script changes nothing.
        std::string script;
        std::string error;
        if (!ReadFile(options.script, &script)) return Fail(options.script + ": cannot read the script");
        // Set before the script text is queued, so the runner already knows the folder when the
        // script is parsed.
        host.Runner().SetScriptDir(DirName(options.script));
        if (!host.QueueScriptText(script, options.script, &error)) return Fail(error);

        std::string library =
            options.library.empty() ? FindLibrary(host.System().Home(), program_dir) : options.library;
        // Finding no library is only noted in the transcript and the run goes on; one that was
        // named or found but does not load ends the program.
        if (library.empty()) {
            host.GetTranscript().Line("library: none found");
        } else if (!host.LoadLibraryFile(library, &error)) {
            return Fail(error);
        } else {
            host.GetTranscript().Line("library: " + std::to_string(host.Library().Count()) + " parts");
        }

        std::string addon = options.addon.empty() ? program_dir + "/" + kModuleName : options.addon;
        if (!host.LoadAddonFile(addon, &error)) return Fail(error);
        if (!options.plan.empty() && !host.LoadPlan(options.plan, &error)) return Fail(error);
        // The script runs once the library, add-on and plan are in place. The SVG is written only
        // if it ran without error, so the drawing shows the plan as the script left it.
        if (!host.Runner().RunPending(&error)) {
            status = Fail(error);
        } else if (!options.svg.empty() && !host.WriteSvg(options.svg, &error)) {
            status = Fail(error);
        }
    }
    if (transcript != stdout) std::fclose(transcript);
    return status;
}

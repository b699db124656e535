// planhost [OPTION...] SCRIPT
//
// Runs the Hollvik add-on in the stand-in host on a script of what the
// user does. The transcript goes to stdout (or the --transcript file); a
// script error, an unreadable plan or a missing add-on gives one line on
// stderr and a non-zero exit status.
#include <sys/stat.h>
#include <getopt.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <new>
#include <string>

#include "PlanHost.h"

namespace {

constexpr int kExitDone = 0;
constexpr int kExitScriptError = 1;
constexpr int kExitUsage = 2;
constexpr int kExitOutOfMemory = 3;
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

// One line per option, as --help prints them; the order is the usage's.
struct OptionHelp {
    const char* name;
    const char* value;  // nullptr: the option takes none
    const char* text;
};

constexpr OptionHelp kOptionHelp[] = {
    {"home", "DIR", "the folder the host presents as its own (default: the current folder)"},
    {"addon", "PATH", "the add-on module (default: Hollvik.apx beside planhost)"},
    {"library", "PATH", "the loaded library (default: the home's, else the repository's)"},
    {"plan", "FILE", "a plan file opened before the script runs"},
    {"transcript", "FILE", "write the transcript there instead of stdout"},
    {"svg", "FILE", "write the plan view there after the script ran"},
    {"help", nullptr, "print this help and exit"},
    {"version", nullptr, "print the version and exit"},
};

void Usage(std::FILE* out) {
    std::fprintf(out, "usage: planhost [OPTION...] SCRIPT\n");
    if (out != stdout) {
        std::fprintf(out, "       planhost --help\n");
        return;
    }
    std::fprintf(out, "\nRuns the Hollvik add-on on SCRIPT, the user's actions one a line.\n\n");
    for (const OptionHelp& option : kOptionHelp) {
        std::string left = std::string("--") + option.name + (option.value ? std::string("=") + option.value : "");
        std::fprintf(out, "  %-22s %s\n", left.c_str(), option.text);
    }
    std::fprintf(out, "\nAn option's value may also follow as the next argument (--home DIR).\n"
                      "Exit status: 0 when the script ran, 1 on a script error, a bad plan\n"
                      "or a missing add-on, 2 on wrong usage, 3 when memory ran out.\n");
}

// Parsing ends with one of these: run, or exit at once with the status.
enum class Parsed { Run, Help, Version, Wrong };

Parsed ParseOptions(int argc, char** argv, Options* o) {
    const struct option long_options[] = {
        {"home", required_argument, nullptr, 'H'},   {"addon", required_argument, nullptr, 'a'},
        {"library", required_argument, nullptr, 'l'}, {"plan", required_argument, nullptr, 'p'},
        {"transcript", required_argument, nullptr, 't'}, {"svg", required_argument, nullptr, 's'},
        {"help", no_argument, nullptr, 'h'},          {"version", no_argument, nullptr, 'V'},
        {nullptr, 0, nullptr, 0},
    };
    opterr = 0;  // the messages below are planhost's own
    optind = 1;
    for (;;) {
        int index = -1;
        int c = getopt_long(argc, argv, ":h", long_options, &index);
        if (c == -1) break;
        // getopt_long has stepped past the option (and its value).
        const char* given = argv[optind - 1];
        std::string* target = c == 'H'   ? &o->home
                              : c == 'a' ? &o->addon
                              : c == 'l' ? &o->library
                              : c == 'p' ? &o->plan
                              : c == 't' ? &o->transcript
                              : c == 's' ? &o->svg
                                         : nullptr;
        if (target != nullptr) {
            if (optarg == nullptr || *optarg == '\0') {
                std::fprintf(stderr, "planhost: --%s needs a value\n", long_options[index].name);
                return Parsed::Wrong;
            }
            *target = optarg;
        } else if (c == 'h') {
            return Parsed::Help;
        } else if (c == 'V') {
            return Parsed::Version;
        } else if (c == ':') {
            std::fprintf(stderr, "planhost: %s needs a value\n", given);
            return Parsed::Wrong;
        } else {
            std::string option = given;
            option = option.substr(0, option.find('='));
            bool known = false;
            for (const OptionHelp& help : kOptionHelp) known = known || option == std::string("--") + help.name;
            std::fprintf(stderr, known ? "planhost: %s takes no value\n" : "planhost: unknown option %s\n",
                         option.c_str());
            return Parsed::Wrong;
        }
    }
    for (int i = optind; i < argc; ++i) {
        if (o->script.empty()) {
            o->script = argv[i];
        } else {
            std::fprintf(stderr, "planhost: one script only (%s and %s)\n", o->script.c_str(), argv[i]);
            return Parsed::Wrong;
        }
    }
    if (o->script.empty()) {
        std::fprintf(stderr, "planhost: no script given\n");
        return Parsed::Wrong;
    }
    return Parsed::Run;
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

// The transcript is the run's record: a run whose transcript could not be
// written to the end has failed.
int CloseTranscript(std::FILE* transcript, const Options& options, int status) {
    const bool written = std::fflush(transcript) == 0 && !std::ferror(transcript);
    const bool closed = transcript == stdout || std::fclose(transcript) == 0;
    if (written && closed) return status;
    std::string name = options.transcript.empty() ? "stdout" : options.transcript;
    std::fprintf(stderr, "%s: cannot write the transcript\n", name.c_str());
    return status == kExitDone ? kExitScriptError : status;
}

int RunScript(const Options& options) {
    std::string program_dir = ProgramDir();
    std::FILE* transcript = stdout;
    if (!options.transcript.empty()) {
        transcript = std::fopen(options.transcript.c_str(), "w");
        if (transcript == nullptr) return Fail(options.transcript + ": cannot write the transcript");
    }
    int status = 0;
    {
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
        host.Runner().SetScriptDir(DirName(options.script));
        if (!host.QueueScriptText(script, options.script, &error)) return Fail(error);

        std::string library =
            options.library.empty() ? FindLibrary(host.System().Home(), program_dir) : options.library;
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
        if (!host.Runner().RunPending(&error)) {
            status = Fail(error);
        } else if (!options.svg.empty() && !host.WriteSvg(options.svg, &error)) {
            status = Fail(error);
        }
    }
    return CloseTranscript(transcript, options, status);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    switch (ParseOptions(argc, argv, &options)) {
        case Parsed::Help:
            Usage(stdout);
            return kExitDone;
        case Parsed::Version:
            std::printf("planhost %s (plan files: hollvik-plan version 1)\n", PLANHOST_VERSION);
            return kExitDone;
        case Parsed::Wrong:
            Usage(stderr);
            return kExitUsage;
        case Parsed::Run:
            break;
    }
    try {
        return RunScript(options);
    } catch (const std::bad_alloc&) {
        std::fputs("planhost: out of memory\n", stderr);
        return kExitOutOfMemory;
    }
}

// GetMdb DATABASE EXCHANGE-FILE
//
// The plan-information program of the host product's CSV export. Reads the
// current plan from the customer-plan database DATABASE and writes it to
// EXCHANGE-FILE (PlanInfoFile.h); no current plan, or no readable database,
// gives an empty file. Both paths come from the add-on in Windows form
// (cp932, '\' separated) and are turned into paths of this system by the
// host's rule (a drive letter lives under $PLANHOST_HOME, DrivePaths.h).
//
// Exit status: 0 when the exchange file was written, 1 when it could not be,
// 2 for a bad argument (one line on stderr; no file is written).
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "CustomerPlanDatabase.h"
#include "DrivePaths.h"
#include "Encoding.h"
#include "PlanInfoFile.h"

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitNotWritten = 1;
constexpr int kExitBadArgument = 2;

int BadArgument(const std::string& reason) {
    std::fprintf(stderr, "GetMdb: %s (usage: GetMdb DATABASE EXCHANGE-FILE)\n", reason.c_str());
    return kExitBadArgument;
}

std::optional<std::string> ArgumentPath(const char* argument, const char* what, std::string* reason) {
    std::string text = argument;
    if (text.empty()) {
        *reason = std::string("the ") + what + " path is empty";
        return std::nullopt;
    }
    const char* home = std::getenv(planhost::kHomeVariable);
    auto native = planhost::WindowsToHomePath(text, home != nullptr ? home : "");
    if (!native) {
        *reason = std::string("the ") + what + " path " +
                  (planhost::HasDriveLetter(text) && home == nullptr
                       ? "has a drive letter and " + std::string(planhost::kHomeVariable) + " is not set"
                       : "is not cp932 text") +
                  ": " + planhost::EscapeForTranscript(planhost::Cp932ToUtf8Lossy(text));
        return std::nullopt;
    }
    return native;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return BadArgument("two arguments wanted, " + std::to_string(argc - 1) + " given");
    std::string reason;
    auto database = ArgumentPath(argv[1], "database", &reason);
    if (!database) return BadArgument(reason);
    auto exchange = ArgumentPath(argv[2], "exchange-file", &reason);
    if (!exchange) return BadArgument(reason);

    getmdb::CurrentPlan plan = getmdb::ReadCurrentPlan(*database);
    if (plan.outcome == getmdb::CurrentPlan::Outcome::NoDatabase)
        std::fprintf(stderr, "GetMdb: %s\n", plan.reason.c_str());
    std::string content =
        plan.outcome == getmdb::CurrentPlan::Outcome::Found ? getmdb::PlanInfoLine(plan.fields) : std::string();

    std::string error;
    if (!getmdb::WriteFileAtomically(*exchange, content, &error)) {
        std::fprintf(stderr, "GetMdb: %s\n", error.c_str());
        return kExitNotWritten;
    }
    return kExitWritten;
}

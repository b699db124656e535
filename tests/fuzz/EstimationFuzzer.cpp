// The whole estimation through the in-process host: the input decides the
// deck outlines (with arcs), building-body and fascia lines, openings and the
// deck settings, which are drawn and estimated as a user would (menu 4),
// recalculated (menu 5), saved and reopened. Whatever the input, nothing may
// crash and the plan the add-on leaves must save and load back.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "FuzzHome.h"
#include "FuzzInput.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/ModuleState.h"
#include "PlanFile.h"
#include "support/TestHost.h"

extern "C" ApiErr GetExportedFuncAddrs(ApiExports* exports);
extern "C" ApiErr SetImportedFuncAddrs(const ApiHostFuncs* host, const ApiSystemFuncs* system);

namespace {

using hollvik_fuzz::FuzzInput;

struct Point {
    double x, y;
};

// The shortest text that reads back as the same double.
std::string Number(double value) {
    char text[40];
    for (int digits = 15; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    return text;
}

// Now and then a corner far out: a larger deck, or one beyond the 100 m a
// deck may measure (the likeliest mistake: drawn in millimetres), or any
// number at all, huge, tiny and non-finite ones included. All but the first
// are mostly refused before any layout, so they cost little: a number that
// would make a deck of tens of metres is taken as millimetres. (A deck near
// the limit takes seconds under the sanitizers; the tests draw those. 111
// stays beyond 100 m of any other corner, the larger decks' 10 m included.)
double FarCoordinate(FuzzInput& in) {
    static const double kFar[] = {111.0, -111.0, 5400.0, 3600.0, 1e308, -1e308,
                                  std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    switch (in.Below(3)) {
        case 0:
            return in.Between(0, 200) * 0.05;
        case 1:
            return kFar[in.Below(unsigned(std::size(kFar)))];
        default: {
            const double any = in.Double();
            return std::fabs(any) > 10.0 && std::fabs(any) < 200.0 ? any * 1000.0 : any;
        }
    }
}

// Mostly corners on a 5 cm grid of a deck some metres wide: a small deck
// reaches every layout path (board joints, several joist rows, arcs and
// openings) at a fraction of a large one's cost. Some lie a millimetre or
// two off the grid, where the tolerances decide.
double Coordinate(FuzzInput& in) {
    if (in.Chance(48)) return FarCoordinate(in);
    const double on_grid = in.Between(-4, 100) * 0.05;
    return in.Chance(8) ? on_grid + in.Between(-3, 3) * 0.0005 : on_grid;
}

std::string ArcAngle(FuzzInput& in) {
    static const char* const kAngles[] = {
        "1.5707963267948966", "-1.5707963267948966", "3.141592653589793", "0.78539816339744828", "-0.5", "2"};
    if (in.Chance(8)) {
        const double angle = in.Double();
        if (angle != 0.0) return Number(angle);  // the script refuses a zero arc
    }
    return kAngles[in.Below(6)];
}

struct Outline {
    std::vector<Point> corners;
    std::string text;
};

Outline MakeOutline(FuzzInput& in) {
    Outline outline;
    const int corners = in.Between(3, 8);
    outline.text = "draw polyline";
    for (int i = 0; i < corners; ++i) {
        Point p{Coordinate(in), Coordinate(in)};
        if (i > 0 && in.Chance(5)) outline.text += " arc " + ArcAngle(in);
        outline.text += " " + Number(p.x) + " " + Number(p.y);
        outline.corners.push_back(p);
    }
    if (in.Chance(6)) outline.text += " arc " + ArcAngle(in);
    if (!in.Chance(10)) outline.text += " close";
    return outline;
}

// A line along some of the outline's corners, or anywhere.
std::string MakeLine(FuzzInput& in, const std::vector<Point>& corners) {
    std::string text = "draw polyline";
    const int points = in.Between(2, 4);
    const unsigned start = in.Below(unsigned(corners.size()));
    for (int i = 0; i < points; ++i) {
        if (in.Chance(5) || corners.empty()) {
            text += " " + Number(Coordinate(in)) + " " + Number(Coordinate(in));
        } else {
            const Point& p = corners[(start + unsigned(i)) % corners.size()];
            text += " " + Number(p.x) + " " + Number(p.y);
        }
        if (i + 1 < points && in.Chance(8)) text += " arc " + ArcAngle(in);
    }
    return text + "\n";
}

std::string MakeOpening(FuzzInput& in) {
    const double x = Coordinate(in), y = Coordinate(in);
    const double w = in.Between(0, 40) * 0.05, h = in.Between(0, 40) * 0.05;
    std::string text = "draw hatch pens 8 8 14 " + Number(x) + " " + Number(y) + " " + Number(x + w) + " " +
                       Number(y) + " " + Number(x + w) + " " + Number(y + h);
    if (!in.Chance(6)) text += " " + Number(x) + " " + Number(y + h);
    return text + "\n";
}

// The deck settings dialog, each item now and then, kept to what the dialog
// lets a user change so that most runs reach the layout.
std::string MakeSettings(FuzzInput& in) {
    std::string text = "dialog 32600\n";
    const int line = in.Chance(3) ? 2 : 1;
    if (line == 2) text += "set 4 2\n";
    auto maybe = [&](const std::string& action) {
        if (in.Chance(2)) text += action + "\n";
    };
    maybe("set 6 " + std::to_string(in.Between(116, 1300)));
    maybe("set 9 " + std::to_string(in.Between(0, 650)));
    maybe("set 12 " + std::to_string(in.Between(1, 3)));
    maybe("click " + std::to_string(in.Between(14, 15)));
    maybe("click " + std::to_string(in.Between(18, 19)));
    maybe("click " + std::to_string(in.Between(21, 22)));
    if (line == 2) maybe("set 24 " + std::to_string(in.Between(0, 60)));
    if (line == 1) maybe("click " + std::to_string(in.Between(27, 28)));
    maybe("set 31 " + std::to_string(in.Between(1, line == 2 ? 3 : 2)));
    // A fixed pitch under 100 mm is refused by the dialog's OK.
    if (in.Chance(3)) {
        const int pitch = in.Chance(8) ? in.Between(0, 99) : in.Between(100, 2000);
        text += "click 39\nset 41 " + std::to_string(pitch) + "\n";
    }
    maybe("click " + std::to_string(in.Between(44, 46)));
    return text + (in.Chance(20) ? "cancel\n" : "ok\n");
}

// The sketches and the estimation, up to its dialog's answers.
std::string MakeEstimation(FuzzInput& in, const std::string& empty_plan) {
    std::string script = "load plan " + empty_plan + "\nmenu 1\n";
    std::vector<Point> corners;
    const int outlines = in.Chance(6) ? 2 : 1;
    for (int i = 0; i < outlines; ++i) {
        Outline outline = MakeOutline(in);
        script += outline.text + "\n";
        corners.insert(corners.end(), outline.corners.begin(), outline.corners.end());
    }
    script += "menu 2\n";
    if (!in.Chance(3)) script += MakeLine(in, corners);
    script += "menu 3\n";
    for (int lines = int(in.Below(3)); lines > 0; --lines) script += MakeLine(in, corners);
    for (int openings = in.Chance(3) ? 1 : 0; openings > 0; --openings) script += MakeOpening(in);
    return script + "menu 4\n" + MakeSettings(in);
}

// What the user does with the estimate: take it back, delete one of its
// objects, recalculate, save and reopen the plan.
std::string MakeChanges(FuzzInput& in, int32_t objects, bool estimated, const std::string& saved) {
    std::string script;
    if (in.Chance(4)) {
        script += "undo\nmenu 1\n";
        estimated = false;  // the table may be gone: item 5 greyed
    }
    if (objects > 0 && in.Chance(3))
        script += "delete object " + std::to_string(in.Between(1, objects)) + "\n";
    if (estimated) script += "menu 5\n";
    // Reopening the saved plan: the runs made before it count no more.
    if (in.Chance(4)) {
        script += "save plan " + saved + "\nload plan " + saved + "\n";
        if (estimated) script += "menu 5\n";
    }
    return script;
}

hollvik_test::TestHost& Host() {
    static std::unique_ptr<hollvik_test::TestHost> host;
    if (!host) {
        hollvik_test::TestHostOptions options;
        options.home = hollvik_fuzz::FuzzHome();
        host = std::make_unique<hollvik_test::TestHost>(options);
        if (!host->SetupErrors().empty() || !host->Attach(GetExportedFuncAddrs, SetImportedFuncAddrs)) {
            std::fprintf(stderr, "cannot set up the host: %s%s\n", host->SetupErrors().c_str(),
                         host->Error().c_str());
            std::abort();
        }
    }
    return *host;
}

// The module's memory of runs goes back to a fresh load for every input.
void ForgetRuns() {
    static const DeckSet fresh_deckset = g_deckset;
    static ModuleStateCopy fresh = CopyModuleState();
    g_deckset = fresh_deckset;
    RestoreModuleState(ModuleStateCopy(fresh));
}

// Whatever the add-on wrote, the user can keep: the plan saves, and (when
// `read_back`) loads. Reading a plan costs more than the rest of a small run;
// the plan-file harness reads plans of every shape, so here a third of the
// inputs read theirs back. (That a loaded plan saves to the same bytes is the
// plan-file harness's.)
void SavedPlanLoadsBack(hollvik_test::TestHost& host, bool read_back) {
    planhost::PlanHost& plan_host = host.Host();
    std::string text, error;
    planhost::ElementDatabase loaded;
    if (!planhost::WritePlanJson(plan_host.Plan(), plan_host.Library(), &text, &error) ||
        (read_back && !planhost::ReadPlanJson(text, plan_host.Library(), plan_host.Elements(), &loaded, &error))) {
        std::fprintf(stderr, "the plan cannot be kept: %s\n", error.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hollvik_test::TestHost& host = Host();
    static const std::string empty_plan = hollvik_fuzz::FuzzHome() + "/empty.plan.json";
    static const std::string saved = hollvik_fuzz::FuzzHome() + "/saved.plan.json";
    static const bool written = [] {
        std::string error;
        return hollvik_test::TestHost(hollvik_test::TestHostOptions{}).Host().SavePlan(empty_plan, &error);
    }();
    if (!written) std::abort();

    FuzzInput in(data, size);
    ForgetRuns();
    host.ClearTranscript();
    host.Host().ForgetShown();
    std::string script = MakeEstimation(in, empty_plan);
    bool ran = host.Run(script);
    if (ran) {
        const planhost::MenuItem* recalculation = host.Host().Menu().Item(5);
        const bool estimated = recalculation != nullptr && recalculation->enabled;
        const std::string changes = MakeChanges(in, host.Count(API_ELEM_OBJECT), estimated, saved);
        script += changes;
        ran = host.Run(changes);
    }
    // HOLLVIK_FUZZ_SHOW=1 shows what an input does (to read a finding).
    if (std::getenv("HOLLVIK_FUZZ_SHOW") != nullptr)
        std::printf("%s\n--- %s\n%s\n", script.c_str(), ran ? "ran" : host.Error().c_str(),
                    hollvik_test::ToUtf8(host.Transcript()).c_str());
    SavedPlanLoadsBack(host, in.Chance(3));
    return 0;
}

#include "Report.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "HostServices.h"

namespace {

// The longest diagnostic line handed to the host; longer texts are cut.
constexpr size_t kReportSize = 512;
// Lines of one error at one place within a command; a failing step that
// repeats for every member would otherwise write millions.
constexpr int kReportsPerKind = 5;

struct ReportKind {
    ApiErr error;
    std::string place;
    int written;
};

std::vector<ReportKind> g_report_kinds;

// How many lines of this kind the command wrote before, counting this one.
int CountReport(ApiErr error, const char* place) {
    for (ReportKind& kind : g_report_kinds) {
        if (kind.error == error && kind.place == place) return ++kind.written;
    }
    g_report_kinds.push_back(ReportKind{error, place, 1});
    return 1;
}

// One row of the table ApiErrorName searches; name points to a string literal, so it can be handed
// out without a copy and is not to be freed.
struct ErrorName {
    ApiErr code;
    const char* name;
};

// Our names for the host's error codes (HostApi.h).
constexpr ErrorName kErrorNames[] = {
    {API_ERR_GENERAL, "APIERR_GENERAL"},
    {API_ERR_MEMFULL, "APIERR_MEMFULL"},
    {API_ERR_CANCEL, "APIERR_CANCEL"},
    {API_ERR_BADID, "APIERR_BADID"},
    {API_ERR_BADINDEX, "APIERR_BADINDEX"},
    {API_ERR_DELETED, "APIERR_DELETED"},
    {API_ERR_BADPARS, "APIERR_BADPARS"},
    {API_ERR_BADELEMENT, "APIERR_BADELEMENT"},
    {API_ERR_NOLIBPART, "APIERR_NOLIBPART"},
    {API_ERR_BADLIBPARTINDEX, "APIERR_BADLIBPARTINDEX"},
    {API_ERR_NOMEMO, "APIERR_NOMEMO"},
    {API_ERR_NORESOURCE, "APIERR_NORESOURCE"},
    {API_ERR_RESOURCEMODULE, "APIERR_RESOURCEMODULE"},
    {API_ERR_UNDOREFUSED, "APIERR_UNDOREFUSED"},
    {API_ERR_NOSESSION, "APIERR_NOSESSION"},
    {API_ERR_REFUSED, "APIERR_REFUSED"},
    {API_ERR_BADREQUEST, "APIERR_BADREQUEST"},
    {API_ERR_DIALOG, "APIERR_DIALOG"},
    {API_ERR_MISSINGFUNC, "APIERR_MISSINGFUNC"},
};

}  // namespace

const char* ApiErrorName(ApiErr error) {
    for (const ErrorName& entry : kErrorNames) {
        if (entry.code == error) return entry.name;
    }
    return nullptr;
}

void ReportAlert(const char* format, ...) {
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    HostWriteReport(text, true);
}

void ResetReportCounts() { g_report_kinds.clear(); }

void ReportApiError(ApiErr error, const char* place, const char* format, ...) {
    const char* name = ApiErrorName(error);
    if (name == nullptr) return;
    if (place == nullptr) place = "";
    const int written = CountReport(error, place);
    if (written > kReportsPerKind + 1) return;
    if (written == kReportsPerKind + 1) {
        char line[kReportSize];
        std::snprintf(line, sizeof line, "%s:(%s) (further reports of this kind are left out)\n", name,
                      place);
        HostWriteReport(line, false);
        return;
    }
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    char line[kReportSize];
    // A line longer than the report takes is cut.
    if (std::snprintf(line, sizeof line, "%s:(%s) %s", name, place, text) < 0) return;
    HostWriteReport(line, false);
}

void DebugPrintf(const char* format, ...) {
    char text[kReportSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    HostDebugPrint(text);
}

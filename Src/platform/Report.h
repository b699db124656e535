// Diagnostics to the host's report window and debug channel.
#pragma once

#include "HostApi.h"

// printf-style text (512 bytes at most, longer texts are cut) to the report
// window with an alert.
void ReportAlert(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "%s:(%s) %s" with the error's name, the place and the printf-style text,
// without alert; nothing for a code that has no name (0 included). Within a
// command only the first few lines of one error at one place are written,
// then one line that says the rest is left out.
void ReportApiError(ApiErr error, const char* place, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A new command: every kind of report may be written again.
void ResetReportCounts();

// The name of a host error code, or null when it has none.
const char* ApiErrorName(ApiErr error);

// printf-style text to the host's debug channel.
void DebugPrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// How the host shows the add-on's texts and results in the transcript.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "HostApi.h"
#include "PartLibrary.h"
#include "PlanRecords.h"

namespace planhost {

// "0", "-1", or for a host error "-2130313213 (0x81060003 API_ERR_CANCEL)".
std::string ResultText(int32_t result);
// A cp932 text as a quoted, escaped UTF-8 text.
std::string ShowText(const std::string& cp932);
std::string ShowBounded(const char* cp932, size_t size);
// A report or debug text: one line end at its end is the writer's line end,
// not part of what is shown.
std::string ShowLine(const char* cp932);
// One element as `dump elements` lists it: kind, index and what a user
// would check of it (attributes, points, arcs, part, parameters, text).
std::string ElementLine(const PartLibrary& library, const PlanElement& element);

// The parameters of an object that differ from its part's defaults, one
// "NAME = VALUE" a line: texts quoted, an array as its cells up to the last
// one that is not empty or 0.
std::vector<std::string> ChangedParamLines(const PartLibrary& library, const PlanElement& object);

}  // namespace planhost

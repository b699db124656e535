// Plan files: the plan's elements as JSON ("format": "hollvik-plan",
// "version": 1), one list per element kind in index order. Texts are UTF-8
// in the file; an object names its library part and lists only the
// parameters that differ from the part's defaults. Writing is stable (key
// order, number form, layout), so loading a file and saving it again gives
// the same bytes.
#pragma once

#include <ostream>
#include <string>

#include "ElementApi.h"
#include "ElementDatabase.h"
#include "PartLibrary.h"

namespace planhost {

bool WritePlanJson(const ElementDatabase& plan, const PartLibrary& library, std::string* text,
                   std::string* error);
// The same, written to the stream as it goes, in pieces of some 64 KB; after
// a failure the stream may hold the start of the plan.
bool WritePlanJson(const ElementDatabase& plan, const PartLibrary& library, std::ostream& out,
                   std::string* error);

// Reads a whole plan into `out` (an empty database); every element is
// checked as create_element checks it. False with one line in *error.
bool ReadPlanJson(const std::string& text, const PartLibrary& library, const ElementApi& checker,
                  ElementDatabase* out, std::string* error);

}  // namespace planhost

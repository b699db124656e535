// The plan view as SVG: sketches styled by kind, 2D lines by pen and line
// type, dimension chains with their values in millimetres, texts, and every
// library-part object by its part's symbol rule. Y points up as in the plan.
#pragma once

#include <string>

#include "ElementDatabase.h"
#include "PartLibrary.h"

namespace planhost {

std::string WritePlanSvg(const ElementDatabase& plan, const PartLibrary& library);

// Text for XML character data and attribute values.
std::string XmlEscape(const std::string& text);

}  // namespace planhost

// The host's text measures. Text sizes are character heights in
// millimetres on a drawing at the plan's scale of 1:100, so a 2.5 mm text
// stands 0.25 m high in the plan.
#pragma once

#include <string>

namespace planhost {

constexpr double kDrawingScale = 100.0;
// Width of a single-byte character as a share of the character height;
// a double-byte character is twice as wide.
constexpr double kHalfWidthShare = 0.5;

// Character height in plan metres.
double TextHeightInPlan(double size_mm);
// Width units of a cp932 line: 1 per single-byte, 2 per double-byte character.
int TextWidthUnits(const std::string& cp932_line);
// The length in plan metres of a cp932 line: units x 0.5 x height.
double TextLineLength(const std::string& cp932_line, double size_mm);

}  // namespace planhost

// Values the add-on writes into the plan and reads back from it: the drawing
// tags its elements with them and the take-off, the menu state and the
// recalculation find those elements again by them. Both sides of that seam
// take them from here.
#pragma once

#include <cstdint>

// Plan lengths are metres; settings and the product master give millimetres.
constexpr double kMillimetre = 1000.0;

// Joint lines are plain 2D lines told apart by (pen, line type).
constexpr short kBoardJointPen = 100;
constexpr short kPanelJointPen = 101;
constexpr short kJointLineType = 1;

// Head bytes of created elements.
constexpr unsigned char kMemberHeadByte = 10;      // deck members, pillars, notation, hatch, table
constexpr unsigned char kAnnotationHeadByte = 11;  // joint lines, chains, fence and gate parts
constexpr unsigned char kStepHeadByte = 7;
constexpr unsigned char kSlabHeadByte = 1;

// An opening sketch is a hatch with these three attribute shorts; the pen
// values of polyline sketches are in SketchKind.h.
constexpr int16_t kOpeningHatchAttr[3] = {8, 8, 14};

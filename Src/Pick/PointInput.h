// Point, line and rectangle picks through the host's input, with rubber
// bands that follow the cursor. Coordinates are plan coordinates in metres.
#pragma once

#include "HostApi.h"
#include "geometry/Coord.h"

// One point; a failed or cancelled pick is alerted in the report window.
bool GetPoint(const char* prompt, Coord* out_point);

// One point with a rectangle of `size` hanging at the cursor by `offset`.
// Errors, a cancel included, are reported.
bool PickAPointByRect(const char* prompt, const Coord& offset, const Coord& size, Coord* out_point);

// A point, then a direction; the rectangle starts at the first point and
// turns with the line (size.y < 0 puts it on the line's right). Nothing is
// reported: the caller decides. Either out point may be null.
bool PickALineByRect(const char* prompt, const Coord& offset, const Coord& size, Coord* out_first,
                     Coord* out_second);

// Rubber bands for the picks above; the result is the last rubber line's.
int RectRubberBandCallback(const ApiCoord3* cursor);
int LineRectRubberBandCallback(const ApiCoord3* cursor);

// Copies a prompt into a host record, cut to the record on a character
// boundary (a cp932 double-byte character is never split).
void CopyPrompt(char (&target)[API_PROMPT_SIZE], const char* prompt);

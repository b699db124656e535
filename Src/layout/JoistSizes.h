// Sizes and clearances the joist layout takes from the current deck settings,
// in metres. Shared by the row layout and the edge joists.
#pragma once

struct JoistSizes {
    bool rows_along_x;     // board direction 0: rows run along x
    bool line1;            // product line 1 (every other value acts as line 2)
    double width;          // plan width of a joist
    double arc_clearance;  // chord joists in from an arc's run points
    double end_clearance;  // fascia board and gap at a row end
    double end_gap;        // the fascia board's gap alone at a row end
    double offset;         // slant-line joists in from their edge
    double offset2;        // outline joists in from their edge
    double offset3;        // opening joists in from their edge
    double max_pitch_mm;   // largest joist spacing, millimetres
};

// Reads g_deckset; its line, panel and joist rows must be set. Each step of
// the joist layout converts once at its entry and hands the sizes down.
JoistSizes GetJoistSizes();

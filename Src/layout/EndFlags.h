// The end-flag word of a planned member (floor board, panel board, joist
// piece): what each end of its base line touches. A placed object carries
// both words in its "flags" parameter, start + (end << 16).
#pragma once

enum EndFlag {
    // The base line, extended 0.2 m at both ends, crosses a building-body
    // line in the half nearer this end.
    EndFlagBuilding = 0x01,
    // The end lies on a fascia line.
    EndFlagFascia = 0x02,
    // The end lies on an edge of the opening.
    EndFlagOpening = 0x04,
    // The end lies on a slanted edge of the offset outline.
    EndFlagSlant = 0x08,
    // Panel board: a free convex corner at a horizontal fascia line.
    EndFlagFreeCorner = 0x10,
    // Joist piece: its row lies under a floor-board joint (same bit).
    EndFlagUnderJoint = 0x10,
    // The extended base line crosses an outline edge in the half nearer
    // this end.
    EndFlagOutline = 0x20,
    // Joist piece: neither joist object nor pillars are placed for it.
    EndFlagNotPlaced = 0x40,
    // Floor board: longer than its product line's longest board (same bit).
    EndFlagOverLength = 0x40
};

// The packed "flags" value holds the start word in its low half and the end
// word in its high half.
inline constexpr int kEndWordFactor = 65536;

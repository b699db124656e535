// Cutting required pieces from stock lengths: every piece comes from the
// shortest leftover that takes it, else from newly opened lengths, and the
// leftovers are kept for the pieces that follow.
#pragma once

#include <cstdint>

#include "takeoff/OffcutList.h"

class Stock {
public:
    static constexpr int kSlots = 10;

    Stock() = default;

    // All lengths and counts 0, no offcuts, nothing reused. The user then
    // writes its stock lengths into the first slots, shortest first.
    void Reset();
    // Books one piece of the given length in metres.
    void Cut(double piece);
    // Stock lengths opened in a slot; 0 for a slot outside 0 to 9.
    int32_t GetCount(int slot) const;
    // Pieces taken from offcuts.
    int32_t GetReused() const { return reused; }

    // Stock lengths in metres, ascending; the list ends at the first slot
    // that is not above 0.
    double length[kSlots] = {};
    int32_t count[kSlots] = {};
    // What is left of the opened lengths; values of 0 or below stay. Held
    // ordered, so that the shortest offcut that takes a piece is found
    // without a walk over all of them (a large deck opens thousands).
    OffcutList offcuts;
    int32_t reused = 0;

private:
    bool CutFromOffcut(double piece);
    int LongestSlot() const;
};

// The board cutter of product line 2, shared by the floor-board and the
// fascia-board take-off of one run and reset for every run; defined with the
// module's other globals (Hollvik/ModuleState.cpp).
extern Stock g_board_stock;

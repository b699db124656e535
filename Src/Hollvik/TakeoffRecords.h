// Records of the take-off: the product master rows, the accumulated bookings
// and the pillars read back from the plan.
#pragma once

#include "geometry/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <map>

// One row of the product master file.
struct MasterRecord {
    char code[16] = {};    // product code, at most 15 bytes
    char name[128] = {};   // product name, at most 127 bytes
    int32_t price = 0;     // unit price
    int32_t line = 0;      // product line key (1, 2; 3 = metal parts)
    int32_t color = 0;     // colour key (0 = no colour)
    int32_t item = 0;      // item code
    int32_t size = 0;      // size key: a length in mm or a variant number
};

// What one estimate booked on one master row.
struct TakeoffRow {
    char name[128] = {};
    int32_t unit_price = 0;
    int32_t qty = 0;
    int32_t amount = 0;
};

// Bookings keyed by the master row's position in m_master, so that iterating
// visits them in master-file order.
using TakeoffMap = std::map<size_t, TakeoffRow>;

// A pillar object read back from the plan.
struct PillarRecord {
    Coord position;
    double height = 0.0;   // its ZZYZX, metres
    int flags = 0;
};

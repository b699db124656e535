// Where a gate and its posts stand, from the line the user drew and a third
// point on the hinge side and in the opening direction. The leaf is always
// 0.785 m long from the line's start; the line's own end only gives the
// direction.
#pragma once

#include "Hollvik/AccessorySettings.h"
#include "geometry/Coord.h"

struct GateLayout {
    Coord hinge_post;
    Coord gate;
    HingeSide hinge_side;
    Coord door_stop;  // placed only when the settings ask for it
    double angle;     // of the gate and both posts
};

// begin and end must lie apart.
GateLayout LayOutGate(const Coord& begin, const Coord& end, const Coord& third);

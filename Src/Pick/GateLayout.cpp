#include "Pick/GateLayout.h"

#include <cmath>

namespace {

constexpr double kLeafLength = 0.785;
// The third point beyond the leaf's middle puts the hinge at the leaf's end.
constexpr double kFarSide = 0.3925;
// The gate turned round to hang from the other side; the value stays short
// of pi as it always was.
constexpr double kHalfTurn = 3.141592;

}  // namespace

GateLayout LayOutGate(const Coord& begin, const Coord& end, const Coord& third) {
    const Coord d = (end - begin).Normalize();
    const Coord leaf_end = begin + d * kLeafLength;
    const Coord t = third - begin;
    const bool far = t.x * d.x + t.y * d.y >= kFarSide;
    const bool left = d.x * t.y - d.y * t.x > 0.0;
    const double angle = std::atan2(d.y, d.x);

    GateLayout layout;
    layout.hinge_post = far ? leaf_end : begin;
    layout.door_stop = far ? begin : leaf_end;
    if (left) {
        layout.gate = begin;
        layout.hinge_side = far ? HingeRight : HingeLeft;
        layout.angle = angle;
    } else {
        layout.gate = leaf_end;
        layout.hinge_side = far ? HingeLeft : HingeRight;
        layout.angle = angle - kHalfTurn;
    }
    return layout;
}

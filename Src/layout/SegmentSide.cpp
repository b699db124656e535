#include "layout/SegmentSide.h"

#include <cmath>

namespace {

// Both end points closer than this in x and y: the segment has no length.
constexpr double kDegenerateTolerance = 1e-8;
// Cross products below this put the point on the segment's line.
constexpr double kCrossTolerance = 1e-8;

}  // namespace

int SegmentSide::Classify(const Coord& start, const Coord& end, const Coord& point) {
    if (std::fabs(start.x - end.x) < kDegenerateTolerance &&
        std::fabs(start.y - end.y) < kDegenerateTolerance) {
        return 1;
    }
    const double c = (end.x - start.x) * (point.y - start.y) - (end.y - start.y) * (point.x - start.x);
    if (std::fabs(c) < kCrossTolerance) {
        side = 0;
    } else if (c > 0.0) {
        side = -1;
    } else {
        side = 1;
    }
    return 0;
}

/*
 * Finds the winding of a sketch shape, reverses it, and decides which edge directions are
 * accepted. On a negative GetSignedArea the outline reader calls ReverseKeepingFirst and then
 * RemapArcRanges with the same point count, so both steps belong together. Edges are judged by
 * their angle in degrees, outlines against the board direction, openings against the axes alone.
 */
#include "layout/SketchShapeRules.h"

#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegreesPerRadian = 180.0 / kPi;
// A unit direction component below this makes the edge axis-parallel.
constexpr double kAxisComponentEps = 1e-5;
// Angle comparisons in degrees.
constexpr double kAngleEps = 1e-8;

// The ranges below exclude their limits, so the diagonals are listed here; 90 and 270 are absent
// because IsOutlineEdgeAllowed accepts axis-parallel edges before it looks at angles.
constexpr double kAlwaysAllowedAngles[] = {0, 45, 135, 180, 225, 270, 315, 360};
constexpr double kOpeningAngles[] = {0, 90, 180};

struct AngleRange {
    double low;
    double high;  // open range (low, high)
};

// Boards along y ("縦") may be cut by edges within 45 degrees of the x axis;
// boards along x ("横") by edges within 45 degrees of the y axis.
constexpr AngleRange kVerticalBoardRanges[] = {{0, 45}, {135, 180}, {180, 225}, {315, 360}};
constexpr AngleRange kHorizontalBoardRanges[] = {{45, 90}, {90, 135}, {225, 270}, {270, 315}};

bool IsNearAny(double a, const double* angles, size_t count) {
    for (size_t k = 0; k < count; ++k) {
        if (std::fabs(a - angles[k]) < kAngleEps) return true;
    }
    return false;
}

// Degrees in [0, 360).
double EdgeDegrees(const Coord& d) {
    double a = std::atan2(d.y, d.x) * kDegreesPerRadian;
    if (a < 0.0) a += 360.0;
    // A tiny negative angle such as -1e-10 lands just under 360 after the shift and has to count
    // as 0.
    if (std::fabs(a - 360.0) < kAngleEps) a = 0.0;
    return a;
}

template <size_t N>
bool IsInsideAny(double a, const AngleRange (&ranges)[N]) {
    for (const AngleRange& range : ranges) {
        if (range.low < a && a < range.high) return true;
    }
    return false;
}

}  // namespace

// Positive for counter-clockwise points: (0,0), (1,0), (1,1), (0,1) sums to 2 and gives 1.
double GetSignedArea(const std::vector<Coord>& points) {
    const size_t n = points.size();
    if (n < 3) return 0.0;
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        const Coord& prev = points[(i + n - 1) % n];
        const Coord& next = points[(i + 1) % n];
        sum += (prev.x - next.x) * points[i].y;
    }
    return sum / 2.0;
}

void ReverseKeepingFirst(std::vector<Coord>& points) {
    const size_t n = points.size();
    // With five points, 1 swaps with 4 and 2 with 3.
    for (size_t k = 1; k <= n / 2; ++k) std::swap(points[k], points[n - k]);
}

void RemapArcRanges(std::vector<int>& arc_begin, std::vector<int>& arc_end, int n) {
    const size_t count = arc_begin.size() < arc_end.size() ? arc_begin.size() : arc_end.size();
    for (size_t j = 0; j < count; ++j) {
        // Saved because the mirrored limits trade roles: with n = 10, the range 2 to 5 becomes 4
        // to 7.
        const int old_begin = arc_begin[j];
        arc_begin[j] = (n - 1) - arc_end[j];
        arc_end[j] = (n - 1) - old_begin;
    }
}

bool IsOutlineEdgeAllowed(const Coord& from, const Coord& to, int board_direction) {
    Coord u = to - from;
    u.Normalize();
    if (std::fabs(u.x) < kAxisComponentEps || std::fabs(u.y) < kAxisComponentEps) return true;
    const double a = EdgeDegrees(to - from);
    if (IsNearAny(a, kAlwaysAllowedAngles, sizeof kAlwaysAllowedAngles / sizeof *kAlwaysAllowedAngles)) {
        return true;
    }
    if (board_direction == 1) return IsInsideAny(a, kHorizontalBoardRanges);
    return IsInsideAny(a, kVerticalBoardRanges);
}

bool IsOpeningEdgeAllowed(const Coord& from, const Coord& to) {
    const Coord d = to - from;
    // Dropping the sign lets -90 match 90, so three angles cover all four axis directions.
    const double a = std::fabs(std::atan2(d.y, d.x) * kDegreesPerRadian);
    return IsNearAny(a, kOpeningAngles, sizeof kOpeningAngles / sizeof *kOpeningAngles);
}

#include "Pick/FenceAssembly.h"

#include <cmath>

#include "Hollvik/AccessorySettings.h"

namespace {

// Below this a dot product is a turn of 90 degrees or more, a cross
// product a straight run.
constexpr double kDirectionTolerance = 0.001;

double AngleOf(const Coord& direction) { return std::atan2(direction.y, direction.x); }

Coord Direction(const Coord& from, const Coord& to) {
    Coord d = to - from;
    return d.Normalize();
}

// How a panel's end is cut where the run turns. A turn under 90 degrees
// stands between two end posts, so the panels there end uncut.
int EndCut(double dot, double cross) {
    if (dot < kDirectionTolerance && cross > 0.0) return CutMinus45;  // left, 90 degrees or more
    if (dot < kDirectionTolerance && cross < 0.0) return Cut45;       // right, 90 degrees or more
    if (std::fabs(cross) < kDirectionTolerance) return CutMiddle;     // straight on
    return CutNone;
}

// The next panel's start meets the end cut before it.
int NextStartCut(int end_cut) {
    switch (end_cut) {
        case CutMiddle:
            return CutMiddle;
        case Cut45:
            return CutMinus45;
        case CutMinus45:
            return Cut45;
        default:
            return CutNone;
    }
}

int EndPostKind(int choice) { return choice == EndPostGateHinge ? PostGateHinge : PostEnd; }

FencePart Post(int kind, const Coord& position, const Coord& direction) {
    return {FencePart::Post, kind, position, AngleOf(direction)};
}

FencePart Panel(int start_cut, int end_cut, const Coord& from, const Coord& to) {
    return {FencePart::Panel, start_cut * 10 + end_cut, from, AngleOf(Direction(from, to)),
            (to - from).GetLength()};
}

}  // namespace

std::vector<FencePart> AssembleFence(const std::vector<Coord>& posts, int start_post, int end_post,
                                     double post_half_width) {
    std::vector<FencePart> parts;
    const size_t m = posts.size();
    if (m < 2) return parts;
    const double e = post_half_width;

    if (start_post != EndPostNone)
        parts.push_back(Post(EndPostKind(start_post), posts[0], Direction(posts[0], posts[1])));

    int start_cut = CutNone;
    for (size_t i = 0; i + 2 < m; ++i) {
        const Coord& corner = posts[i + 1];
        const Coord d1 = Direction(posts[i], corner);
        const Coord d2 = Direction(corner, posts[i + 2]);
        const double dot = d1.Dot(d2);
        const double cross = d1.Cross(d2);
        const int end_cut = EndCut(dot, cross);
        parts.push_back(Panel(start_cut, end_cut, posts[i], corner));
        start_cut = NextStartCut(end_cut);

        if (dot < kDirectionTolerance) {
            parts.push_back(Post(PostCorner, corner, d2));
        } else if (std::fabs(cross) < kDirectionTolerance) {
            parts.push_back(Post(PostCentre, corner, d2));
        } else {
            parts.push_back(Post(PostEnd, corner - d1 * (2 * e), d1));
            parts.push_back(Post(PostEnd, corner + d2 * (2 * e), d2));
        }
    }
    parts.push_back(Panel(start_cut, CutNone, posts[m - 2], posts[m - 1]));

    if (end_post != EndPostNone)
        parts.push_back(Post(EndPostKind(end_post), posts[m - 1], Direction(posts[m - 2], posts[m - 1])));
    return parts;
}

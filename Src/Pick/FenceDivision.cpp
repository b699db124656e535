#include "Pick/FenceDivision.h"

#include <cmath>

#include "Hollvik/AccessorySettings.h"

namespace {

constexpr double kModule = 1.2;
// The shortest cut piece a panel may be made of.
constexpr double kShortestCutPiece = 0.151;
// A node this close to the one before it is the same node; a remainder this
// short is no cut piece (the segment is a whole number of modules).
constexpr double kNodeTolerance = 0.001;
constexpr double kWholeModuleTolerance = 0.001;

// Lengths a cross fence segment may not have (open intervals, metres);
// below 1.0 m none is made either.
struct LengthGap {
    double above;
    double below;
};
constexpr double kShortestCrossFence = 1.0;
constexpr LengthGap kCrossFenceGaps[] = {{1.2, 2.0}, {2.4, 3.0}, {3.6, 4.0}, {4.8, 5.0}};

// Whole modules U and the cut piece r = L - 1.2 U. A length a hair short of
// a whole number of modules (as a diagonal's computed length may be) counts
// as that number, with r just below 0.
struct Modules {
    int whole;
    double rest;
    bool Exact() const { return whole >= 1 && rest < kWholeModuleTolerance; }
};

Modules CountModules(double length) {
    const int whole = static_cast<int>(std::floor((length + kWholeModuleTolerance) / kModule));
    return {whole, length - kModule * whole};
}

void AddModulesFrom(double start, int first, int last, std::vector<double>* t) {
    for (int j = first; j <= last; ++j) t->push_back(start + kModule * j);
}

// First segment: the cut piece stands at the start. The start node is the
// fence's first post.
std::vector<double> FirstSegmentPosts(double length, double e) {
    const Modules m = CountModules(length);
    std::vector<double> t{0.0};
    if (m.Exact()) {
        AddModulesFrom(0.0, 1, m.whole - 1, &t);
    } else if (m.whole < 1 || m.rest - 2 * e >= kShortestCutPiece) {
        AddModulesFrom(m.rest, 0, m.whole - 1, &t);
    } else {
        // Too short a cut piece: it and the first module become two equal pieces.
        const double v = (m.rest + kModule) / 2;
        t.push_back(v);
        AddModulesFrom(m.rest + kModule, 0, m.whole - 2, &t);
    }
    return t;
}

// Middle segment: half the cut piece at each end.
std::vector<double> MiddleSegmentPosts(double length, double e) {
    const Modules m = CountModules(length);
    std::vector<double> t{0.0};
    if (m.Exact()) {
        AddModulesFrom(0.0, 1, m.whole - 1, &t);
    } else if (m.whole < 1 || m.rest / 2 - 2 * e >= kShortestCutPiece) {
        AddModulesFrom(m.rest / 2, 0, m.whole, &t);
    } else if (m.whole == 1) {
        // One module and a short piece: two equal panels, since halving the
        // joined pieces at both ends would need two modules.
        t.push_back(length / 2);
    } else {
        // Each end's half cut piece joined with one module and halved.
        const double v = (m.rest / 2 + kModule) / 2;
        t.push_back(v);
        AddModulesFrom(2 * v, 0, m.whole - 3, &t);
        t.push_back(length - 2 * v);
        t.push_back(length - v);
    }
    return t;
}

// Last segment: the cut piece stands at the end.
std::vector<double> LastSegmentPosts(double length, double e) {
    const Modules m = CountModules(length);
    std::vector<double> t;
    if (m.Exact()) {
        AddModulesFrom(0.0, 0, m.whole - 1, &t);
    } else if (m.whole < 1 || m.rest - 2 * e >= kShortestCutPiece) {
        AddModulesFrom(0.0, 0, m.whole, &t);
    } else {
        const double v = (m.rest + kModule) / 2;
        AddModulesFrom(0.0, 0, m.whole - 2, &t);
        t.push_back(length - 2 * v);
        t.push_back(length - v);
    }
    return t;
}

SegmentRole RoleOf(size_t segment, size_t segments) {
    if (segments == 1) return SegmentRole::Only;
    if (segment == 0) return SegmentRole::First;
    return segment + 1 == segments ? SegmentRole::Last : SegmentRole::Middle;
}

}  // namespace

std::vector<Coord> DistinctFenceNodes(const std::vector<Coord>& nodes) {
    std::vector<Coord> distinct;
    for (const Coord& node : nodes) {
        if (distinct.empty() || (node - distinct.back()).GetLength() > kNodeTolerance)
            distinct.push_back(node);
    }
    return distinct;
}

std::vector<double> StandardModulePosts(SegmentRole role, double length, double post_half_width) {
    switch (role) {
        case SegmentRole::Only:
        case SegmentRole::First:
            return FirstSegmentPosts(length, post_half_width);
        case SegmentRole::Middle:
            return MiddleSegmentPosts(length, post_half_width);
        case SegmentRole::Last:
            return LastSegmentPosts(length, post_half_width);
    }
    return {};
}

std::vector<double> EqualDivisionPosts(double length) {
    const Modules m = CountModules(length);
    const int pieces = m.whole + (m.rest >= kWholeModuleTolerance ? 1 : 0);
    std::vector<double> t;
    for (int j = 0; j < pieces; ++j) t.push_back(j * (length / pieces));
    return t;
}

std::vector<Coord> DivideFence(const std::vector<Coord>& nodes, int layout, double post_half_width) {
    std::vector<Coord> posts;
    if (nodes.size() < 2) return posts;
    const size_t segments = nodes.size() - 1;
    for (size_t g = 0; g < segments; ++g) {
        const Coord& start = nodes[g];
        Coord u = nodes[g + 1] - start;
        const double length = u.GetLength();
        u.Normalize();
        const std::vector<double> along =
            layout == FenceEqualDivision ? EqualDivisionPosts(length)
                                         : StandardModulePosts(RoleOf(g, segments), length, post_half_width);
        for (double t : along) posts.push_back(start + u * t);
    }
    posts.push_back(nodes.back());
    return posts;
}

bool IsCrossFenceLength(double length) {
    if (length < kShortestCrossFence) return false;
    for (const LengthGap& gap : kCrossFenceGaps) {
        if (gap.above < length && length < gap.below) return false;
    }
    return true;
}

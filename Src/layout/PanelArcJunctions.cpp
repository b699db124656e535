#include "layout/PanelArcJunctions.h"

#include <cmath>
#include <utility>

#include "geometry/Geometry.h"

// A curved board's outline holds its m front points F0 .. F(m-1) at indices
// 0 .. m-1 (outer face, start to end) and then its back points B(m-1) .. B0
// at m .. n-1 (inner face, end back to start), m = n / 2. Chord k runs from
// point k to point k + 1; chord m - 1 is the end edge across the board and
// chord n - 1 the start edge back to F0. A straight board of n' points has
// its outer start at 0, its outer end at n'/2 - 1, its inner end at n'/2 and
// its inner start at n' - 1.
//
// The straight board's inner face can cross a face of the curved board more
// than once (one straight board closing a half circle crosses both ends of
// it). Each junction therefore takes the crossing nearest to itself.

namespace {

// Board corners closer than this are one corner.
constexpr double kTouchTolerance = 0.001;

// Fewest points a curved board needs for its faces to be walked: below this
// the index of its second back point would run off the list.
constexpr std::size_t kMinWalkPoints = 4;

enum class Junction { NotTouching, AlreadyJoined, Settled };

// How a junction is closed: which board runs through, or a meeting of the
// inner faces when the curved board's tangent there is slanted.
enum class Closing { CurvedThrough, StraightThrough, MeetInnerFaces, None };

enum class End { Start, Finish };

struct StraightIndices {
    explicit StraightIndices(std::size_t size)
        : outer_end(size / 2 - 1), inner_end(size / 2), inner_start(size - 1) {}
    std::size_t outer_end;
    std::size_t inner_end;
    std::size_t inner_start;
};

// The outcome of walking chords against the straight board's inner face: the
// crossing found in range, or else the parameters of the first computation
// that succeeded (the line crossing nearest where the walk began).
struct ChordWalk {
    bool found = false;
    std::size_t chord = 0;
    double t1 = 0.0;  // along the inner face
    double t2 = 0.0;  // along the chord
};

bool Touches(const Coord& a, const Coord& b) { return (a - b).GetLength() < kTouchTolerance; }

Coord PointAt(const Segment& s, double t) { return s.c1 + (s.c2 - s.c1) * t; }

bool IsInUnitRange(double t) { return t >= 0.0 && t <= 1.0; }

Segment GetChord(const std::vector<Coord>& P, std::size_t k) { return Segment(P[k], P[(k + 1) % P.size()]); }

// Walks chords begin .. end - 1, upward or downward, and stops at the first
// that the inner face crosses in range.
ChordWalk WalkChords(const std::vector<Coord>& P, const Segment& face, std::size_t begin, std::size_t end,
                     bool downward) {
    ChordWalk walk;
    bool computed = false;
    for (std::size_t step = 0; begin + step < end; ++step) {
        const std::size_t k = downward ? end - 1 - step : begin + step;
        double t1 = 0.0;
        double t2 = 0.0;
        if (!GetCrossParams(t1, t2, face, GetChord(P, k))) continue;
        if (IsInUnitRange(t1) && IsInUnitRange(t2)) {
            walk.found = true;
            walk.chord = k;
            walk.t1 = t1;
            walk.t2 = t2;
            return walk;
        }
        if (!computed) {
            walk.t1 = t1;
            walk.t2 = t2;
            computed = true;
        }
    }
    return walk;
}

Coord GetCrossingPoint(const std::vector<Coord>& P, const ChordWalk& walk) {
    return PointAt(GetChord(P, walk.chord), walk.t2);
}

// Replaces the outline by the two faces. Readers of curved boards take the
// first half of the points as the front, so a cut that left one face shorter
// repeats that face's point at the junction until both are equally long.
void StoreFaces(std::vector<Coord>& P, std::vector<Coord> front, std::vector<Coord> back, End end) {
    while (front.size() < back.size()) {
        if (end == End::Start) {
            front.insert(front.begin(), front.front());
        } else {
            front.push_back(front.back());
        }
    }
    while (back.size() < front.size()) {
        if (end == End::Start) {
            back.push_back(back.back());
        } else {
            back.insert(back.begin(), back.front());
        }
    }
    front.insert(front.end(), back.begin(), back.end());
    P = std::move(front);
}

// The curved board counts as lying along its tangent at the junction, which
// is square to the edge across its end: it runs through where a board of that
// direction would run through a straight corner.
Closing ChooseClosing(const Segment& end_edge, int board_direction) {
    const bool vertical = end_edge.IsVertical();
    const bool horizontal = end_edge.IsHorizontal();
    if ((vertical && board_direction == 0) || (horizontal && board_direction == 1)) {
        return Closing::CurvedThrough;
    }
    if ((vertical && board_direction == 1) || (horizontal && board_direction == 0)) {
        return Closing::StraightThrough;
    }
    if (!vertical && !horizontal) return Closing::MeetInnerFaces;
    return Closing::None;
}

// How far the straight board's inner corner lies from its outer face.
double GetThickness(const std::vector<Coord>& Q, const StraightIndices& q) {
    const Coord along = (Q[q.outer_end] - Q[0]).Normalize();
    return std::fabs(along.Cross(Q[q.inner_start] - Q[0]));
}

// Where the curved board bends away from a straight board that runs
// through (an arc cut into a deck corner), its outer face meets the line of
// the straight board's inner face just past the inner corner at the
// junction: by about J * J / 2r when the two meet square, a little more
// where the outline adjustment has tilted the arc's end. The front is cut
// against the inner face run on by the thickness there, or the curved
// board's end would stay inside the straight board.
Segment ExtendPastCorner(const Segment& face, End end, double thickness) {
    const Coord u = face.GetDirection() * thickness;
    return end == End::Start ? Segment(face.c1 - u, face.c2) : Segment(face.c1, face.c2 + u);
}

// The straight board runs through at the curved board's start: the curved
// board keeps its front from the crossing on and its back down to the
// crossing. Unless the inner face crosses both faces the board is left
// whole rather than losing one of them.
void CutStartBack(std::vector<Coord>& P, const Segment& face, double thickness) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    const ChordWalk front_walk = WalkChords(P, ExtendPastCorner(face, End::Start, thickness), 0, m, false);
    const ChordWalk back_walk = WalkChords(P, face, m, n - 1, true);
    if (!front_walk.found || !back_walk.found) return;
    std::vector<Coord> front{GetCrossingPoint(P, front_walk)};
    front.insert(front.end(), P.begin() + front_walk.chord + 1, P.begin() + m);
    std::vector<Coord> back(P.begin() + m, P.begin() + back_walk.chord + 1);
    back.push_back(GetCrossingPoint(P, back_walk));
    StoreFaces(P, std::move(front), std::move(back), End::Start);
}

// The same at the curved board's end: the front runs up to the crossing and
// the back from the crossing to B0.
void CutEndBack(std::vector<Coord>& P, const Segment& face, double thickness) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    const ChordWalk front_walk = WalkChords(P, ExtendPastCorner(face, End::Finish, thickness), 0, m, true);
    const ChordWalk back_walk = WalkChords(P, face, m, n - 1, false);
    if (!front_walk.found || !back_walk.found) return;
    std::vector<Coord> front(P.begin(), P.begin() + front_walk.chord + 1);
    front.push_back(GetCrossingPoint(P, front_walk));
    std::vector<Coord> back{GetCrossingPoint(P, back_walk)};
    back.insert(back.end(), P.begin() + back_walk.chord + 1, P.end());
    StoreFaces(P, std::move(front), std::move(back), End::Finish);
}

// A slanted tangent at the start: the two inner faces meet. At a convex
// junction the curved board's back (or its start edge) is cut where the
// straight board's inner face crosses it; at a concave one both inner faces
// run on to the crossing of their lines.
void MeetAtStart(std::vector<Coord>& P, std::vector<Coord>& Q, const StraightIndices& q,
                 const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> front(P.begin(), P.begin() + m);
    const Coord u = P[n - 1] - P[0];
    const Coord v = Q[q.inner_end] - Q[q.outer_end];
    if (u.Cross(v) < 0.0) {
        const ChordWalk walk = WalkChords(P, face, m, n, true);
        if (!walk.found) return;  // the inner face misses the back and the start edge
        std::vector<Coord> back(P.begin() + m, P.begin() + walk.chord + 1);
        back.push_back(GetCrossingPoint(P, walk));
        StoreFaces(P, std::move(front), std::move(back), End::Start);
        Q[q.inner_end] = PointAt(face, walk.t1);
        return;
    }
    std::vector<Coord> back(P.begin() + m, P.end() - 1);
    const Segment last_chord(P[n - 2], P[n - 1]);
    double t1 = 0.0;
    double t2 = 0.0;
    if (GetCrossParams(t1, t2, face, last_chord)) {
        back.push_back(PointAt(last_chord, t2));
        Q[q.inner_end] = PointAt(face, t1);
    } else {
        back.push_back(P[n - 1]);
    }
    StoreFaces(P, std::move(front), std::move(back), End::Start);
}

// The same at the end, against the straight board's start.
void MeetAtEnd(std::vector<Coord>& P, std::vector<Coord>& Q, const StraightIndices& q, const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> front(P.begin(), P.begin() + m);
    const Coord u = Q[q.inner_start] - Q[0];
    const Coord v = P[m] - P[m - 1];
    if (u.Cross(v) < 0.0) {
        const ChordWalk walk = WalkChords(P, face, m, n, false);
        if (!walk.found) return;  // the board would lose its whole back
        std::vector<Coord> back{GetCrossingPoint(P, walk)};
        back.insert(back.end(), P.begin() + walk.chord + 1, P.end());
        StoreFaces(P, std::move(front), std::move(back), End::Finish);
        Q[q.inner_start] = PointAt(face, walk.t1);
        return;
    }
    const Segment first_chord(P[m], P[m + 1]);
    double t1 = 0.0;
    double t2 = 0.0;
    std::vector<Coord> back;
    if (GetCrossParams(t1, t2, face, first_chord)) {
        back.push_back(PointAt(first_chord, t2));
        Q[q.inner_start] = PointAt(face, t1);
    } else {
        back.push_back(P[m]);
    }
    back.insert(back.end(), P.begin() + m + 1, P.end());
    StoreFaces(P, std::move(front), std::move(back), End::Finish);
}

// Straight board Q ending where curved board P starts.
Junction JoinAtStart(std::vector<Coord>& P, std::vector<Coord>& Q, int board_direction) {
    const std::size_t n = P.size();
    if (n < kMinWalkPoints) return Junction::NotTouching;
    const StraightIndices q(Q.size());
    const Coord f0 = P[0];
    const Coord b0 = P[n - 1];
    if (!Touches(Q[q.outer_end], f0)) return Junction::NotTouching;
    if (Touches(Q[q.inner_end], b0)) return Junction::AlreadyJoined;

    const Segment face(Q[q.inner_end], Q[q.inner_start]);
    switch (ChooseClosing(Segment(b0, f0), board_direction)) {
        case Closing::CurvedThrough: {
            const ChordWalk walk = WalkChords(P, face, n / 2, n - 1, true);
            Q[q.outer_end] = b0;
            Q[q.inner_end] = PointAt(face, walk.t1);
            break;
        }
        case Closing::StraightThrough:
            CutStartBack(P, face, GetThickness(Q, q));
            break;
        case Closing::MeetInnerFaces:
            MeetAtStart(P, Q, q, face);
            break;
        case Closing::None:
            break;
    }
    return Junction::Settled;
}

// Straight board Q starting where curved board P ends.
Junction JoinAtEnd(std::vector<Coord>& P, std::vector<Coord>& Q, int board_direction) {
    const std::size_t n = P.size();
    if (n < kMinWalkPoints) return Junction::NotTouching;
    const std::size_t m = n / 2;
    const StraightIndices q(Q.size());
    const Coord front_end = P[m - 1];
    const Coord back_end = P[m];
    if (!Touches(Q[0], front_end)) return Junction::NotTouching;
    if (Touches(Q[q.inner_start], back_end)) return Junction::AlreadyJoined;

    const Segment face(Q[q.inner_end], Q[q.inner_start]);
    switch (ChooseClosing(Segment(front_end, back_end), board_direction)) {
        case Closing::CurvedThrough: {
            const ChordWalk walk = WalkChords(P, face, m, n - 1, false);
            Q[0] = back_end;
            Q[q.inner_start] = PointAt(face, walk.t1);
            break;
        }
        case Closing::StraightThrough:
            CutEndBack(P, face, GetThickness(Q, q));
            break;
        case Closing::MeetInnerFaces:
            MeetAtEnd(P, Q, q, face);
            break;
        case Closing::None:
            break;
    }
    return Junction::Settled;
}

bool IsCurvedBoard(const Board& board) { return board.outline.size() > 4; }

bool IsStraightBoard(const Board& board) { return board.outline.size() >= 2 && board.outline.size() <= 4; }

}  // namespace

void JoinPanelArcJunctions(std::vector<Board>& panels, std::size_t first, int board_direction) {
    for (std::size_t i = first; i < panels.size(); ++i) {
        if (!IsCurvedBoard(panels[i])) continue;
        for (std::size_t j = first; j < panels.size(); ++j) {
            // A curved board cut short can look straight: never join it to itself.
            if (j == i || !IsStraightBoard(panels[j])) continue;
            std::vector<Coord>& curved = panels[i].outline;
            std::vector<Coord>& straight = panels[j].outline;
            if (JoinAtStart(curved, straight, board_direction) == Junction::AlreadyJoined) continue;
            // The start side may have replaced the outline: the end side
            // takes its indices afresh.
            JoinAtEnd(curved, straight, board_direction);
        }
    }
}

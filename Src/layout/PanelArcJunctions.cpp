#include "layout/PanelArcJunctions.h"

#include "geometry/Geometry.h"

#include <utility>

// A curved board's outline holds its m front points F0 .. F(m-1) at indices
// 0 .. m-1 (outer face, start to end) and then its back points B(m-1) .. B0
// at m .. n-1 (inner face, end back to start), m = n / 2. A straight board
// of n' points has its outer start at 0, its outer end at n'/2 - 1, its inner
// end at n'/2 and its inner start at n' - 1.

namespace {

// Board corners closer than this are one corner.
constexpr double kTouchTolerance = 0.001;

// Fewest points a curved board needs for its faces to be walked: below this
// the index of its second back point would run off the list.
constexpr std::size_t kMinWalkPoints = 4;

enum class Junction { NotTouching, AlreadyJoined, Settled };

// How a junction is closed: which board runs through, or a mitre of the
// inner faces when the curved board's tangent there is slanted.
enum class Closing { CurvedThrough, StraightThrough, MeetInnerFaces, None };

struct StraightIndices {
    explicit StraightIndices(std::size_t size)
        : outer_end(size / 2 - 1), inner_end(size / 2), inner_start(size - 1) {}
    std::size_t outer_end;
    std::size_t inner_end;
    std::size_t inner_start;
};

bool Touches(const Coord& a, const Coord& b) { return (a - b).GetLength() < kTouchTolerance; }

Coord PointAt(const Segment& s, double t) { return s.c1 + (s.c2 - s.c1) * t; }

// A successful computation leaves its parameters in t1 and t2 even when the
// crossing lies off one of the segments; callers rely on the latest values.
bool CrossesInRange(const Segment& face, const Segment& s, double& t1, double& t2) {
    return GetCrossParams(t1, t2, face, s) && t1 >= 0.0 && t1 <= 1.0 && t2 >= 0.0 && t2 <= 1.0;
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

// Index of the first back chord P[k] -> P[k+1] (k = m .. n-2) that the
// straight board's inner face crosses in range, or n when none does.
std::size_t FindBackCrossing(const std::vector<Coord>& P, const Segment& face, double& t1,
                             double& t2) {
    const std::size_t n = P.size();
    for (std::size_t k = n / 2; k + 1 < n; ++k) {
        if (CrossesInRange(face, Segment(P[k], P[k + 1]), t1, t2)) return k;
    }
    return n;
}

// The straight board runs through at the curved board's start: the curved
// board keeps its front from the crossing on and its back down to the
// crossing. Without a crossing on both faces it is left whole rather than
// losing one of them.
void CutStartBack(std::vector<Coord>& P, const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> cut;
    double t1 = 0.0;
    double t2 = 0.0;
    bool front_found = false;
    for (std::size_t k = 0; k < m; ++k) {
        const Segment chord(P[k], P[k + 1]);
        if (CrossesInRange(face, chord, t1, t2)) {
            cut.push_back(PointAt(chord, t2));
            front_found = true;
        } else if (front_found) {
            cut.push_back(P[k]);
        }
    }
    bool back_found = false;
    for (std::size_t k = m; k + 1 < n; ++k) {
        const Segment chord(P[k], P[k + 1]);
        if (CrossesInRange(face, chord, t1, t2)) {
            cut.push_back(P[k]);
            cut.push_back(PointAt(chord, t2));
            back_found = true;
        } else if (!back_found) {
            cut.push_back(P[k]);
        }
    }
    if (front_found && back_found) P = std::move(cut);
}

// The same at the curved board's end: the front runs up to the crossing and
// the back from the crossing to B0.
void CutEndBack(std::vector<Coord>& P, const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> cut;
    double t1 = 0.0;
    double t2 = 0.0;
    bool front_found = false;
    for (std::size_t k = 0; k < m && !front_found; ++k) {
        const Segment chord(P[k], P[k + 1]);
        cut.push_back(P[k]);
        if (CrossesInRange(face, chord, t1, t2)) {
            cut.push_back(PointAt(chord, t2));
            front_found = true;
        }
    }
    bool back_found = false;
    for (std::size_t k = m; k + 1 < n; ++k) {
        const Segment chord(P[k], P[k + 1]);
        if (CrossesInRange(face, chord, t1, t2)) {
            cut.push_back(PointAt(chord, t2));
            back_found = true;
        } else if (back_found) {
            cut.push_back(P[k]);
        }
    }
    if (back_found) cut.push_back(P[n - 1]);
    if (front_found && back_found) P = std::move(cut);
}

// A slanted tangent at the start: the two inner faces meet. At a convex
// junction the curved board's back is cut where the straight board's inner
// face crosses it (or its start edge); at a concave one both inner faces run
// on to the crossing of their lines.
void MeetAtStart(std::vector<Coord>& P, std::vector<Coord>& Q, const StraightIndices& q,
                 const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> joined(P.begin(), P.begin() + m);
    const Coord u = P[n - 1] - P[0];
    const Coord v = Q[q.inner_end] - Q[q.outer_end];
    double t1 = 0.0;
    double t2 = 0.0;
    if (u.Cross(v) < 0.0) {
        for (std::size_t k = m; k < n; ++k) {
            joined.push_back(P[k]);
            const Segment chord(P[k], k + 1 < n ? P[k + 1] : P[0]);
            if (CrossesInRange(face, chord, t1, t2)) {
                joined.push_back(PointAt(chord, t2));
                P = std::move(joined);
                Q[q.inner_end] = PointAt(face, t1);
                return;
            }
        }
        return;  // the inner face misses the whole back and the start edge
    }
    for (std::size_t k = m; k + 1 < n; ++k) joined.push_back(P[k]);
    const Segment last_chord(P[n - 2], P[n - 1]);
    if (GetCrossParams(t1, t2, face, last_chord)) {
        joined.push_back(PointAt(last_chord, t2));
        Q[q.inner_end] = PointAt(face, t1);
    } else {
        joined.push_back(P[n - 1]);
    }
    P = std::move(joined);
}

// The same at the end, against the straight board's start.
void MeetAtEnd(std::vector<Coord>& P, std::vector<Coord>& Q, const StraightIndices& q,
               const Segment& face) {
    const std::size_t n = P.size();
    const std::size_t m = n / 2;
    std::vector<Coord> joined(P.begin(), P.begin() + m);
    const Coord u = Q[q.inner_start] - Q[0];
    const Coord v = P[m] - P[m - 1];
    double t1 = 0.0;
    double t2 = 0.0;
    if (u.Cross(v) < 0.0) {
        bool found = false;
        for (std::size_t k = m; k < n; ++k) {
            const Segment chord(P[k], k + 1 < n ? P[k + 1] : P[0]);
            if (CrossesInRange(face, chord, t1, t2)) {
                Q[q.inner_start] = PointAt(face, t1);
                joined.push_back(PointAt(chord, t2));
                found = true;
            } else if (found) {
                joined.push_back(P[k]);
            }
        }
        // Without a crossing the board would lose its whole back.
        if (found) P = std::move(joined);
        return;
    }
    const Segment first_chord(P[m], P[m + 1]);
    if (GetCrossParams(t1, t2, face, first_chord)) {
        joined.push_back(PointAt(first_chord, t2));
        Q[q.inner_start] = PointAt(face, t1);
    } else {
        joined.push_back(P[m]);
    }
    for (std::size_t k = m + 1; k < n; ++k) joined.push_back(P[k]);
    P = std::move(joined);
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
    double t1 = 0.0;
    double t2 = 0.0;
    switch (ChooseClosing(Segment(b0, f0), board_direction)) {
    case Closing::CurvedThrough:
        FindBackCrossing(P, face, t1, t2);
        Q[q.outer_end] = b0;
        Q[q.inner_end] = PointAt(face, t1);
        break;
    case Closing::StraightThrough:
        CutStartBack(P, face);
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
    double t1 = 0.0;
    double t2 = 0.0;
    switch (ChooseClosing(Segment(front_end, back_end), board_direction)) {
    case Closing::CurvedThrough:
        FindBackCrossing(P, face, t1, t2);
        Q[0] = back_end;
        Q[q.inner_start] = PointAt(face, t1);
        break;
    case Closing::StraightThrough:
        CutEndBack(P, face);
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

bool IsStraightBoard(const Board& board) {
    return board.outline.size() >= 2 && board.outline.size() <= 4;
}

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

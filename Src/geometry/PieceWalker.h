// Assembly of the pieces of a shape cut by a closed curve, from the cutting
// list (the shape's vertices merged with the curve points on its edges).
// Used by CutShapeByCurve only.
#pragma once

#include "geometry/Coord.h"
#include "geometry/CuttingCurve.h"
#include "geometry/ShapeCutting.h"

#include <cstddef>
#include <vector>

// Walks the kept side's boundary, which runs along the shape's boundary and
// along the curve by turns.
//
// At a point where both meet the boundary may go on along the shape (when the
// stretch after the point borders the kept side) or along the curve (when the
// curve runs on inside the shape). A piece starts at such a point where it
// goes on along the shape; it follows the shape to a point where the curve
// turns inside, then the curve (taking its vertices inside the shape) to a
// point where the shape goes on, and so on until it is back at its start.
// Where both go on (the curve touches the boundary from inside), a walk along
// the shape turns onto the curve and a walk along the curve turns onto the
// shape, so that the point parts two pieces and serves each once.
//
// The points where both meet are the curve points of the list and the kept
// shape vertices lying on the curve (whose own curve point the list folded
// into them). The shape is taken to run counter-clockwise; the kept side lies
// to the left of the curve whichever way it runs.
class PieceWalker {
public:
    PieceWalker(const std::vector<ShapePoint>& list, const std::vector<Coord>& shape0, const CuttingCurve& curve);

    std::vector<std::vector<Coord>> Walk();

private:
    bool IsOnCurve(std::size_t k) const { return m_edge[k] >= 0; }
    void AttachToCurve(std::size_t k);
    bool IsStretchKept(const Coord& a, const Coord& b) const;
    bool IsCurveInsideAfter(std::size_t k) const;
    bool IsInsideCurve(const Coord& p) const;
    std::size_t FindNextOnCurveEdge(int j, double after, std::size_t k) const;
    std::vector<Coord> AssemblePiece(std::size_t start);
    std::size_t WalkShape(std::size_t k, std::size_t start, std::vector<Coord>& piece);
    std::size_t FollowCurve(std::size_t k, std::size_t start, std::vector<Coord>& piece);

    const std::vector<ShapePoint>& m_list;
    const std::vector<Coord>& m_shape0;
    const CuttingCurve& m_curve;
    const std::vector<Coord>& m_curve0;
    const bool m_counter_clockwise;
    const double m_eps;
    std::vector<int> m_edge;               // curve edge of a point on the curve, else -1
    std::vector<double> m_param;           // its parameter along that edge
    std::vector<char> m_shape_goes_on;     // the stretch after the point borders the kept side
    std::vector<char> m_curve_goes_on;     // the curve after the point runs inside the shape
    std::vector<char> m_left_along_shape;  // a piece has left the point along the shape
    std::vector<char> m_left_along_curve;  // a piece has left the point along the curve
    std::vector<char> m_used;              // shape vertices off the curve taken
    std::size_t m_start = static_cast<std::size_t>(-1);  // first point of the piece being walked
};

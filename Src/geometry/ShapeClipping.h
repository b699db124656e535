// Point in polygon, and clipping of segments and strips to an outline less a
// hole. Segment results are appended to the caller's list, never cleared.
#pragma once

#include "geometry/Coord.h"
#include "geometry/Segment.h"
#include "geometry/ShapeEdges.h"

#include <vector>

// Answers of CheckPointInShape.
enum PointInShape {
    PointOutsideShape = 0,
    PointOnShapeEdge = 1,
    PointInsideShape = 2
};

// 1 on an edge (within 0.001), else 2 inside and 0 outside by the parity of
// the edges crossed by a ray from p past the upper right corner; a ray
// through a vertex is counted by the sides of the edges' ends.
int CheckPointInShape(const std::vector<Coord>& poly, const Coord& p);
int CheckPointInShape(const ShapeEdges& poly, const Coord& p);

// Shortens s in place to its part inside (inside = true) or outside poly.
// False, with s unchanged, when s needs trimming but crosses no edge.
bool TrimSegmentByShape(bool inside, const std::vector<Coord>& poly, Segment& s);
bool TrimSegmentByShape(bool inside, const ShapeEdges& poly, Segment& s);

// Appends the pieces of sline inside outline and outside hole. Always true.
bool CutSegmentByShape(std::vector<Segment>& out, const std::vector<Coord>& outline,
                       const std::vector<Coord>& hole, const Segment& sline);
// The same on indexed edges, for many segments clipped to one shape.
bool CutSegmentByShape(std::vector<Segment>& out, const ShapeEdges& outline, const ShapeEdges& hole,
                       const Segment& sline);

// Appends the pieces of the centre line of a strip width wide, clipped as
// the side line that outline and hole cut shorter. True when out holds a
// segment afterwards.
bool CutStripByShape(std::vector<Segment>& out, const std::vector<Coord>& outline,
                     const std::vector<Coord>& hole, const Segment& line, double width);
bool CutStripByShape(std::vector<Segment>& out, const ShapeEdges& outline, const ShapeEdges& hole,
                     const Segment& line, double width);

// Where the posts of a fence stand along the polyline the user drew: the
// nodes are cleaned of repeats, each segment is divided into 1.2 m modules
// (by equal division or by standard modules with a cut piece), and the
// cross fence, which comes in a few lengths only, is checked.
#pragma once

#include <vector>

#include "geometry/Coord.h"

// The nodes without any that lies within 1 mm of the node kept before it.
// Fewer than two nodes left: no fence can stand there.
std::vector<Coord> DistinctFenceNodes(const std::vector<Coord>& nodes);

// The post list of a fence along at least two distinct nodes: the first and
// the last node and every post between, in drawing order. layout is a
// FenceLayout; post_half_width is the half width e of the line's posts,
// which decides whether a cut piece at a segment's end is long enough.
std::vector<Coord> DivideFence(const std::vector<Coord>& nodes, int layout, double post_half_width);

// The posts within one segment of length L, as distances from its start
// node (the start node itself included where the rule places it there).
// Exposed for the tests; DivideFence joins them.
enum class SegmentRole { Only, First, Middle, Last };
std::vector<double> StandardModulePosts(SegmentRole role, double length, double post_half_width);
std::vector<double> EqualDivisionPosts(double length);

// A cross fence segment must be 1.0 to 1.2 m, 2.0 to 2.4 m, 3.0 to 3.6 m,
// 4.0 to 4.8 m or at least 5.0 m long.
bool IsCrossFenceLength(double length);

// The geometry kernel: plan value types and the algorithms on them. Pure
// functions of their arguments: no host, no globals.
#pragma once

#include "geometry/ArcCenters.h"
#include "geometry/Box.h"
#include "geometry/Coord.h"
#include "geometry/Intersection.h"
#include "geometry/Predicates.h"
#include "geometry/Segment.h"
#include "geometry/ShapeClipping.h"
#include "geometry/ShapeCutting.h"
#include "geometry/StripRemainder.h"

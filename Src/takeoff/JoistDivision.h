// How a joist is bought: one longer than the longest stock length is
// divided at the pillars under it, so that no piece between two pillars is
// longer than that length where the pillars allow it.
#pragma once

#include <vector>

#include "Hollvik/TakeoffRecords.h"
#include "geometry/Geometry.h"
#include "takeoff/PillarsByPlace.h"

// Appends the lengths of the joist's pieces, from c1 to c2. Only pillars
// within 1 mm of the joist count; pillars at the same distance count once.
void AppendJoistPieces(const Segment& joist, const PillarsByPlace& pillars, std::vector<double>* pieces);
void AppendJoistPieces(const Segment& joist, const std::vector<PillarRecord>& pillars,
                       std::vector<double>* pieces);

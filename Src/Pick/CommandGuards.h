// Checks the interactive commands make before they place anything. Each
// one that fails has shown the user why (the command then answers kWarned).
#pragma once

#include "Hollvik/DeckSettings.h"
#include "geometry/Coord.h"

// An estimation run exists since loading. Members placed without one would
// carry no run number that any estimate counts.
bool RequireEstimationRun();

// The settings carry the product rows the deck settings dialog sets. A
// plan loaded with its take-off table enables the commands before that
// dialog has ever been confirmed.
bool RequireDeckProducts(const DeckSet& set);

// The two points of a picked line lie apart (more than 1 mm): a line of
// coinciding points has no direction to place along.
bool RequireDistinctPoints(const Coord& begin, const Coord& end);

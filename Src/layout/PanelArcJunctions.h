// Joins curved fascia boards to the straight fascia boards that touch their
// ends: one board runs through, the other is cut back to its inner face.
#pragma once

#include <cstddef>
#include <vector>

#include "Hollvik/LayoutRecords.h"

// Works on panels[first ..]: every board with more than four outline points
// (front points, then back points reversed) against every other board of two
// to four points. Changes outline points only; closed marks and flags stay.
void JoinPanelArcJunctions(std::vector<Board>& panels, std::size_t first, int board_direction);

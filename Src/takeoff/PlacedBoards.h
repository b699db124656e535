// Floor boards and fascia boards as they stand in the plan, and the length
// classes in which product line 2 buys its boards.
#pragma once

#include <functional>
#include <vector>

#include "Hollvik/LayoutRecords.h"
#include "takeoff/StockCutter.h"

// While a scope lives the board objects of the plan are read from the host
// once, and every pass that reads boards takes them from that reading: an
// estimate reads the plan many times over, and nothing changes the plan
// while it is counted.
class BoardReadingScope {
public:
    BoardReadingScope();
    ~BoardReadingScope();
    BoardReadingScope(const BoardReadingScope&) = delete;
    BoardReadingScope& operator=(const BoardReadingScope&) = delete;
};

// The objects of the board part placed by one estimation run whose
// thickness (their "ZZYZX") the test accepts, in element order. False when
// the objects cannot be counted.
bool ReadPlacedBoards(int libpart_index, int run, const std::function<bool(double)>& accepts_thickness,
                      std::vector<Board>* boards);

// Gives the board cutter of product line 2 its stock lengths.
void SetLine2BoardLengths(Stock& stock);

// Cuts the pieces of product line 2 into its board cutter: a piece of one
// of the seven length classes is only counted at first; then each class is
// cut as the stock lengths that hold a whole number of its pieces and one
// length for its remainder.
void CutLine2Pieces(const std::vector<double>& pieces, Stock& stock);

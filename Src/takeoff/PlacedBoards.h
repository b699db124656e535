// Floor boards and fascia boards as they stand in the plan, and the length
// classes in which product line 2 buys its boards.
#pragma once

#include <functional>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "Hollvik/LayoutRecords.h"
#include "geometry/SegmentGrid.h"
#include "takeoff/StockCutter.h"

// While a scope lives the board objects and the joint lines of the plan are
// read from the host once, and every pass takes them from that reading: an
// estimate reads the plan once for every run, and nothing changes the plan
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

// The joint lines of one pen (line type kJointLineType) in the plan, in
// element order, as read and lengthened at both ends by the reach of the
// crossing tests, with a grid over the lengthened ones.
struct PlanJointLines {
    bool counted = false;  // false: the lines could not be counted
    std::vector<Segment> as_read;
    std::vector<Coord> directions;  // unit directions of as_read
    std::vector<Segment> lengthened;
    SegmentGrid grid;
};

// Joint lines reach this far beyond their ends, so that one ending on a
// board line still cuts it.
constexpr double kJointExtension = 0.001;

// The plan's joint lines of that pen, valid until the next call outside a
// reading scope, or while the scope lives.
const PlanJointLines& ReadPlanJointLines(short pen);

// Gives the board cutter of product line 2 its stock lengths.
void SetLine2BoardLengths(Stock& stock);

// Cuts the pieces of product line 2 into its board cutter: a piece of one
// of the seven length classes is only counted at first; then each class is
// cut as the stock lengths that hold a whole number of its pieces and one
// length for its remainder.
void CutLine2Pieces(const std::vector<double>& pieces, Stock& stock);

// The item a single board of either product line is booked under.
constexpr int kSingleBoardItem = 101;

// A cutter's stock lengths (metres, shortest first) with the item and the
// size keys (millimetres) its opened lengths are booked under.
struct CutterSpec {
    int item;
    int count;
    double lengths[Stock::kSlots];
    int sizes[Stock::kSlots];
};

// The seven line-1 stock lengths, cut both for floor boards and for the
// pieces of a jointed fascia board.
constexpr CutterSpec Line1Cutter(int item) {
    return {item, 7, {0.882, 1.182, 1.482, 1.782, 2.082, 2.382, 2.682}, {882, 1182, 1482, 1782, 2082, 2382, 2682}};
}

// The cutter emptied and given the stock lengths of spec.
void PrepareCutter(Stock& stock, const CutterSpec& spec);
// Books the lengths opened in each of spec's slots under the current run's
// product line and colour.
void BookCutter(Hollvik& hollvik, const Stock& stock, const CutterSpec& spec);

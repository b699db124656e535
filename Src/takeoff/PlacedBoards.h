// Floor boards and fascia boards as they stand in the plan, and the length
// classes in which product line 2 buys its boards.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "Hollvik/LayoutRecords.h"
#include "takeoff/PlacedMembers.h"
#include "takeoff/StockCutter.h"

// The objects of the board part placed by one estimation run whose
// thickness (their "ZZYZX") the test accepts, in element order; read once
// while a PlanReadingScope (takeoff/PlacedMembers.h) lives. False when the
// objects cannot be counted.
bool ReadPlacedBoards(int libpart_index, int run, const std::function<bool(double)>& accepts_thickness,
                      std::vector<Board>* boards);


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

// A stock length also sold in packs: the pack's item, the lengths in a pack
// and the size key, one a slot of the cutter.
struct PackSpec {
    int pack_item;
    int per_pack;
    int size;
};

// Books, slot by slot, the lengths opened as whole packs and then the rest
// as single lengths.
template <size_t Slots>
void BookPacks(Hollvik& hollvik, const Stock& stock, const PackSpec (&packs)[Slots], int single_item, int line,
               int color) {
    for (size_t slot = 0; slot < Slots; ++slot) {
        const int lengths = stock.GetCount(static_cast<int>(slot));
        hollvik.AddTakeoff(line, color, packs[slot].pack_item, packs[slot].size, lengths / packs[slot].per_pack);
        hollvik.AddTakeoff(line, color, single_item, packs[slot].size, lengths % packs[slot].per_pack);
    }
}

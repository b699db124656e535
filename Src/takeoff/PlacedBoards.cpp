/*
 * Turns the placed objects of a run into boards, and cuts and books stock lengths. The slot number
 * ties a cutter's steps together: the length set in a slot, the count read from it and the size
 * key booked share one index. Lengths are therefore set before cutting, and booking comes last.
 */
#include "takeoff/PlacedBoards.h"

#include <cstddef>
#include <utility>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "takeoff/PlacedMembers.h"

namespace {

struct LengthClass {
    double from;       // shortest piece of the class
    double below;      // pieces of this length and more belong to the next
    int per_stock;     // pieces one stock length holds
    double whole;      // the stock length that holds per_stock pieces
    double remainder;  // the length cut for the pieces left over
};

// In each row per_stock times remainder gives whole: five of 0.72 fill 3.6, four of 0.75 fill 3.0.
constexpr LengthClass kLine2Classes[] = {
    {0.596, 0.71, 5, 3.6, 0.72}, {0.711, 0.745, 4, 3.0, 0.75}, {0.746, 0.895, 2, 1.8, 0.9},
    {0.896, 0.995, 3, 3.0, 1.0}, {0.996, 1.195, 3, 3.6, 1.2},  {1.196, 1.495, 2, 3.0, 1.5},
    {1.496, 1.795, 2, 3.6, 1.8},
};
constexpr size_t kClassCount = sizeof kLine2Classes / sizeof kLine2Classes[0];

constexpr double kLine2Lengths[] = {1.8, 3.0, 3.6};

// The index wraps round, so the closing edge is measured too; an outline whose points all coincide
// has no edge.
bool HasEdge(const std::vector<Coord>& points) {
    for (size_t i = 0; i < points.size(); ++i) {
        if ((points[(i + 1) % points.size()] - points[i]).GetLength() > 0.0) return true;
    }
    return false;
}

}  // namespace

// Appends to boards without clearing it. True means the members could be read, even when none of
// them became a board.
bool ReadPlacedBoards(int libpart_index, int run, const std::function<bool(double)>& accepts_thickness,
                      std::vector<Board>* boards) {
    const std::vector<const PlacedMember*>* members = ReadPlacedMembersOfRun(libpart_index, run);
    if (members == nullptr) return false;
    boards->reserve(boards->size() + members->size());
    for (const PlacedMember* member : *members) {
        if (!member->zzyzx || !member->num_coords) continue;
        if (member->outline.size() < 2 || !HasEdge(member->outline)) continue;
        if (!accepts_thickness(*member->zzyzx)) continue;
        Board board;
        Hollvik::MakeBoardFromOutline(&board, member->outline, member->flags.value_or(0));
        boards->push_back(std::move(board));
    }
    return true;
}

// Sets slots 0 to 2 without resetting the cutter, unlike PrepareCutter.
void SetLine2BoardLengths(Stock& stock) {
    for (size_t i = 0; i < sizeof kLine2Lengths / sizeof kLine2Lengths[0]; ++i)
        stock.length[i] = kLine2Lengths[i];
}

// Seven pieces of 0.65 fall in the first class: 7 / 5 gives one cut of 3.6, and 7 % 5 gives two
// cuts of 0.72. A piece in no class is cut at its own length at once, ahead of all the counted
// ones.
void CutLine2Pieces(const std::vector<double>& pieces, Stock& stock) {
    int counted[kClassCount] = {};
    for (double piece : pieces) {
        size_t c = 0;
        while (c < kClassCount && !(kLine2Classes[c].from <= piece && piece < kLine2Classes[c].below)) ++c;
        if (c < kClassCount) {
            ++counted[c];
        } else {
            stock.Cut(piece);
        }
    }
    for (size_t c = 0; c < kClassCount; ++c) {
        const LengthClass& cls = kLine2Classes[c];
        for (int n = counted[c] / cls.per_stock; n > 0; --n) stock.Cut(cls.whole);
        for (int n = counted[c] % cls.per_stock; n > 0; --n) stock.Cut(cls.remainder);
    }
}

void PrepareCutter(Stock& stock, const CutterSpec& spec) {
    stock.Reset();
    for (int i = 0; i < spec.count; ++i) stock.length[i] = spec.lengths[i];
}

// Needs the spec the cutter was prepared with, since slot i is booked under sizes[i].
void BookCutter(Hollvik& hollvik, const Stock& stock, const CutterSpec& spec) {
    for (int i = 0; i < spec.count; ++i)
        hollvik.AddTakeoff(g_deckset.deck_line, g_deckset.color, spec.item, spec.sizes[i], stock.GetCount(i));
}

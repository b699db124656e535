#include "takeoff/StockCutter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Lost with every piece taken from an offcut or from a newly opened length.
constexpr double kSawKerf = 0.005;
// A piece is taken by the first length it stays below by this much; it
// lets a piece equal to a stock length take that length, not a longer one.
constexpr double kLengthTolerance = 0.0001;

}  // namespace

void Stock::Reset() {
    std::fill(std::begin(length), std::end(length), 0.0);
    std::fill(std::begin(count), std::end(count), 0);
    offcuts.clear();
    reused = 0;
}

int32_t Stock::GetCount(int slot) const {
    if (slot < 0 || slot >= kSlots) return 0;
    return count[slot];
}

void Stock::Cut(double piece) {
    // A piece without a length (from a broken outline) would never come to
    // an end in the whole-length loop below.
    if (!std::isfinite(piece)) return;

    if (CutFromOffcut(piece)) return;

    // Pieces longer than the longest length take whole lengths, which leave
    // no offcut and lose no kerf.
    int longest = LongestSlot();
    if (longest >= 0) {
        while (piece > length[longest]) {
            ++count[longest];
            piece -= length[longest];
        }
    }

    if (CutFromOffcut(piece)) return;

    for (int i = 0; i < kSlots && length[i] > 0.0; ++i) {
        if (piece > kLengthTolerance && piece < length[i] + kLengthTolerance) {
            ++count[i];
            offcuts.Insert(length[i] - (piece + kSawKerf));
            return;
        }
    }
    // What is left is too short to count.
}

bool Stock::CutFromOffcut(double piece) {
    // In ascending order the shortest offcut that takes the piece is the
    // first one not below it; offcuts of equal length are alike.
    if (!offcuts.ReplaceFirstNotBelow(piece, [piece](double offcut) { return offcut - (piece + kSawKerf); }))
        return false;
    ++reused;
    return true;
}

int Stock::LongestSlot() const {
    int longest = -1;
    for (int i = 0; i < kSlots && length[i] > 0.0; ++i) longest = i;
    return longest;
}

// Cutting pieces from stock lengths with offcuts and the saw kerf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iostream>
#include <limits>
#include <random>
#include <vector>

#include "takeoff/StockCutter.h"

namespace {

// Feeds pieces to a Stock and checks how many stock lengths it counts, which offcuts remain and
// how often an offcut was reused. SetLengths prepares the cutter, Cut is called piece by piece,
// and Counts and ExpectOffcuts read the state that has built up, so the order of the pieces
// matters. The last test cuts random sets of pieces and compares the length bought with the least
// possible, found by trying all groupings.
constexpr double kNear = 1e-9;

// Reset has to come first, as it clears the lengths too. Slots beyond the given lengths stay 0,
// and the list must not be longer than Stock::kSlots.
void SetLengths(Stock& stock, const std::vector<double>& lengths) {
    stock.Reset();
    for (size_t i = 0; i < lengths.size(); ++i) stock.length[i] = lengths[i];
}

std::vector<int> Counts(const Stock& stock, int slots) {
    std::vector<int> counts;
    for (int i = 0; i < slots; ++i) counts.push_back(stock.GetCount(i));
    return counts;
}

std::vector<double> SortedOffcuts(const Stock& stock) {
    return stock.offcuts.Values();
}

void ExpectOffcuts(const Stock& stock, const std::vector<double>& expected) {
    std::vector<double> offcuts = SortedOffcuts(stock);
    // Fatal, so the loop below cannot index past the shorter list.
    ASSERT_EQ(offcuts.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(offcuts[i], expected[i], kNear) << i;
}

// Both lists are ascending, which ShortestFittingLength relies on when it returns the first length
// that fits.
const std::vector<double> kLine2Lengths = {1.8, 3.0, 3.6};
const std::vector<double> kLine1Lengths = {0.882, 1.182, 1.482, 1.782, 2.082, 2.382, 2.682};

// Stock lengths and the longest piece (metres) of a family of random cuts.
struct CutterFamily {
    const char* name;
    std::vector<double> lengths;
    double longest_piece;
};

// The expected values are running totals after the step, not the change it makes.
struct CutStep {
    double piece;
    std::vector<int> counts;
    int reused;
    std::vector<double> offcuts;
};

// An offcut is the length less the piece less the kerf of 0.005: 3.0 - 2.5 - 0.005 = 0.495, then
// 0.495 - 0.4 - 0.005 = 0.09. For 7.5 the rest is 7.5 - 2 x 3.6 = 0.3, leaving 1.495 of a 1.8. A
// piece as long as its stock length leaves -0.005, which stays in the list.
TEST(StockCutterTest, WorkedSequenceOfTheBoardCutter) {
    const CutStep steps[] = {
        // 3.0 is the first length that 2.5 stays below.
        {2.5, {0, 1, 0}, 0, {0.495}},
        // Fits the offcut.
        {0.4, {0, 1, 0}, 1, {0.09}},
        // Two whole 3.6 lengths, the rest 0.3 from a new 1.8.
        {7.5, {1, 1, 2}, 1, {0.09, 1.495}},
        // Equal to the longest length: taken whole by it, not split.
        {3.6, {1, 1, 3}, 1, {-0.005, 0.09, 1.495}},
    };
    Stock stock;
    SetLengths(stock, kLine2Lengths);
    for (const CutStep& step : steps) {
        SCOPED_TRACE(step.piece);
        stock.Cut(step.piece);
        EXPECT_EQ(Counts(stock, 3), step.counts);
        EXPECT_EQ(stock.GetReused(), step.reused);
        ExpectOffcuts(stock, step.offcuts);
    }

    stock.Reset();
    EXPECT_EQ(Counts(stock, Stock::kSlots), std::vector<int>(Stock::kSlots, 0));
    EXPECT_TRUE(stock.offcuts.empty());
    EXPECT_EQ(stock.GetReused(), 0);
    // The lengths are gone as well, so a cutter needs new ones after Reset.
    for (double length : stock.length) EXPECT_EQ(length, 0.0);
}

struct SinglePieceCase {
    const char* what;
    std::vector<double> pieces;
    std::vector<int> counts;
    int reused;
};

TEST(StockCutterTest, ComparisonsAtTheLimits) {
    const SinglePieceCase cases[] = {
        {"equal to a stock length takes that length", {3.0}, {0, 1, 0}, 0},
        {"just below a length plus its tolerance takes it", {1.80009}, {1, 0, 0}, 0},
        {"beyond a length plus its tolerance takes the next", {1.8002}, {0, 1, 0}, 0},
        {"above the longest takes it whole and the rest anew", {3.7}, {1, 0, 1}, 0},
        {"a rest of 0.0001 or less is dropped", {3.6 + 0.00005}, {0, 0, 1}, 0},
        {"twice the longest is two lengths of it", {7.2}, {0, 0, 2}, 0},
        {"the shortest fitting offcut is used", {2.4, 1.5, 0.3}, {1, 1, 0}, 1},
        {"a zero piece without offcut counts nothing", {0.0}, {0, 0, 0}, 0},
        {"a negative piece reduces an offcut and counts as reused", {1.0, -0.2}, {1, 0, 0}, 1},
        {"an endless piece is dropped", {std::numeric_limits<double>::infinity()}, {0, 0, 0}, 0},
        {"a piece without a length is dropped", {std::numeric_limits<double>::quiet_NaN()}, {0, 0, 0}, 0},
    };
    for (const SinglePieceCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new cutter per case, so no offcut carries over.
        Stock stock;
        SetLengths(stock, kLine2Lengths);
        for (double piece : c.pieces) stock.Cut(piece);
        EXPECT_EQ(Counts(stock, 3), c.counts);
        EXPECT_EQ(stock.GetReused(), c.reused);
    }
}

TEST(StockCutterTest, PieceEqualToAnOffcutFitsIt) {
    for (double beyond : {0.0, 1e-9}) {
        SCOPED_TRACE(beyond);
        Stock stock;
        SetLengths(stock, kLine2Lengths);
        stock.Cut(1.0);
        stock.Cut(stock.offcuts.Values().front() + beyond);
        EXPECT_EQ(stock.GetCount(0), beyond == 0.0 ? 1 : 2);
        EXPECT_EQ(stock.GetReused(), beyond == 0.0 ? 1 : 0);
    }
}

TEST(StockCutterTest, ShortestFittingOffcutIsReducedByPieceAndKerf) {
    Stock stock;
    SetLengths(stock, kLine2Lengths);
    stock.Cut(2.4);  // offcut 0.595
    stock.Cut(1.5);  // offcut 0.295
    stock.Cut(0.29);
    // 0.295 - 0.29 - 0.005 leaves 0, which remains listed, and the longer offcut is untouched.
    ExpectOffcuts(stock, {0.0, 0.595});
    EXPECT_EQ(stock.GetReused(), 1);
}

TEST(StockCutterTest, WholeLengthsLeaveNoOffcutButTheRestDoes) {
    // A 3.0 m floor board of product line 1: one whole 2.682 length, the
    // rest 0.318 from a new 0.882 length.
    Stock stock;
    SetLengths(stock, kLine1Lengths);
    stock.Cut(3.0);
    EXPECT_EQ(Counts(stock, 7), (std::vector<int>{1, 0, 0, 0, 0, 0, 1}));
    // 0.323 is the rest of 0.318 plus the kerf. The whole 2.682 adds no entry, not even a negative
    // one.
    ExpectOffcuts(stock, {0.882 - 0.323});
}

TEST(StockCutterTest, WithoutLengthsOnlyOffcutsTakePieces) {
    Stock stock;
    SetLengths(stock, kLine2Lengths);
    stock.Cut(1.0);
    // Lengths cleared but the offcut kept: the users never do this, but a
    // cutter without lengths must neither hang nor count.
    std::fill(std::begin(stock.length), std::end(stock.length), 0.0);
    // Fits the 0.795 left by the first cut and is the one reuse; the 5.0 after it finds neither an
    // offcut nor a length and is dropped.
    stock.Cut(0.5);
    stock.Cut(5.0);
    EXPECT_EQ(Counts(stock, Stock::kSlots), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(stock.GetReused(), 1);
}

// Probes the first index outside the slots on either side.
TEST(StockCutterTest, CountOutsideTheSlotsIsZero) {
    Stock stock;
    SetLengths(stock, kLine2Lengths);
    stock.Cut(1.0);
    EXPECT_EQ(stock.GetCount(-1), 0);
    EXPECT_EQ(stock.GetCount(Stock::kSlots), 0);
    EXPECT_EQ(stock.GetCount(0), 1);
}

// ---------------------------------------------------------------------------
// The ordered offcuts against the rule as written: the offcut list sorted
// before every cut and walked from its start. Over seeded random pieces, the
// same lengths opened, the same pieces reused and the same offcuts left.

struct PlainCutter {
    std::vector<double> length;
    std::vector<int> count;
    std::vector<double> offcuts;
    int reused = 0;

    bool FromOffcut(double piece) {
        for (double& offcut : offcuts) {
            if (!(piece > offcut)) {
                offcut -= piece + kPlainKerf;
                ++reused;
                return true;
            }
        }
        return false;
    }
    void Cut(double piece) {
        std::sort(offcuts.begin(), offcuts.end());
        if (FromOffcut(piece)) return;
        const double longest = length.back();
        while (piece > longest) {
            ++count.back();
            piece -= longest;
        }
        if (FromOffcut(piece)) return;
        for (size_t i = 0; i < length.size(); ++i) {
            if (piece > 0.0001 && piece < length[i] + 0.0001) {
                ++count[i];
                offcuts.push_back(length[i] - (piece + kPlainKerf));
                return;
            }
        }
    }
    static constexpr double kPlainKerf = 0.005;
};

TEST(StockCutterTest, OrderedOffcutsTakeWhatThePlainWalkTakes) {
    // Pieces in whole millimetres meet offcuts of equal length often; the
    // longest pieces take whole lengths.
    const CutterFamily families[] = {
        {"line 2 boards", kLine2Lengths, 9.0},
        {"line 1 boards", kLine1Lengths, 3.0},
        {"one length", {2.0}, 2.5},
    };
    std::mt19937 random(16);
    for (const CutterFamily& family : families) {
        SCOPED_TRACE(family.name);
        for (int instance = 0; instance < 40; ++instance) {
            Stock stock;
            SetLengths(stock, family.lengths);
            PlainCutter plain{family.lengths, std::vector<int>(family.lengths.size(), 0), {}, 0};
            std::uniform_int_distribution<int> millimetres(-5, int(family.longest_piece * 1000));
            std::uniform_int_distribution<int> pieces(1, 400);
            for (int n = pieces(random); n > 0; --n) {
                const double piece = millimetres(random) / 1000.0;
                stock.Cut(piece);
                plain.Cut(piece);
            }
            ASSERT_EQ(Counts(stock, int(family.lengths.size())), plain.count) << instance;
            ASSERT_EQ(stock.GetReused(), plain.reused) << instance;
            std::sort(plain.offcuts.begin(), plain.offcuts.end());
            ASSERT_EQ(SortedOffcuts(stock), plain.offcuts) << instance;
        }
    }
}

// ---------------------------------------------------------------------------
// First fit against the best possible cutting. A set of pieces fits into one
// stock length S when the pieces plus a kerf between every two of them stay
// within S (the offcut test of the cutter), or when it is a single piece
// below S + 0.0001. The optimum buys the least total length.

constexpr double kKerf = 0.005;
// Sums of decimal fractions carry rounding errors. Without this slack a group that exactly fills a
// length could be rejected, and the optimum would come out too high.
constexpr double kFitSlack = 1e-9;

double ShortestFittingLength(const std::vector<double>& lengths, const std::vector<double>& pieces) {
    double sum = 0.0;
    for (double p : pieces) sum += p;
    sum += kKerf * double(pieces.size() - 1);
    for (double s : lengths) {
        if (pieces.size() == 1 ? pieces[0] < s + 0.0001 : sum <= s + kFitSlack) return s;
    }
    // Makes a grouping that fits no length lose against any other in the minimum.
    return std::numeric_limits<double>::infinity();
}

// Every partition of the pieces into groups, each group in the shortest
// length that holds it.
double OptimumTotal(const std::vector<double>& lengths, const std::vector<double>& pieces) {
    double best = std::numeric_limits<double>::infinity();
    std::vector<std::vector<double>> groups;
    // Puts piece i into each existing group in turn and then into a group of its own, so each
    // partition comes up once. The number grows quickly: 8 pieces have 4140 partitions. A
    // std::function is used because the lambda calls itself by name.
    std::function<void(size_t)> place = [&](size_t i) {
        if (i == pieces.size()) {
            double total = 0.0;
            for (const auto& g : groups) total += ShortestFittingLength(lengths, g);
            best = std::min(best, total);
            return;
        }
        for (size_t g = 0; g < groups.size(); ++g) {
            groups[g].push_back(pieces[i]);
            place(i + 1);
            // Undoes the placement so that the next group is tried from the same state.
            groups[g].pop_back();
        }
        groups.push_back({pieces[i]});
        place(i + 1);
        groups.pop_back();
    };
    place(0);
    return best;
}

// Cuts the pieces in the order given, without sorting, and adds up what was bought; offcuts left
// over earn no credit.
double FirstFitTotal(const std::vector<double>& lengths, const std::vector<double>& pieces) {
    Stock stock;
    SetLengths(stock, lengths);
    for (double p : pieces) stock.Cut(p);
    double total = 0.0;
    for (size_t i = 0; i < lengths.size(); ++i) total += stock.GetCount(int(i)) * lengths[i];
    return total;
}

TEST(StockCutterTest, FirstFitNeverBeatsTheOptimum) {
    const CutterFamily families[] = {
        {"floor boards of line 2", kLine2Lengths, 3.6},
        {"floor boards of line 1", kLine1Lengths, 2.682},
    };
    std::mt19937 random(20240611);
    for (const CutterFamily& family : families) {
        SCOPED_TRACE(family.name);
        constexpr int kInstances = 150;
        double worst = 1.0, sum_ratio = 0.0;
        int optimal = 0;
        for (int n = 0; n < kInstances; ++n) {
            std::uniform_int_distribution<int> count(2, 8);
            std::uniform_int_distribution<int> millimetres(200, int(family.longest_piece * 1000));
            std::vector<double> pieces(count(random));
            for (double& p : pieces) p = millimetres(random) / 1000.0;

            double first_fit = FirstFitTotal(family.lengths, pieces);
            double optimum = OptimumTotal(family.lengths, pieces);
            ASSERT_LE(optimum, first_fit + kNear) << "the cutter bought less than any cutting can";
            double ratio = first_fit / optimum;
            worst = std::max(worst, ratio);
            sum_ratio += ratio;
            if (ratio < 1.0 + kNear) ++optimal;
        }
        std::cout << "[ first fit ] " << family.name << ": " << optimal << " of " << kInstances
                  << " instances optimal, mean " << sum_ratio / kInstances << " x optimum, worst " << worst
                  << " x optimum\n";
        ::testing::Test::RecordProperty(std::string(family.name) + " worst", std::to_string(worst));
    }
}

}  // namespace

// The blocked offcut list answers as an ordered multiset of the lengths:
// seeded runs of insertions and replacements, long enough to split blocks
// and to empty them again, compared step by step.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>
#include <vector>

#include "takeoff/OffcutList.h"

namespace {

// The multiset's own form of the replacement: false when nothing is taken.
bool ReplaceInSet(std::multiset<double>& set, double piece, double cut, double* taken) {
    auto fit = set.lower_bound(piece);
    if (fit == set.end()) return false;
    *taken = *fit;
    set.erase(fit);
    set.insert(*taken - cut);
    return true;
}

TEST(OffcutListTest, AnswersAsAnOrderedMultiset) {
    std::mt19937 random(77);
    // Lengths in whole millimetres meet equal ones often; a negative cut
    // makes an offcut longer.
    std::uniform_int_distribution<int> millimetres(-50, 3000), cut_mm(-20, 900), action(0, 9);
    for (int instance = 0; instance < 6; ++instance) {
        SCOPED_TRACE(instance);
        OffcutList list;
        std::multiset<double> set;
        // Growing first (blocks split), then mostly replacing and taking
        // short lengths out of the way.
        const int steps = 3000 + 2000 * instance;
        for (int step = 0; step < steps; ++step) {
            const bool growing = step < steps / 2;
            if (action(random) < (growing ? 7 : 2)) {
                const double length = millimetres(random) / 1000.0;
                list.Insert(length);
                set.insert(length);
            } else {
                const double piece = millimetres(random) / 1000.0;
                const double cut = cut_mm(random) / 1000.0;
                double taken_from_set = 0.0, taken = 0.0;
                const bool in_set = ReplaceInSet(set, piece, cut, &taken_from_set);
                const bool in_list = list.ReplaceFirstNotBelow(piece, [&](double offcut) {
                    taken = offcut;
                    return offcut - cut;
                });
                ASSERT_EQ(in_list, in_set) << step;
                if (in_set) {
                    ASSERT_EQ(taken, taken_from_set) << step;
                }
            }
            ASSERT_EQ(list.size(), set.size()) << step;
            if (step % 97 == 0) {
                ASSERT_EQ(list.Values(), std::vector<double>(set.begin(), set.end())) << step;
            }
        }
        EXPECT_EQ(list.Values(), std::vector<double>(set.begin(), set.end()));
        EXPECT_GT(set.size(), 4 * OffcutList::kBlockSize);
    }
}

TEST(OffcutListTest, EmptiedBlocksAndAClearedListTakeNothing) {
    OffcutList list;
    EXPECT_FALSE(list.ReplaceFirstNotBelow(-1e300, [](double v) { return v; }));
    for (int i = 0; i < int(3 * OffcutList::kBlockSize); ++i) list.Insert(i);
    // The longest ones taken away one by one, each block emptied in turn.
    for (int i = int(3 * OffcutList::kBlockSize) - 1; i >= 0; --i) {
        double taken = -1.0;
        ASSERT_TRUE(list.ReplaceFirstNotBelow(i, [&](double v) {
            taken = v;
            return -1.0 - v;
        }));
        ASSERT_EQ(taken, double(i));
        ASSERT_FALSE(list.ReplaceFirstNotBelow(i, [](double v) { return v; }));
    }
    EXPECT_EQ(list.size(), 3 * OffcutList::kBlockSize);
    EXPECT_EQ(list.Values().back(), -1.0);
    list.clear();
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.Values().empty());
    EXPECT_FALSE(list.ReplaceFirstNotBelow(-1e300, [](double v) { return v; }));
}

}  // namespace

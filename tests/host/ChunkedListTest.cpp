// The chunked list the plan keeps its elements in answers as a deque does,
// over random pushes and pops across chunk borders, and never moves a value
// while it is in the list.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "ChunkedList.h"

namespace {

using planhost::ChunkedList;

// Three values a chunk: every few steps cross a border.
using SmallChunks = ChunkedList<std::string, 3>;

void ExpectSameAs(const std::deque<std::string>& plain, const SmallChunks& chunked) {
    ASSERT_EQ(chunked.size(), plain.size());
    EXPECT_EQ(chunked.empty(), plain.empty());
    for (size_t i = 0; i < plain.size(); ++i) EXPECT_EQ(chunked[i], plain[i]) << "at " << i;
    std::vector<std::string> walked;
    chunked.ForEach([&](const std::string& value) { walked.push_back(value); });
    EXPECT_EQ(walked, std::vector<std::string>(plain.begin(), plain.end()));
}

TEST(ChunkedListTest, AnswersAsADequeOverRandomPushesAndPops) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        std::deque<std::string> plain;
        SmallChunks chunked;
        for (int step = 0; step < 300; ++step) {
            // Pushes win slightly, so the lists grow over many chunks and shrink back.
            if (plain.empty() || random() % 5 < 3) {
                std::string value = "v" + std::to_string(step);
                plain.push_back(value);
                chunked.push_back(value);
            } else {
                EXPECT_EQ(chunked.back(), plain.back());
                plain.pop_back();
                chunked.pop_back();
            }
            if (!plain.empty() && random() % 7 == 0) {
                size_t at = random() % plain.size();
                plain[at] += "*";
                chunked[at] += "*";
            }
            ExpectSameAs(plain, chunked);
        }
        chunked.clear();
        EXPECT_TRUE(chunked.empty());
        EXPECT_EQ(chunked.size(), 0u);
    }
}

TEST(ChunkedListTest, ValuesStayInPlaceWhileTheListGrowsAndShrinks) {
    SmallChunks chunked;
    std::vector<const std::string*> places;
    for (int i = 0; i < 10; ++i) {
        chunked.push_back(std::to_string(i));
        places.push_back(&chunked[size_t(i)]);
    }
    for (int i = 0; i < 20; ++i) chunked.push_back("more");
    for (int i = 0; i < 22; ++i) chunked.pop_back();  // back to 8 values, across a chunk border
    ASSERT_EQ(chunked.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(&chunked[i], places[i]);
        EXPECT_EQ(chunked[i], std::to_string(i));
    }
}

}  // namespace

// The example home's product master: readable as it stands, the cp932 form
// of its reviewed UTF-8 source, and with a row for every key a take-off
// pass can book.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Encoding.h"
#include "Hollvik/Hollvik.h"
#include "support/TestHost.h"

namespace {

using hollvik_test::TestHost;
using Key = std::tuple<int, int, int, int>;

const std::string kExampleMaster = PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv";
const std::string kExampleSource = PLANHOST_SOURCE_DIR "/examples/master/hollvik_master.utf8.csv";

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every booking the passes make, by product line, colour, item and size key.
std::set<Key> BookableKeys() {
    std::set<Key> keys;
    const int line1_lengths[] = {882, 1182, 1482, 1782, 2082, 2382, 2682};
    for (int c = 1; c <= 3; ++c) {
        // Floor boards and fascia boards.
        for (int size : line1_lengths) {
            keys.insert({1, c, 101, size});
            keys.insert({1, c, 220, size});
        }
        for (int size : {1800, 3000, 3600}) keys.insert({2, c, 101, size});
        keys.insert({2, c, 106, 1800});
        keys.insert({2, c, 104, 3000});
        keys.insert({2, c, 103, 3600});
        for (int size : {1826, 2626, 3626}) keys.insert({1, c, 210, size});
        for (int size : {2000, 3000, 4000}) keys.insert({1, c, 230, size});
        keys.insert({1, c, 500, 60});
        // Fences, posts and gates of line 1; handrails and posts of line 2.
        for (int item : {610, 611, 620, 630, 631, 640, 641, 650, 660, 670, 680, 690, 710, 720, 730, 740, 750})
            for (int height : {800, 1000}) keys.insert({1, c, item, height});
        for (int item : {610, 620, 630}) keys.insert({2, c, item, 800});
        // Steps of either line, inspection hatches.
        for (int line : {1, 2})
            for (int item : {810, 820}) keys.insert({line, c, item, 0});
        keys.insert({1, c, 900, 0});
    }
    // Joists.
    for (int item : {310, 320})
        for (int size : {1800, 2600, 3600}) keys.insert({3, 0, item, size});
    keys.insert({2, 3, 331, 3000});
    keys.insert({2, 3, 331, 3600});
    keys.insert({2, 3, 334, 3600});
    keys.insert({2, 3, 336, 3000});
    // Pillars.
    keys.insert({3, 0, 410, 10});
    for (int kind : {10, 20, 30, 40, 50}) keys.insert({3, 0, 420, kind});
    for (int item : {431, 432})
        for (int size : {2000, 3000, 4000}) keys.insert({2, 3, item, size});
    // Fixings.
    for (int kind : {10, 20, 30, 40, 50}) keys.insert({1, 0, 500, kind});
    for (int kind : {10, 20, 40}) keys.insert({2, 0, 500, kind});
    for (int c : {1, 2}) keys.insert({2, c, 500, 30});
    return keys;
}

TEST(ExampleMasterTest, IsTheCp932FormOfItsSource) {
    std::string source = ReadBytes(kExampleSource);
    ASSERT_FALSE(source.empty());
    auto cp932 = planhost::Utf8ToCp932(source);
    ASSERT_TRUE(cp932.has_value());
    std::string crlf;
    for (char byte : *cp932) crlf += byte == '\n' ? std::string("\r\n") : std::string(1, byte);
    EXPECT_EQ(ReadBytes(kExampleMaster), crlf) << "run scripts/make_example_master.sh";
}

TEST(ExampleMasterTest, HasOneRowForEveryBookableKey) {
    TestHost host;
    ASSERT_EQ(host.SetupErrors(), "");
    host.Connect();
    host.WriteHomeFile("Add-Ons/hollvik_master.csv", ReadBytes(kExampleMaster));

    Hollvik hollvik;
    ASSERT_EQ(hollvik.ReadMasterCsv(), 0);
    EXPECT_TRUE(host.Messages().empty()) << "every line is a record or a comment";

    std::multiset<Key> rows;
    for (const MasterRecord& r : hollvik.m_master) {
        EXPECT_GT(r.price, 0) << r.code;
        rows.insert({r.line, r.color, r.item, r.size});
    }
    std::set<Key> bookable = BookableKeys();
    for (const Key& key : bookable) {
        EXPECT_EQ(rows.count(key), 1u) << std::get<0>(key) << "," << std::get<1>(key) << ","
                                       << std::get<2>(key) << "," << std::get<3>(key);
    }
    // Nothing beside them: a row no pass books is a row nobody checks.
    EXPECT_EQ(rows.size(), bookable.size());
}

}  // namespace

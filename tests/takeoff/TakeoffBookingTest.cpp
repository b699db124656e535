// Bookings on the master rows and the three keyed lookups.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "support/TestHost.h"

namespace {

using hollvik_test::TestHost;

// The whole message list is compared with this text, so a changed character or one extra message
// fails a test.
const std::string kNoRow = "検索パラ-メータが不正です。";

// Price comes before the four keys here, while the lookups take only line, colour, item and size,
// in that order.
MasterRecord Row(const char* code, const char* name, int price, int line, int color, int item, int size) {
    MasterRecord row;
    // strncpy pads short texts with zeros but never touches the last byte, so a text that fills
    // the array relies on that byte being zero already.
    std::strncpy(row.code, code, sizeof row.code - 1);
    std::strncpy(row.name, name, sizeof row.name - 1);
    row.price = price;
    row.line = line;
    row.color = color;
    row.item = item;
    row.size = size;
    return row;
}

class TakeoffBookingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works on a host
        // that did not start.
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        // The position in this list is the key in m_takeoff, so reordering rows breaks the at(0),
        // at(1) and at(4) checks.
        m_hollvik.m_master = {
            Row("O101-882", "床材 882", 1980, 1, 1, 101, 882),      // 0
            Row("O101-1182", "床材 1182", 2480, 1, 1, 101, 1182),   // 1
            Row("O101-882B", "床材 882 別", 9999, 1, 1, 101, 882),  // 2: same keys as row 0
            Row("M500-40", "束柱固定金具", 450, 2, 0, 500, 40),     // 3
        };
    }
    size_t MessageCount() const { return m_host.Messages().size(); }

    // Members are destroyed in reverse order, so the host outlives the Hollvik object that talks
    // to it.
    TestHost m_host;
    Hollvik m_hollvik;
};

TEST_F(TakeoffBookingTest, BookingsOnOneRowAddUp) {
    // 3 + 4 = 7 pieces at 1980 make 13860; had row 2 been picked, its price of 9999 would give
    // 69993.
    EXPECT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, 3));
    EXPECT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, 4));
    ASSERT_EQ(m_hollvik.m_takeoff.size(), 1u);
    // The first of two rows with the same keys takes every booking.
    const TakeoffRow& row = m_hollvik.m_takeoff.at(0);
    EXPECT_STREQ(row.name, "床材 882");
    EXPECT_EQ(row.unit_price, 1980);
    EXPECT_EQ(row.qty, 7);
    EXPECT_EQ(row.amount, 13860);
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(TakeoffBookingTest, QuantityZeroBooksNothingAndSaysNothing) {
    EXPECT_FALSE(m_hollvik.AddTakeoff(1, 1, 101, 882, 0));
    // These keys match no row, yet with quantity 0 not even the missing-row message may appear.
    EXPECT_FALSE(m_hollvik.AddTakeoff(9, 9, 999, 9, 0));
    EXPECT_TRUE(m_hollvik.m_takeoff.empty());
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(TakeoffBookingTest, NegativeQuantitiesLowerOrOpenAnEntry) {
    // 5 - 2 leaves 3 pieces, and the amount follows the new quantity: 3 x 1980 = 5940.
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, 5));
    EXPECT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, -2));
    EXPECT_EQ(m_hollvik.m_takeoff.at(0).qty, 3);
    EXPECT_EQ(m_hollvik.m_takeoff.at(0).amount, 5940);

    // Row 1 has no booking yet, so the entry starts below zero: -2 x 2480 = -4960.
    EXPECT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 1182, -2));
    EXPECT_EQ(m_hollvik.m_takeoff.at(1).qty, -2);
    EXPECT_EQ(m_hollvik.m_takeoff.at(1).amount, -4960);
}

TEST_F(TakeoffBookingTest, MissingRowIsToldOncePerBooking) {
    // The first call misses row 0 by its colour alone, the second by its size alone, so every key
    // has to match.
    EXPECT_FALSE(m_hollvik.AddTakeoff(1, 2, 101, 882, 1));
    EXPECT_FALSE(m_hollvik.AddTakeoff(1, 1, 101, 883, 6));
    EXPECT_TRUE(m_hollvik.m_takeoff.empty());
    EXPECT_EQ(m_host.Messages(), (std::vector<std::string>{kNoRow, kNoRow}));
}

TEST_F(TakeoffBookingTest, MapListsRowsInMasterOrder) {
    // Booked as rows 3, 1, 0 but listed as 0, 1, 3, because the map sorts by master position and
    // not by time of booking.
    ASSERT_TRUE(m_hollvik.AddTakeoff(2, 0, 500, 40, 12));
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 1182, 1));
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, 2));
    std::vector<size_t> order;
    for (const auto& entry : m_hollvik.m_takeoff) order.push_back(entry.first);
    EXPECT_EQ(order, (std::vector<size_t>{0, 1, 3}));
}

TEST_F(TakeoffBookingTest, FindMasterCopiesTheFirstMatchingRow) {
    MasterRecord found;
    ASSERT_TRUE(m_hollvik.FindMaster(1, 1, 101, 882, &found));
    EXPECT_STREQ(found.code, "O101-882");
    EXPECT_STREQ(found.name, "床材 882");
    EXPECT_EQ(found.price, 1980);
    EXPECT_EQ(found.line, 1);
    EXPECT_EQ(found.color, 1);
    EXPECT_EQ(found.item, 101);
    EXPECT_EQ(found.size, 882);
    EXPECT_EQ(MessageCount(), 0u);

    // Filled with recognisable values to show that a failed FindMaster leaves the caller's record
    // alone, unlike GetTakeoff, which clears its row.
    MasterRecord untouched = Row("KEEP", "keep", 7, 7, 7, 7, 7);
    EXPECT_FALSE(m_hollvik.FindMaster(2, 3, 431, 2000, &untouched));
    EXPECT_STREQ(untouched.code, "KEEP");
    EXPECT_EQ(untouched.price, 7);
    EXPECT_EQ(m_host.Messages(), std::vector<std::string>{kNoRow});
}

TEST_F(TakeoffBookingTest, GetTakeoffAnswersOnlyBookedRowsAndNeverTells) {
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 101, 882, 2));

    TakeoffRow row;
    ASSERT_TRUE(m_hollvik.GetTakeoff(1, 1, 101, 882, &row));
    EXPECT_STREQ(row.name, "床材 882");
    EXPECT_EQ(row.unit_price, 1980);
    EXPECT_EQ(row.qty, 2);
    EXPECT_EQ(row.amount, 3960);

    // A row without a booking and keys without a row: false, the row cleared.
    struct Keys {
        int line, color, item, size;
    };
    for (const Keys& k : {Keys{1, 1, 101, 1182}, Keys{5, 5, 555, 5}}) {
        // Starting from a real booking makes any field that is not cleared show up.
        TakeoffRow stale = row;
        EXPECT_FALSE(m_hollvik.GetTakeoff(k.line, k.color, k.item, k.size, &stale));
        EXPECT_STREQ(stale.name, "");
        EXPECT_EQ(stale.unit_price, 0);
        EXPECT_EQ(stale.qty, 0);
        EXPECT_EQ(stale.amount, 0);
    }
    EXPECT_EQ(MessageCount(), 0u);
}

TEST_F(TakeoffBookingTest, LongestNameIsCopiedWhole) {
    std::string name(127, 'n');
    // Four rows come from SetUp, so this one gets position 4. The 127 characters need 128 bytes
    // with the terminator.
    m_hollvik.m_master.push_back(Row("LONG", name.c_str(), 1, 1, 1, 1, 1));
    ASSERT_TRUE(m_hollvik.AddTakeoff(1, 1, 1, 1, 1));
    EXPECT_EQ(std::string(m_hollvik.m_takeoff.at(4).name), name);
}

}  // namespace

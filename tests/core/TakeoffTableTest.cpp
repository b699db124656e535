// The take-off table object filled from the take-off map.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "Hollvik/Hollvik.h"

namespace {

using coretest::CreatedElement;
using coretest::FakeHost;
using coretest::Array;
using coretest::Text;
using coretest::Texts;

// The amount is stored as price times quantity, so the expected cells and totals can be worked out
// from the two numbers. A name longer than the field is cut to leave its last byte alone.
TakeoffRow Row(const char* name, int price, int qty) {
    TakeoffRow row;
    std::strncpy(row.name, name, sizeof row.name - 1);
    row.unit_price = price;
    row.qty = qty;
    row.amount = price * qty;
    return row;
}

// Adds empty strings up to the cell count, since the table has a fixed number of cells and those
// without a row must read as empty.
std::vector<std::string> Padded(std::vector<std::string> texts, size_t cells) {
    texts.resize(cells);
    return texts;
}

class TakeoffTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        // "Maker" has its ten cells in two columns.
        m_host.AddPart({"Hollvik拾出",
                        6,
                        4,
                        {Array("No", API_PARAM_TEXT, 10, 1), Array("Const_Name", API_PARAM_TEXT, 10, 1),
                         Array("Maker", API_PARAM_TEXT, 5, 2), Array("Item", API_PARAM_TEXT, 10, 1),
                         Text("Total")}});
        m_host.Attach();
    }
    // Uses EXPECT rather than ASSERT because the method returns a value, and ASSERT works only in
    // functions that return nothing. The reference is to the element just created.
    const CreatedElement& Place() {
        int id = 0, type = 0;
        EXPECT_EQ(m_hollvik.PlaceTakeoffTable(Coord(12, 3), 10, &id, &type), API_OK);
        EXPECT_EQ(m_host.LiveHandles(), 0u);
        return m_host.Created().back();
    }

    FakeHost m_host;
    Hollvik m_hollvik;
};

TEST_F(TakeoffTableTest, ThreeRowsFillThreeOfTenCells) {
    // Keyed by master position: the table lists them in that order.
    m_hollvik.m_takeoff[7] = Row("ﾃﾞｯｷ材 2682", 4980, 12);
    // Added after key 7 but expected first: the output follows the keys 2, 7, 40, not the order of
    // insertion.
    m_hollvik.m_takeoff[2] = Row("束柱", 1980, 7);
    m_hollvik.m_takeoff[40] = Row("ビス", 350, 3);
    const CreatedElement& table = Place();
    EXPECT_EQ(table.element.object.pos.x, 12);
    EXPECT_EQ(table.element.object.pos.y, 3);
    EXPECT_EQ(table.element.head.head_byte, 10);
    // The parameter names do not tell what the cells hold: No gets the names, Const_Name the unit
    // prices, Maker the quantities and Item the amounts.
    EXPECT_EQ(Texts(table.Param("No")), Padded({"束柱", "ﾃﾞｯｷ材 2682", "ビス"}, 10));
    EXPECT_EQ(Texts(table.Param("Const_Name")), Padded({"1,980", "4,980", "350"}, 10));
    EXPECT_EQ(Texts(table.Param("Maker")), Padded({"7", "12", "3"}, 10));
    EXPECT_EQ(Texts(table.Param("Item")), Padded({"13,860", "59,760", "1,050"}, 10));
    // 13,860 + 59,760 + 1,050 = 74,670. The leading byte 0x5C is shown as the yen sign in Japanese
    // code pages.
    EXPECT_EQ(table.Param("Total")->text, std::string("\x5C") + "74,670");
}

TEST_F(TakeoffTableTest, EmptyMapGivesEmptyCellsAndAZeroTotal) {
    const CreatedElement& table = Place();
    for (const char* name : {"No", "Const_Name", "Maker", "Item"})
        EXPECT_EQ(Texts(table.Param(name)), std::vector<std::string>(10)) << name;
    // The literal is split because a hex escape takes in every hex digit that follows, so the 0
    // would become part of the character code.
    EXPECT_EQ(table.Param("Total")->text,
              "\x5C"
              "0");
}

TEST_F(TakeoffTableTest, MoreRowsThanCellsWriteNothingPastTheArray) {
    long total = 0;
    // Two rows more than the ten cells. They are dropped from the columns but still count in the
    // total: 1000 times the sum of 1 to 12 is 78,000, while the ten visible rows add up to only
    // 55,000.
    for (size_t i = 0; i < 12; ++i) {
        m_hollvik.m_takeoff[i] = Row(("row" + std::to_string(i)).c_str(), 1000, static_cast<int>(i + 1));
        total += 1000 * static_cast<long>(i + 1);
    }
    const CreatedElement& table = Place();
    std::vector<std::string> names = Texts(table.Param("No"));
    ASSERT_EQ(names.size(), 10u);
    EXPECT_EQ(names.front(), "row0");
    EXPECT_EQ(names.back(), "row9");
    EXPECT_EQ(Texts(table.Param("Maker")).size(), 10u);
    EXPECT_EQ(total, 78000);
    EXPECT_EQ(table.Param("Total")->text,
              "\x5C"
              "78,000");
}

TEST_F(TakeoffTableTest, NegativeBookingsKeepTheirSignInFront) {
    m_hollvik.m_takeoff[0] = Row("返品", 1980, -1);
    m_hollvik.m_takeoff[1] = Row("調整", 100, -2);
    const CreatedElement& table = Place();
    EXPECT_EQ(Texts(table.Param("Maker"))[0], "-1");
    EXPECT_EQ(Texts(table.Param("Item"))[0], "-1,980");
    EXPECT_EQ(Texts(table.Param("Item"))[1], "-200");
    // -1,980 and -200 add up to -2,180. The minus comes after the currency byte and before the
    // digits, and is not counted when the thousands are grouped.
    EXPECT_EQ(table.Param("Total")->text,
              "\x5C"
              "-2,180");
}

}  // namespace

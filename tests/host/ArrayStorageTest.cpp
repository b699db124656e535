// Array parameters are kept short (their cells up to the last one that is
// not +0.0 or empty) and handed out whole: what the add-on reads and what
// compares equal is what the whole arrays would give.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "HandleStore.h"
#include "MemoCodec.h"
#include "PlanRecords.h"

namespace {

using planhost::ParamValue;

ParamValue Array(const char* name, int32_t type, int32_t rows, int32_t columns) {
    ParamValue p;
    p.name = name;
    p.type = type;
    p.dim1 = rows;
    p.dim2 = columns;
    return p;
}

// A board's outline array: rows of x and y.
ParamValue NumberArray(std::vector<double> cells, int32_t rows) {
    ParamValue p = Array("coords", API_PARAM_REAL, rows, 2);
    p.EditNumbers() = std::move(cells);
    return p;
}

// A column of the take-off table.
ParamValue TextArray(std::vector<std::string> cells, int32_t rows) {
    ParamValue p = Array("No", API_PARAM_TEXT, rows, 1);
    p.EditTexts() = std::move(cells);
    return p;
}

// Written into handles as the add-on gets them, then read back as the host
// stores what the add-on gives it.
ParamValue RoundTrip(const ParamValue& p, std::vector<unsigned char>* handed_out) {
    planhost::HandleStore handles;
    ApiHandle handle = planhost::WriteParams(handles, {p});
    const ApiParam& raw = *static_cast<const ApiParam*>(handles.Data(handle));
    const auto* bytes = static_cast<const unsigned char*>(handles.Data(raw.array));
    handed_out->assign(bytes, bytes + handles.Size(raw.array));
    std::vector<ParamValue> read;
    EXPECT_EQ(planhost::ReadParams(handles, handle, &read, nullptr), API_OK);
    return read.empty() ? ParamValue() : read[0];
}

TEST(ArrayStorageTest, NumberArraysKeepTheirCellsUpToTheLastThatIsNotPlusZero) {
    const double minus_zero = -0.0;
    struct Case {
        const char* what;
        std::vector<double> cells;
        std::vector<double> kept;
    };
    const Case cases[] = {
        {"a board's outline of two points in 2000 rows", {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"trailing zeros are dropped", {1, 0, 2, 0, 0, 0}, {1, 0, 2}},
        {"a trailing -0.0 is kept, as the plan file keeps it", {1, minus_zero}, {1, minus_zero}},
        {"all zero", {0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> whole = c.cells;
        whole.resize(4000, 0.0);
        std::vector<unsigned char> handed_out;
        const ParamValue stored = RoundTrip(NumberArray(whole, 2000), &handed_out);
        ASSERT_EQ(stored.Numbers().size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) {
            EXPECT_EQ(stored.Numbers()[i], c.kept[i]);
            EXPECT_EQ(std::signbit(stored.Numbers()[i]), std::signbit(c.kept[i]));
        }
        EXPECT_EQ(stored.Cell(3999), 0.0);
        // The add-on always gets the whole array, cell for cell.
        ASSERT_EQ(handed_out.size(), 4000 * sizeof(double));
        EXPECT_EQ(std::memcmp(handed_out.data(), whole.data(), handed_out.size()), 0);
        // The short form equals the whole one.
        EXPECT_EQ(stored, NumberArray(whole, 2000));
    }
    // -0.0 and +0.0 are equal cells, as in the whole arrays.
    EXPECT_EQ(NumberArray({1, minus_zero}, 1), NumberArray({1}, 1));
    EXPECT_NE(NumberArray({1, 2}, 1), NumberArray({1}, 1));
}

TEST(ArrayStorageTest, TextArraysKeepTheirCellsUpToTheLastThatIsNotEmpty) {
    std::vector<unsigned char> handed_out;
    const ParamValue stored = RoundTrip(TextArray({"a", "", "b", "", ""}, 5), &handed_out);
    EXPECT_EQ(stored.Texts(), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(stored.TextCell(4), "");
    // Handed out as five texts, each ended by a zero byte.
    EXPECT_EQ(std::string(handed_out.begin(), handed_out.end()), std::string("a\0\0b\0\0\0", 7));
    EXPECT_EQ(stored, TextArray({"a", "", "b", "", ""}, 5));
    EXPECT_NE(stored, TextArray({"a", "", "c"}, 5));
}

// A parameter's text and cells are held apart from it: copies are deep, and
// a text or an array emptied again reads as one never written.
TEST(ArrayStorageTest, TextsAndCellsAreCopiedWholeAndEmptiedOnesCompareAsNone) {
    ParamValue text = Array("IRO", API_PARAM_TEXT, 0, 0);
    text.SetText("a");
    ParamValue copy = text;
    copy.SetText("b");
    EXPECT_EQ(text.Text(), "a");
    EXPECT_EQ(copy.Text(), "b");
    copy.SetText("");
    EXPECT_EQ(copy.Text(), "");
    EXPECT_EQ(copy, Array("IRO", API_PARAM_TEXT, 0, 0));
    EXPECT_NE(copy, text);

    ParamValue cells = NumberArray({1.0, 2.0}, 2);
    ParamValue same = cells;
    same.EditNumbers()[1] = 5.0;
    EXPECT_EQ(cells.Cell(1), 2.0);
    EXPECT_EQ(same.Cell(1), 5.0);
    same.EditNumbers().assign(4, 0.0);
    same.TrimCells();
    EXPECT_TRUE(same.Numbers().empty());
    EXPECT_EQ(same, Array("coords", API_PARAM_REAL, 2, 2));
    cells = same;
    EXPECT_EQ(cells.Cell(0), 0.0);
}

}  // namespace

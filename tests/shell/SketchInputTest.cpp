/*
 * Checks the three commands that start sketching a polyline. Each selects the polyline tool, reads
 * the element defaults, writes them back with another pen and disposes of the memo. The call log
 * proves that order, and the captured defaults and mask prove that nothing but the pen changes.
 */
#include "FakeHostTable.h"
#include "Hollvik/Hollvik.h"

#include <cstring>

namespace {

using SketchInputTest = FakeHostFixture;

TEST_F(SketchInputTest, EachCommandPresetsThePolylinePen) {
    struct Case {
        int (Hollvik::*command)();
        int16_t pen;
    };
    const Case cases[] = {
        {&Hollvik::BeginDeckOutlineInput, 4},
        {&Hollvik::BeginBuildingLineInput, 1},
        {&Hollvik::BeginFasciaLineInput, 2},
    };
    for (const Case& c : cases) {
        Fake().calls.clear();
        Fake().defaults = ApiElement{};
        // 9 is none of the expected pens, so a missing change shows. The 3 in attr[1] has to come
        // through untouched.
        Fake().defaults.attr[0] = 9;
        Fake().defaults.attr[1] = 3;
        EXPECT_EQ((Hollvik::GetInstance()->*c.command)(), API_OK);
        EXPECT_EQ(CallNames(), (std::vector<std::string>{"STBX", "get_element_defaults", "change_element_defaults",
                                                         "dispose_memo"}));
        EXPECT_EQ(Fake().calls[0].a, API_ELEM_POLYLINE);
        EXPECT_EQ(Fake().calls[0].b, 0);
        EXPECT_EQ(Fake().calls[1].a, API_ELEM_POLYLINE);
        EXPECT_EQ(Fake().changed_defaults.attr[0], c.pen);
        EXPECT_EQ(Fake().changed_defaults.attr[1], 3);
        EXPECT_EQ(Fake().changed_defaults.head.type, API_ELEM_POLYLINE);
        // The pen alone is marked as changed.
        ApiElement mask{};
        mask.attr[0] = -1;
        EXPECT_EQ(std::memcmp(&Fake().changed_mask, &mask, sizeof mask), 0);
    }
}

// A refused tool does not stop the command: the pen is still preset, and the refusal becomes the
// return value.
TEST_F(SketchInputTest, FailedToolSelectionIsReturnedAfterTheDefaultsChanged) {
    Fake().toolbox_result = API_ERR_REFUSED;
    EXPECT_EQ(Hollvik::GetInstance()->BeginBuildingLineInput(), API_ERR_REFUSED);
    EXPECT_EQ(Fake().changed_defaults.attr[0], 1);
}

}  // namespace

/*
 * Builds small plans in the fake and checks which of the menu items 4 to 11 UpdateMenuState
 * enables. Item 4 depends on a readable polyline with pen 4, items 5 to 11 on a placed object
 * whose library index is that of the takeoff table. Each case resets the state, lays out its
 * elements and errors, runs the update and compares a string with one sign per item. The library
 * index comes from the Hollvik singleton, so the fixture fills it in by hand instead of running a
 * lookup.
 */
#include "FakeHostTable.h"
#include "Hollvik/Hollvik.h"

#include <functional>

namespace {

constexpr int32_t kTableIndex = 5;

// The search tells sketches apart by attr[0]; in these plans 4 is the pen that counts as the
// outline.
ApiElement Polyline(int16_t pen) {
    ApiElement e{};
    e.head.type = API_ELEM_POLYLINE;
    e.attr[0] = pen;
    return e;
}

ApiElement Object(int32_t libpart_index) {
    ApiElement e{};
    e.head.type = API_ELEM_OBJECT;
    e.object.libpart_index = libpart_index;
    return e;
}

class MenuStateTest : public FakeHostFixture {
protected:
    void SetUp() override {
        FakeHostFixture::SetUp();
        m_hollvik = Hollvik::GetInstance();
        m_hollvik->m_libpart_ready = true;
        m_hollvik->m_libpart_index[LibPartTakeoffTable] = kTableIndex;
    }
    // A fresh plan for the next case of a table.
    void Reset() {
        // Replacing the fake's state does not touch the singleton, and some cases change its flag
        // or index, so both are set again.
        Fake() = FakeHostState{};
        m_hollvik->m_libpart_ready = true;
        m_hollvik->m_libpart_index[LibPartTakeoffTable] = kTableIndex;
    }
    void TearDown() override {
        m_hollvik->m_libpart_ready = false;
        m_hollvik->m_libpart_index[LibPartTakeoffTable] = -1;
        FakeHostFixture::TearDown();
    }
    // "+" enabled, "-" disabled, items 4 to 11.
    std::string States() const {
        std::string s;
        for (int32_t item = 4; item <= 11; ++item) {
            auto found = Fake().menu_flags.find(item);
            // An item that got no SMIF request shows as '?', which matches neither sign and so is
            // not mistaken for a disabled one.
            s += found == Fake().menu_flags.end() ? '?' : (found->second == 0 ? '+' : '-');
        }
        return s;
    }
    Hollvik* m_hollvik = nullptr;
};

// The first sign stands for item 4, so "+-------" means that only this item is enabled. Keys such
// as {API_ELEM_POLYLINE, 1} pair the type with the 1-based position in the plan.
TEST_F(MenuStateTest, EstimationNeedsAnOutlineSketch) {
    struct Case {
        const char* what;
        std::function<void()> plan;
        const char* states;
    };
    const Case cases[] = {
        {"empty plan", [] {}, "--------"},
        {"outline", [] { Fake().elements[API_ELEM_POLYLINE] = {Polyline(1), Polyline(4)}; }, "+-------"},
        {"only other sketches", [] { Fake().elements[API_ELEM_POLYLINE] = {Polyline(1), Polyline(2)}; }, "--------"},
        {"outline refused by the filter",
         [] {
             Fake().elements[API_ELEM_POLYLINE] = {Polyline(4)};
             Fake().refused[{API_ELEM_POLYLINE, 1}] = true;
         },
         "--------"},
        {"outline whose memo fails",
         [] {
             // The pen alone does not suffice: an outline whose memo cannot be read leaves the
             // item disabled.
             Fake().elements[API_ELEM_POLYLINE] = {Polyline(4)};
             Fake().memo_error[{API_ELEM_POLYLINE, 1}] = API_ERR_NOMEMO;
         },
         "--------"},
        {"a failed read ends the search",
         [] {
             // The outline sits at position 2, behind the failing read at 1. The item stays
             // disabled, so the search must stop at the error and not skip the element.
             Fake().elements[API_ELEM_POLYLINE] = {Polyline(1), Polyline(4)};
             Fake().read_error[{API_ELEM_POLYLINE, 1}] = API_ERR_DELETED;
         },
         "--------"},
        {"a found outline stays found",
         [] {
             // Here the failing read comes after the outline and must not undo the result.
             Fake().elements[API_ELEM_POLYLINE] = {Polyline(4), Polyline(1)};
             Fake().read_error[{API_ELEM_POLYLINE, 2}] = API_ERR_DELETED;
         },
         "+-------"},
        {"count fails", [] { Fake().count_error[API_ELEM_POLYLINE] = API_ERR_GENERAL; }, "--------"},
    };
    for (const Case& c : cases) {
        Reset();
        c.plan();
        m_hollvik->UpdateMenuState();
        EXPECT_EQ(States(), c.states) << c.what;
        // Checked within the loop, because the next Reset puts the counter back to 0 and would
        // hide a leaked memo.
        EXPECT_EQ(Fake().memo_handles_live, 0) << c.what;
    }
}

TEST_F(MenuStateTest, TakeoffItemsNeedThePlacedTable) {
    struct Case {
        const char* what;
        std::function<void(Hollvik*)> plan;
        const char* states;
    };
    const Case cases[] = {
        {"table", [](Hollvik*) { Fake().elements[API_ELEM_OBJECT] = {Object(2), Object(kTableIndex)}; }, "-+++++++"},
        {"other objects only", [](Hollvik*) { Fake().elements[API_ELEM_OBJECT] = {Object(2), Object(3)}; }, "--------"},
        {"table refused by the filter",
         [](Hollvik*) {
             Fake().elements[API_ELEM_OBJECT] = {Object(kTableIndex)};
             Fake().refused[{API_ELEM_OBJECT, 1}] = true;
         },
         "--------"},
        {"a failed read before the table",
         [](Hollvik*) {
             Fake().elements[API_ELEM_OBJECT] = {Object(2), Object(kTableIndex)};
             Fake().read_error[{API_ELEM_OBJECT, 1}] = API_ERR_BADINDEX;
         },
         "--------"},
        {"the library has no table part",
         [](Hollvik* h) {
             // A missing part has index -1, and so has this object. Comparing the two numbers
             // alone would take it for the table, so -1 must be ruled out first.
             h->m_libpart_index[LibPartTakeoffTable] = -1;
             Fake().elements[API_ELEM_OBJECT] = {Object(-1)};
         },
         "--------"},
        {"parts not looked up yet",
         [](Hollvik* h) {
             // The stored index would match the object, but it must not be used until
             // m_libpart_ready is true.
             h->m_libpart_ready = false;
             Fake().elements[API_ELEM_OBJECT] = {Object(kTableIndex)};
         },
         "--------"},
        {"outline and table",
         [](Hollvik*) {
             Fake().elements[API_ELEM_POLYLINE] = {Polyline(4)};
             Fake().elements[API_ELEM_OBJECT] = {Object(kTableIndex)};
         },
         "++++++++"},
    };
    for (const Case& c : cases) {
        Reset();
        c.plan(m_hollvik);
        m_hollvik->UpdateMenuState();
        EXPECT_EQ(States(), c.states) << c.what;
    }
}

TEST_F(MenuStateTest, ItemFlagsGoThroughTheMenuRequest) {
    EXPECT_EQ(m_hollvik->SetMenuItemEnabled(7, false), API_OK);
    EXPECT_EQ(m_hollvik->SetMenuItemEnabled(9, true), API_OK);
    ASSERT_EQ(Fake().calls.size(), 2u);
    EXPECT_EQ(Fake().calls[0].what, "SMIF");
    EXPECT_EQ(Fake().calls[0].a, 7);
    EXPECT_EQ(Fake().calls[0].b, API_MENU_FLAG_DISABLED);
    EXPECT_EQ(Fake().calls[1].a, 9);
    EXPECT_EQ(Fake().calls[1].b, 0);
}

}  // namespace

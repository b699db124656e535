/*
 * Calls the host's element, handle and library functions through its function table, as an add-on
 * does, and checks the outcome both through those calls and in host.Plan(). An element travels as
 * a fixed record plus a memo of handles for its lists. create_element copies both into the plan,
 * and the caller still frees its own handles with dispose_memo, so a live handle count of zero at
 * the end shows that neither side leaked. Indexes start at 1 within each type and stay taken after
 * a deletion. The refusals come from a table of spoiled elements, run as one test for each row.
 */
#include <cctype>
#include <cmath>
#include <functional>

#include "HostFixture.h"
#include "MemoCodec.h"

namespace planhost_test {
namespace {

using ElementDatabaseTest = HostFixture;

TEST_F(ElementDatabaseTest, CreateStoresCopiesAndFillsTheHead) {
    ApiElement e;
    ApiMemo m;
    MakePolyline({{0, 0}, {3, 0}, {3, 2}, {0, 0}}, {{1, 2, 1.5}}, &e, &m);
    ASSERT_EQ(T().create_element(C(), &e, &m), API_OK);
    // create_element writes the new index and id back into the caller's record.
    EXPECT_EQ(e.head.index, 1);
    EXPECT_GT(e.head.id, 0);

    // The host keeps no handle of the caller's: changing and freeing them
    // leaves the stored polyline as it was.
    static_cast<ApiCoord*>(T().handle_data(C(), m.coords))[2].x = 99.0;
    ASSERT_EQ(T().dispose_memo(C(), &m), API_OK);
    // dispose_memo also clears the memo's pointers, so the same memo can be filled again below.
    EXPECT_EQ(m.coords, nullptr);

    ApiMemo read{};
    ASSERT_EQ(T().get_element_memo(C(), API_ELEM_POLYLINE, 1, &read), API_OK);
    // Four points make five coordinates: the one at 0 is a filler, so that point n stands at
    // coords[n].
    ASSERT_EQ(T().handle_size(C(), read.coords), 5 * sizeof(ApiCoord));
    const ApiCoord* coords = static_cast<const ApiCoord*>(T().handle_data(C(), read.coords));
    EXPECT_EQ(coords[2].x, 3.0);
    // Arcs have no filler and start at 0, but the point numbers inside them count from 1.
    const ApiArc* arcs = static_cast<const ApiArc*>(T().handle_data(C(), read.arcs));
    EXPECT_EQ(arcs[0].begin_index, 1);
    EXPECT_EQ(arcs[0].end_index, 2);
    EXPECT_EQ(arcs[0].angle, 1.5);
    T().dispose_memo(C(), &read);
    // Taken after both memos are disposed of, so what the plan stores does not count as live
    // handles.
    EXPECT_EQ(host.Handles().LiveCount(), 0u);

    ApiElement second;
    MakePolyline({{0, 0}, {1, 1}}, {}, &second, &m);
    ASSERT_EQ(T().create_element(C(), &second, &m), API_OK);
    T().dispose_memo(C(), &m);
    // The index is the next one of its type, while the id must differ from that of any element
    // compared with it.
    EXPECT_EQ(second.head.index, 2);
    EXPECT_NE(second.head.id, e.head.id);
}

TEST_F(ElementDatabaseTest, DeletedElementKeepsItsSlot) {
    ApiElement a, b;
    ApiMemo m;
    for (ApiElement* e : {&a, &b}) {
        MakePolyline({{0, 0}, {1, 0}}, {}, e, &m);
        ASSERT_EQ(T().create_element(C(), e, &m), API_OK);
        T().dispose_memo(C(), &m);
    }
    // Elements are deleted by their heads. The copy is used again at the end to try the same
    // deletion twice.
    ApiElemHead head = a.head;
    ASSERT_EQ(T().delete_elements(C(), &head, 1), API_OK);

    int32_t count = 0;
    ASSERT_EQ(T().get_element_count(C(), API_ELEM_POLYLINE, &count), API_OK);
    // The count takes in deleted slots, so it is the highest index to walk to and not the number
    // of live elements. A caller has to filter as it goes.
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(T().filter_element(C(), API_ELEM_POLYLINE, 1, 6));
    EXPECT_TRUE(T().filter_element(C(), API_ELEM_POLYLINE, 2, 6));

    ApiElement read{};
    read.head.type = API_ELEM_POLYLINE;
    read.head.index = 1;
    // A deleted slot, an index past the end and an unknown type each have their own error. Type 77
    // is asked for with index 3, which is also bad, and the type is what gets reported.
    EXPECT_EQ(T().get_element(C(), &read), API_ERR_DELETED);
    read.head.index = 2;
    ASSERT_EQ(T().get_element(C(), &read), API_OK);
    EXPECT_EQ(read.head.id, b.head.id);
    read.head.index = 3;
    EXPECT_EQ(T().get_element(C(), &read), API_ERR_BADINDEX);
    read.head.type = 77;
    EXPECT_EQ(T().get_element(C(), &read), API_ERR_BADID);
    ApiMemo memo{};
    EXPECT_EQ(T().get_element_memo(C(), API_ELEM_POLYLINE, 1, &memo), API_ERR_DELETED);
    EXPECT_EQ(T().delete_elements(C(), &head, 1), API_ERR_DELETED);
}

TEST_F(ElementDatabaseTest, DeletionIsAllOrNothing) {
    ApiElement a;
    ApiMemo m;
    MakePolyline({{0, 0}, {1, 0}}, {}, &a, &m);
    ASSERT_EQ(T().create_element(C(), &a, &m), API_OK);
    T().dispose_memo(C(), &m);
    ApiElemHead heads[2] = {a.head, a.head};
    // The good head stands first, so a host that deleted while still checking would have removed
    // polyline 1 before meeting index 5.
    heads[1].index = 5;
    EXPECT_EQ(T().delete_elements(C(), heads, 2), API_ERR_BADINDEX);
    EXPECT_TRUE(T().filter_element(C(), API_ELEM_POLYLINE, 1, 6));
}

// Each case spoils one thing of an otherwise good element.
struct BadCase {
    // Also becomes the test's name through BadCaseName, so two rows must not differ in spaces or
    // punctuation alone.
    const char* name;
    int16_t type;
    // Gets the fixture to make handles with, and an element and memo that are zero apart from the
    // type.
    std::function<void(HostFixture&, ApiElement&, ApiMemo&)> spoil;
    // The exact error, so that an element refused for another reason fails the test.
    ApiErr expected;
};

// The parameter is a row number into BadCases(), which builds the table anew at each call.
class CreateValidationTest : public HostFixture, public ::testing::WithParamInterface<int> {};

std::vector<BadCase> BadCases() {
    // Puts the filler in front of the points, so two points give a handle of three coordinates.
    auto coords = [](HostFixture& f, ApiMemo& m, std::vector<ApiCoord> pts) {
        pts.insert(pts.begin(), ApiCoord{0, 0});
        m.coords = f.NewArray(pts);
    };
    // The rows that use coords capture it by value, because they are called after this function
    // has returned and its locals are gone.
    return {
        {"unknown type", 42, [](HostFixture&, ApiElement&, ApiMemo&) {}, API_ERR_BADID},
        {"more points than the handle holds", API_ELEM_POLYLINE,
         [=](HostFixture& f, ApiElement& e, ApiMemo& m) {
             coords(f, m, {{0, 0}, {1, 0}});
             // Three points need four coordinates with the filler, and the handle holds three.
             e.poly.point_count = 3;
         },
         API_ERR_BADPARS},
        {"no coords handle", API_ELEM_POLYLINE,
         [](HostFixture&, ApiElement& e, ApiMemo&) { e.poly.point_count = 2; }, API_ERR_BADPARS},
        {"arc past the last point", API_ELEM_POLYLINE,
         [=](HostFixture& f, ApiElement& e, ApiMemo& m) {
             coords(f, m, {{0, 0}, {1, 0}});
             e.poly.point_count = 2;
             e.poly.arc_count = 1;
             // The arc runs from point 2 to point 3 of a polyline that has two. The handle itself
             // is sound, hence a bad element and not bad parameters.
             m.arcs = f.NewArray(std::vector<ApiArc>{{2, 3, 1.0}});
         },
         API_ERR_BADELEMENT},
        {"point that is not finite", API_ELEM_POLYLINE,
         [=](HostFixture& f, ApiElement& e, ApiMemo& m) {
             coords(f, m, {{0, 0}, {NAN, 0}});
             e.poly.point_count = 2;
         },
         API_ERR_BADPARS},
        {"hatch contour not closed", API_ELEM_HATCH,
         [=](HostFixture& f, ApiElement& e, ApiMemo& m) {
             // The contour ends at (0,1) but began at (0,0). A closed one repeats its first point
             // as its last.
             coords(f, m, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
             e.poly.point_count = 4;
             e.poly.contour_count = 1;
         },
         API_ERR_BADELEMENT},
        {"hatch contours that miss points", API_ELEM_HATCH,
         [=](HostFixture& f, ApiElement& e, ApiMemo& m) {
             coords(f, m, {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {5, 5}});
             e.poly.point_count = 5;
             e.poly.contour_count = 1;
             // Contour ends have a filler at 0 as well. The one contour covers points 1 to 4 and
             // is closed, which leaves point 5 in no contour.
             m.contours = f.NewArray(std::vector<int32_t>{0, 4});
         },
         API_ERR_BADELEMENT},
        {"object of no library part", API_ELEM_OBJECT,
         [](HostFixture&, ApiElement& e, ApiMemo&) { e.object.libpart_index = 3; }, API_ERR_BADLIBPARTINDEX},
        {"object array shorter than its cells", API_ELEM_OBJECT,
         [](HostFixture& f, ApiElement& e, ApiMemo& m) {
             e.object.libpart_index = 1;
             ApiParam p{};
             std::strcpy(p.name, "coords");
             p.type = API_PARAM_REAL;
             p.dim1 = 4;
             p.dim2 = 2;
             // 4 rows of 2 columns need 8 numbers, and there are 7.
             p.array = f.NewArray(std::vector<double>(7, 0.0));
             m.params = f.NewArray(std::vector<ApiParam>{p});
         },
         API_ERR_BADPARS},
        {"text array with too few texts", API_ELEM_OBJECT,
         [](HostFixture& f, ApiElement& e, ApiMemo& m) {
             e.object.libpart_index = 1;
             ApiParam p{};
             std::strcpy(p.name, "No");
             p.type = API_PARAM_TEXT;
             p.dim1 = 3;
             p.dim2 = 1;
             p.array = f.NewHandle("a\0b", 3);  // two texts for three cells, the last one unended
             m.params = f.NewArray(std::vector<ApiParam>{p});
         },
         API_ERR_BADPARS},
        {"parameter handle not a whole number of records", API_ELEM_OBJECT,
         [](HostFixture& f, ApiElement& e, ApiMemo& m) {
             e.object.libpart_index = 1;
             // Three bytes cannot hold even one ApiParam, so the size does not divide into
             // records.
             m.params = f.NewHandle("xyz", 3);
         },
         API_ERR_BADPARS},
        {"dimension with fewer points than its count", API_ELEM_DIMENSION,
         [](HostFixture& f, ApiElement& e, ApiMemo& m) {
             e.dim.point_count = 3;
             m.dim_points = f.NewArray(std::vector<ApiDimPoint>(2));
         },
         API_ERR_BADPARS},
        {"text without its ending zero", API_ELEM_TEXT,
         [](HostFixture& f, ApiElement&, ApiMemo& m) { m.text = f.NewHandle("FL", 2); }, API_ERR_BADPARS},
        {"line end that is not finite", API_ELEM_LINE,
         [](HostFixture&, ApiElement& e, ApiMemo&) { e.line.end.y = INFINITY; }, API_ERR_BADPARS},
    };
}

TEST_P(CreateValidationTest, RefusesAndStoresNothing) {
    BadCase c = BadCases()[size_t(GetParam())];
    SCOPED_TRACE(c.name);
    ApiElement e{};
    e.head.type = c.type;
    ApiMemo m{};
    c.spoil(*this, e, m);
    // Some rows could break more than one rule, so the expected code also fixes which check
    // answers.
    EXPECT_EQ(T().create_element(C(), &e, &m), c.expected);
    EXPECT_EQ(e.head.index, 0);
    // Count includes deleted slots, so zero for each known type means the refused element never
    // took a slot, not even for a moment.
    for (int16_t type : planhost::KnownElementTypes()) EXPECT_EQ(host.Plan().Count(type), 0);
    // After a refusal the handles still belong to the caller. The zero below then shows that the
    // host dropped whatever it had made while checking.
    T().dispose_memo(C(), &m);
    EXPECT_EQ(host.Handles().LiveCount(), 0u);
}

// "polyline with too few points" is named PolylineWithTooFewPoints.
std::string BadCaseName(const ::testing::TestParamInfo<int>& info) {
    std::string name;
    bool word_start = true;
    for (char c : std::string(BadCases()[size_t(info.param)].name)) {
        // The cast matters because isalnum and toupper are undefined for negative values, which a
        // plain char can have.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            word_start = true;
            continue;
        }
        name += word_start ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        word_start = false;
    }
    return name;
}

// Range leaves out its upper end, so the rows run from 0 to size - 1 and a row added to the table
// is run without a change here.
INSTANTIATE_TEST_SUITE_P(Cases, CreateValidationTest, ::testing::Range(0, int(BadCases().size())), BadCaseName);

TEST_F(ElementDatabaseTest, DefaultsChangeOnlyWhereTheMaskSaysSo) {
    ApiElement e{};
    e.head.type = API_ELEM_POLYLINE;
    ApiMemo m{};
    ASSERT_EQ(T().get_element_defaults(C(), &e, &m), API_OK);
    EXPECT_EQ(e.head.type, API_ELEM_POLYLINE);
    EXPECT_EQ(e.attr[0], 1);
    EXPECT_EQ(e.attr[1], 1);

    // A zero mask marks nothing, so just the fields set in it are taken over from e.
    ApiElement mask{};
    mask.attr[0] = -1;
    e.attr[0] = 4;
    e.attr[1] = 9;  // not marked: stays
    ASSERT_EQ(T().change_element_defaults(C(), &e, &m, &mask), API_OK);
    ApiElement after{};
    after.head.type = API_ELEM_POLYLINE;
    T().get_element_defaults(C(), &after, &m);
    EXPECT_EQ(after.attr[0], 4);
    EXPECT_EQ(after.attr[1], 1);

    // A double field is taken whole when any byte of its mask is set,
    // 1.0 included (whose low bytes are zero).
    ApiElement text{};
    text.head.type = API_ELEM_TEXT;
    T().get_element_defaults(C(), &text, &m);
    text.text.size = 3.5;
    ApiElement text_mask{};
    text_mask.text.size = 1.0;
    T().change_element_defaults(C(), &text, &m, &text_mask);
    ApiElement read{};
    read.head.type = API_ELEM_TEXT;
    T().get_element_defaults(C(), &read, &m);
    EXPECT_EQ(read.text.size, 3.5);

    // The script's polyline tool draws with the new defaults.
    std::string error;
    ASSERT_TRUE(host.RunScriptText("draw polyline 0 0 1 0", "t", &error)) << error;
    // attr[0] was changed to 4 in the defaults above and is not named in the script, so it can
    // only have come from there.
    EXPECT_EQ(host.Plan().Live(API_ELEM_POLYLINE, 1)->record.attr[0], 4);
}

TEST_F(ElementDatabaseTest, ForEachLiveSkipsDeletedSlotsInTypeAndIndexOrder) {
    std::string error;
    // Text is drawn first and the line between polylines, so drawing order cannot pass for type
    // order. Deleting polyline 2 leaves a gap between 1 and 3.
    ASSERT_TRUE(host.RunScriptText("draw text 5 5 \"T\"\n"
                                   "draw polyline 0 0 1 0\n"
                                   "draw polyline 0 1 1 1\n"
                                   "draw line 0 2 1 2\n"
                                   "draw polyline 0 3 1 3\n"
                                   "delete polyline 2",
                                   "t", &error))
        << error;
    std::vector<std::pair<int16_t, int32_t>> walked;
    host.Plan().ForEachLive([&](const planhost::PlanElement& e) {
        walked.emplace_back(e.record.head.type, e.record.head.index);
    });
    // Types come in the host's listing order, whatever order they were drawn in.
    std::vector<std::pair<int16_t, int32_t>> expected;
    // The expected list follows KnownElementTypes itself, so it stays right if that order changes.
    for (int16_t type : planhost::KnownElementTypes()) {
        if (type == API_ELEM_POLYLINE) {
            expected.emplace_back(type, 1);
            expected.emplace_back(type, 3);
        }
        if (type == API_ELEM_LINE || type == API_ELEM_TEXT) expected.emplace_back(type, 1);
    }
    EXPECT_EQ(walked, expected);

    int32_t polylines = 0;
    host.Plan().ForEachLive(API_ELEM_POLYLINE, [&](const planhost::PlanElement&) { ++polylines; });
    EXPECT_EQ(polylines, 2);
    // A type the plan does not know is walked as an empty one: the visitor must not be called, and
    // nothing fails.
    host.Plan().ForEachLive(int16_t(999), [&](const planhost::PlanElement&) { ADD_FAILURE(); });
}

TEST_F(ElementDatabaseTest, HandlesRefuseWhatIsNotLive) {
    ApiHandle h = T().handle_new(C(), 0);
    ASSERT_NE(h, nullptr);
    // An empty handle still has a data pointer, so null can stand for a handle that is not live.
    EXPECT_NE(T().handle_data(C(), h), nullptr);
    ASSERT_EQ(T().handle_resize(C(), h, 16), API_OK);
    // Fifteen letters and the ending zero fill the 16 bytes exactly, so the string compare after
    // growing covers all the old content.
    std::memcpy(T().handle_data(C(), h), "abcdefghijklmno", 16);
    ASSERT_EQ(T().handle_resize(C(), h, 40), API_OK);
    // Fetched again after the resize, since growing a block may move it.
    const char* data = static_cast<const char*>(T().handle_data(C(), h));
    EXPECT_STREQ(data, "abcdefghijklmno");
    EXPECT_EQ(data[39], 0);  // the grown part is cleared
    T().handle_free(C(), h);
    // A freed handle reads as size 0 and null data, and a resize is refused. Callers therefore get
    // an answer they can check.
    EXPECT_EQ(T().handle_size(C(), h), 0u);
    EXPECT_EQ(T().handle_data(C(), h), nullptr);
    EXPECT_NE(T().handle_resize(C(), h, 8), API_OK);
    T().handle_free(C(), h);  // a second free is counted, not followed
    EXPECT_EQ(host.Handles().StrayFrees(), 1u);
    // A new handle never takes the key of a freed one.
    ApiHandle fresh = T().handle_new(C(), 8);
    EXPECT_NE(fresh, h);
    T().handle_free(C(), fresh);
}

TEST_F(ElementDatabaseTest, ParameterListsRoundTripThroughHandles) {
    double a = 0, b = 0;
    ApiHandle params = nullptr;
    ASSERT_EQ(T().get_libpart_params(C(), 1, &a, &b, &params), API_OK);
    // Five records. Texts stand inside a record, while an array parameter carries a handle of its
    // own that is reached through it.
    ASSERT_EQ(T().handle_size(C(), params), 5 * sizeof(ApiParam));
    ApiParam* list = static_cast<ApiParam*>(T().handle_data(C(), params));
    EXPECT_STREQ(list[0].name, "ZZYZX");
    EXPECT_EQ(list[0].type, API_PARAM_LENGTH);
    EXPECT_EQ(list[0].value, 0.05);
    EXPECT_EQ(list[2].dim1, 4);
    // 4 rows by 2 columns give 8 cells, all of them handed out.
    EXPECT_EQ(T().handle_size(C(), list[2].array), 8 * sizeof(double));
    EXPECT_EQ(std::string(list[3].text), Cp932("ﾅﾁｭﾗﾙ"));
    // A text array: the texts one after the other, each ended by a zero.
    std::string texts(static_cast<const char*>(T().handle_data(C(), list[4].array)),
                      T().handle_size(C(), list[4].array));
    // Three texts: the first, an empty one and "x". The length 4 is needed because the literal
    // starts with a zero byte and would otherwise be read as empty.
    EXPECT_EQ(texts, Cp932("表") + std::string("\0\0x\0", 4));

    // Write the object with one changed array cell; the host reads it back.
    static_cast<double*>(T().handle_data(C(), list[2].array))[3] = 2.5;
    ApiElement e{};
    e.head.type = API_ELEM_OBJECT;
    e.object.libpart_index = 1;
    e.object.a = a;
    e.object.b = b;
    ApiMemo m{};
    // The list goes into the memo as it is, nested array handles included. Disposing of the memo
    // frees those too, which the zero count proves.
    m.params = params;
    ASSERT_EQ(T().create_element(C(), &e, &m), API_OK);
    T().dispose_memo(C(), &m);
    EXPECT_EQ(host.Handles().LiveCount(), 0u);
    // Looked up in the plan after the handles are gone, so the 2.5 must come from the host's own
    // copy.
    const planhost::ParamValue* coords =
        planhost::FindParam(host.Plan().Live(API_ELEM_OBJECT, 1)->memo->params, "coords");
    ASSERT_NE(coords, nullptr);
    EXPECT_EQ(coords->Cell(3), 2.5);
}

TEST_F(ElementDatabaseTest, ObjectWithoutParametersGetsThePartsDefaults) {
    ApiElement e{};
    e.head.type = API_ELEM_OBJECT;
    e.object.libpart_index = 2;
    // A memo without a parameter handle is no error for an object: the host fills in the two
    // parameters of library part 2.
    ApiMemo m{};
    ASSERT_EQ(T().create_element(C(), &e, &m), API_OK);
    EXPECT_EQ(host.Plan().Live(API_ELEM_OBJECT, 1)->memo->params.size(), 2u);
}

TEST_F(ElementDatabaseTest, LibraryPartSearchByExactName) {
    ApiLibPart part{};
    part.type_id = 1;
    std::strcpy(part.name, Cp932("Hollvik束柱").c_str());
    ASSERT_EQ(T().search_libpart(C(), &part, false), API_OK);
    EXPECT_EQ(part.index, 2);
    // On success the location is a new handle that the caller must free.
    ASSERT_NE(part.location, nullptr);
    T().handle_free(C(), part.location);

    ApiLibPart missing{};
    // Differs from the name found above in the case of its first letter alone, so the search must
    // tell capitals from small letters.
    std::strcpy(missing.name, Cp932("hollvik束柱").c_str());
    EXPECT_EQ(T().search_libpart(C(), &missing, false), API_ERR_NOLIBPART);
    // A failed search makes no location handle, so there is nothing to free.
    EXPECT_EQ(missing.location, nullptr);
    // The index is refused before the outputs matter, so null for them does no harm here.
    EXPECT_EQ(T().get_libpart_params(C(), 3, nullptr, nullptr, nullptr), API_ERR_BADLIBPARTINDEX);
    EXPECT_EQ(host.Handles().LiveCount(), 0u);
}

}  // namespace
}  // namespace planhost_test

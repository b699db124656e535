/*
 * Saves plans to temporary files, loads them into a host and compares the bytes, the elements and
 * the error messages. BuildPlan fills the fixture's host through scripts and the add-on's function
 * table, and Save writes a host's plan and returns the file's bytes. Round trips load into a
 * second host that has been given the same library first, because objects name their parts. The
 * refused plans are loaded over a plan that already holds a line, so that a partial load would
 * show.
 */
#include <fstream>

#include "HostFixture.h"

namespace planhost_test {
namespace {

std::string ReadFile(const std::string& path) {
    // Binary mode keeps line ends as they are on disk, which the byte for byte comparisons rely
    // on.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string TempPath(const std::string& name) { return ::testing::TempDir() + "plan-" + name; }

class PlanFileTest : public HostFixture {
public:
    // One element of every kind, made the way the add-on and the user make them.
    void BuildPlan() {
        // The ASSERT macros return from the function they stand in, so this helper has to return
        // void.
        std::string error;
        ASSERT_TRUE(host.RunScriptText(
            "draw polyline pen 4 0 0 5.4 0 arc 1.25 5.4 3.6 0 3.6 close\n"
            "draw hatch pens 8 8 14 1 1 2 1 2 2 1 2 hole 1.2 1.2 1.5 1.2 arc -0.3 1.5 1.5\n"
            "draw line pen 100 0 0.1 5.4 0.1\n"
            "draw text size 3 2.7 1.8 \"【FL450】 \\\"A&B\\\"\"",
            "build", &error))
            << error;
        double a, b;
        ApiHandle params;
        ASSERT_EQ(T().get_libpart_params(C(), 1, &a, &b, &params), API_OK);
        ApiParam* list = static_cast<ApiParam*>(T().handle_data(C(), params));
        list[0].value = 0.025;                                               // ZZYZX
        // The array's handle gives its cells as one flat run of doubles; index 2 is the third
        // cell, saved below as the 5.4 in [0.0, 0.0, 5.4].
        static_cast<double*>(T().handle_data(C(), list[2].array))[2] = 5.4;  // coords row 1
        std::strcpy(list[3].text, Cp932("ﾀﾞｰｸﾌﾞﾗｳﾝ").c_str());               // IRO
        // Texts in an array lie one after another, each ended by a zero: 2 bytes for "1", 1 for
        // the empty one and 2 for "x". The sixth byte copied is the literal's own closing zero.
        T().handle_resize(C(), list[4].array, 6);                            // No: "1", "", "x"
        std::memcpy(T().handle_data(C(), list[4].array), "1\0\0x\0", 6);
        // A parameter the part does not have travels with its type.
        T().handle_resize(C(), params, 6 * sizeof(ApiParam));
        // The data pointer is fetched again because resizing may move the block, which would leave
        // the earlier pointer dangling.
        list = static_cast<ApiParam*>(T().handle_data(C(), params));
        list[5] = ApiParam{};
        std::strcpy(list[5].name, "extra");
        list[5].type = API_PARAM_BOOLEAN;
        list[5].value = 1.0;
        ApiElement object{};
        object.head.type = API_ELEM_OBJECT;
        object.head.head_byte = 10;
        object.attr[0] = 3;
        // The leading 1 is the part's index, the same one whose parameters were fetched above; a
        // and b are passed on as that call gave them.
        object.object = ApiObjectPart{1, {1.5, -0.5}, 0.5, 0.01, a, b};
        ApiMemo memo{};
        memo.params = params;
        ASSERT_EQ(T().create_element(C(), &object, &memo), API_OK);
        // The memo's handles still belong to the caller after the element is made. The plan keeps
        // its own copy, which the tests read after this call.
        T().dispose_memo(C(), &memo);

        ApiElement dim{};
        dim.head.type = API_ELEM_DIMENSION;
        // The defaults are asked for once the type is known and before the fields below are set,
        // so that they cannot overwrite them.
        T().get_element_defaults(C(), &dim, nullptr);
        dim.head.head_byte = 11;
        dim.dim.ref_point = {0, 4.6};
        dim.dim.direction = {1, 0};
        dim.dim.setting4 = 11;
        dim.dim.point_form = 2;
        // The count in the record has to agree with the three points that go into the memo.
        dim.dim.point_count = 3;
        std::vector<ApiDimPoint> points = {{{0, 3.6}, 2, 0.0}, {{2.5, 3.6}, 2, 0.0}, {{5.4, 3.6}, 2, 0.0}};
        ApiMemo dmemo{};
        dmemo.dim_points = NewArray(points);
        ASSERT_EQ(T().create_element(C(), &dim, &dmemo), API_OK);
        T().dispose_memo(C(), &dmemo);
        // A deleted element does not go into the file.
        ASSERT_TRUE(host.RunScriptText("draw line 9 9 10 10\ndelete line 2", "build", &error)) << error;
    }

    // Returns the bytes of the file just written. A failed save is reported with EXPECT, since
    // ASSERT cannot be used in a function that returns a value.
    std::string Save(planhost::PlanHost& from, const std::string& name) {
        std::string path = TempPath(name);
        std::string error;
        EXPECT_TRUE(from.SavePlan(path, &error)) << error;
        return ReadFile(path);
    }
};

// The second save must equal the first, so nothing may be lost or reordered on the way through the
// file. The field checks that follow catch what equal bytes cannot: a value that was already wrong
// when first written.
TEST_F(PlanFileTest, EveryKindRoundTripsByteForByte) {
    BuildPlan();
    std::string first = Save(host, "first.json");
    EXPECT_EQ(first.rfind("{\n  \"format\": \"hollvik-plan\",\n  \"version\": 1,\n", 0), 0u);
    // Only the parameters that differ from the part's defaults are written.
    EXPECT_NE(first.find("\"name\": \"ZZYZX\""), std::string::npos);
    // num_coords was left at the part's default, so its name must not appear at all.
    EXPECT_EQ(first.find("\"name\": \"num_coords\""), std::string::npos);
    EXPECT_NE(first.find("\"value\": [0.0, 0.0, 5.4]"), std::string::npos);

    planhost::PlanHost other;
    std::string error;
    // The library goes in before the plan: an object is stored under its part's name, and loading
    // fails when no such part is known.
    ASSERT_TRUE(other.LoadLibraryText(kSmallLibrary, "small", &error));
    ASSERT_TRUE(other.LoadPlan(TempPath("first.json"), &error)) << error;
    EXPECT_EQ(Save(other, "second.json"), first);

    // What came back is what was there.
    for (int16_t type : planhost::KnownElementTypes()) {
        SCOPED_TRACE(planhost::ElementTypeName(type));
        // A deleted element still counts in Count but not in LiveCount. The first host has made
        // two lines and deleted one, so the loaded plan, which never saw the second, has a Count
        // of 1.
        ASSERT_EQ(other.Plan().Count(type), host.Plan().LiveCount(type));
    }
    const planhost::PlanElement& object = *other.Plan().Live(API_ELEM_OBJECT, 1);
    EXPECT_EQ(object.record.head.head_byte, 10);
    EXPECT_EQ(object.record.attr[0], 3);
    EXPECT_EQ(object.record.object.pos.y, -0.5);
    // The whole lists are equal although the file leaves out default values: loading starts from
    // the part's parameters and lays the saved ones over them.
    EXPECT_EQ(object.memo->params, host.Plan().Live(API_ELEM_OBJECT, 1)->memo->params);
    const planhost::PlanElement& hatch = *other.Plan().Live(API_ELEM_HATCH, 1);
    EXPECT_EQ(hatch.memo->contours, host.Plan().Live(API_ELEM_HATCH, 1)->memo->contours);
    // The outer contour has no arcs, so the hole's arc is the first in the list.
    EXPECT_EQ(hatch.memo->arcs[0].angle, -0.3);
    const planhost::PlanElement& text = *other.Plan().Live(API_ELEM_TEXT, 1);
    // The memo holds cp932 bytes, so the expected text is converted before it is compared.
    EXPECT_EQ(text.memo->text, Cp932("【FL450】 \"A&B\""));
    EXPECT_EQ(text.record.text.size, 3.0);
    const planhost::PlanElement& dim = *other.Plan().Live(API_ELEM_DIMENSION, 1);
    EXPECT_EQ(dim.record.dim.setting4, 11);
    EXPECT_EQ(dim.memo->dim_points[1].pos.x, 2.5);
}

// A plan that must be refused, with the start of the message it must give. Comparing the start
// alone leaves room for details, such as the parser's own words after "invalid JSON: ".
struct BadPlan {
    const char* name;
    std::string text;
    const char* error;  // the line after "path: "
};

// Puts the given lists behind a valid format and version, so that a case fails on its lists and
// not on the header. Empty lists leave out the comma too.
std::string Plan(const std::string& lists) {
    return "{\"format\": \"hollvik-plan\", \"version\": 1" + std::string(lists.empty() ? "" : ", ") + lists +
           "}";
}

TEST_F(PlanFileTest, BadPlansChangeNothing) {
    // Names taken from the file are shown in messages with control characters escaped: a line
    // break becomes \x0A and the byte 1 becomes \x01, which keeps each message on one line.
    const BadPlan cases[] = {
        {"not JSON", "{\"format\": ", "invalid JSON: "},
        {"another format", "{\"format\": \"hollvik-library\", \"version\": 1}", "not a hollvik-plan file"},
        {"newer version", "{\"format\": \"hollvik-plan\", \"version\": 2}", "unsupported plan version"},
        {"unknown list", Plan("\"walls\": []"), "plan: unknown key \"walls\""},
        {"unknown key holding a line break", Plan("\"wa\\nlls\\u0001\": []"),
         "plan: unknown key \"wa\\x0Alls\\x01\""},
        {"parameter name holding a line break",
         Plan("\"objects\": [{\"part\": \"Hollvik束柱\", \"attr\": [1,0,0], \"head_byte\": 10, \"pos\": "
              "[0,0], \"angle\": 0, \"level\": 0, \"a\": 1, \"b\": 1, \"params\": [{\"name\": \"X\\nX\", "
              "\"value\": 1}]}]"),
         "objects[0] params[0]: the part has no parameter \"X\\x0AX\" (give its type)"},
        {"unknown part",
         Plan("\"objects\": [{\"part\": \"Hollvik大引\", \"attr\": [1,0,0], \"head_byte\": 10, \"pos\": "
              "[0,0], "
              "\"angle\": 0, \"level\": 0, \"a\": 1, \"b\": 1, \"params\": []}]"),
         "objects[0]: no library part named \"Hollvik大引\""},
        {"a point that is no pair",
         Plan("\"lines\": [{\"attr\": [1,1,0], \"head_byte\": 0, \"begin\": [0], \"end\": [1,1]}]"),
         "lines[0] begin: a point [x, y] is expected"},
        {"missing key", Plan("\"lines\": [{\"attr\": [1,1,0], \"begin\": [0,0], \"end\": [1,1]}]"),
         "lines[0]: \"head_byte\" is missing"},
        {"attr of two numbers",
         Plan("\"lines\": [{\"attr\": [1,1], \"head_byte\": 0, \"begin\": [0,0], \"end\": [1,1]}]"),
         "lines[0] attr: three numbers are expected"},
        {"open hatch contour",
         Plan("\"hatches\": [{\"attr\": [8,8,14], \"head_byte\": 0, \"contours\": "
              "[[[0,0],[1,0],[1,1],[0,1]]], \"arcs\": []}]"),
         "hatches[0]: a hatch contour does not end on its first point"},
        {"arc beyond the points",
         Plan("\"polylines\": [{\"attr\": [4,1,0], \"head_byte\": 0, \"points\": [[0,0],[1,0]], \"arcs\": "
              "[[2,3,1.0]]}]"),
         "polylines[0]: an arc's point indices are out of range"},
        {"parameter the part lacks, without its type",
         Plan("\"objects\": [{\"part\": \"Hollvik束柱\", \"attr\": [1,0,0], \"head_byte\": 10, \"pos\": "
              "[0,0], "
              "\"angle\": 0, \"level\": 0, \"a\": 1, \"b\": 1, \"params\": [{\"name\": \"XX\", \"value\": "
              "1}]}]"),
         "objects[0] params[0]: the part has no parameter \"XX\" (give its type)"},
        {"array longer than its cells",
         Plan("\"objects\": [{\"part\": \"Hollvikボード\", \"attr\": [1,0,0], \"head_byte\": 10, \"pos\": "
              "[0,0], "
              "\"angle\": 0, \"level\": 0, \"a\": 1, \"b\": 1, \"params\": [{\"name\": \"No\", \"value\": "
              "[\"a\",\"b\",\"c\",\"d\"]}]}]"),
         "objects[0] params[0] value: a list of at most dim1 x dim2 values is expected"},
        {"text with no cp932 form",
         Plan("\"texts\": [{\"attr\": [1,0,1], \"head_byte\": 0, \"text\": \"😀\", \"loc\": [0,0], \"angle\": "
              "0, "
              "\"size\": 2.5, \"width\": 1, \"anchor\": 0, \"just\": 0, \"color\": 0, \"opaque\": 0, "
              "\"extra\": []}]"),
         "texts[0] text: the text cannot be written in cp932"},
        {"head byte out of range",
         Plan("\"lines\": [{\"attr\": [1,1,0], \"head_byte\": 300, \"begin\": [0,0], \"end\": [1,1]}]"),
         "lines[0] head_byte: 300 is out of range"},
    };
    std::string error;
    // This line is the plan that each refused load must leave untouched.
    ASSERT_TRUE(host.RunScriptText("draw line 0 0 1 1", "setup", &error)) << error;
    for (const BadPlan& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = TempPath("bad.json");
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the load reads it. Every case reuses the same path, hence the truncation.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        EXPECT_FALSE(host.LoadPlan(path, &error));
        // Searching backwards from position 0 can match only at the start, so this checks that the
        // message begins with the path and the expected words.
        EXPECT_EQ(error.rfind(path + ": " + c.error, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(host.Plan().Count(API_ELEM_LINE), 1);
        EXPECT_EQ(host.Plan().Count(API_ELEM_OBJECT) + host.Plan().Count(API_ELEM_HATCH), 0);
    }
    EXPECT_FALSE(host.LoadPlan(TempPath("missing.json"), &error));
    EXPECT_EQ(error, TempPath("missing.json") + ": cannot read the plan");
}

// A product master that is not cp932 gives table texts that are not either;
// the user's plan must still save and open again with the same bytes.
TEST_F(PlanFileTest, TextsThatAreNotCp932SaveAndLoadByteForByte) {
    // The first two bytes are one cp932 character, U+5E8A, but the byte FF after them stands for
    // none.
    const std::string bytes = "\x8F\xB0\xFF\xE2\x80\x93\x8F";
    double a, b;
    ApiHandle params;
    ASSERT_EQ(T().get_libpart_params(C(), 1, &a, &b, &params), API_OK);
    ApiParam* list = static_cast<ApiParam*>(T().handle_data(C(), params));
    std::strcpy(list[3].text, bytes.c_str());  // IRO
    ApiElement object{};
    object.head.type = API_ELEM_OBJECT;
    object.object = ApiObjectPart{1, {0, 0}, 0, 0, a, b};
    ApiMemo memo{};
    memo.params = params;
    ASSERT_EQ(T().create_element(C(), &object, &memo), API_OK);
    T().dispose_memo(C(), &memo);

    const std::string saved = Save(host, "escaped.json");
    // The pair is saved as its character and FF as the private-use character U+F7FF, whose UTF-8
    // form is EF 9F BF. Loading must turn that back into the single byte.
    EXPECT_NE(saved.find("\"value\": \"\u5E8A\xEF\x9F\xBF"), std::string::npos) << saved;
    planhost::PlanHost reopened;
    std::string error;
    ASSERT_TRUE(reopened.LoadLibraryText(kSmallLibrary, "small", &error)) << error;
    ASSERT_TRUE(reopened.LoadPlan(TempPath("escaped.json"), &error)) << error;
    // The pointer leads into the reopened plan's own parameter list, and is null when the name is
    // not found.
    const planhost::ParamValue* iro =
        planhost::FindParam(reopened.Plan().Live(API_ELEM_OBJECT, 1)->memo->params, "IRO");
    ASSERT_NE(iro, nullptr);
    EXPECT_EQ(iro->Text(), bytes);
    EXPECT_EQ(Save(reopened, "escaped-again.json"), saved);
}

// An object may carry very many parameters of its own: each is found by
// its name (a later one of the same name replaces the earlier).
TEST_F(PlanFileTest, ManyParametersOfOneObjectAreReadByName) {
    // ZZYZX belongs to the part and is given twice, first as 0.5 and at the end as 0.25, so the
    // later value must win for the part's own parameters too.
    std::string params = "{\"name\": \"ZZYZX\", \"value\": 0.5}";
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        params += ", {\"name\": \"p" + std::to_string(i) + "\", \"type\": \"integer\", \"value\": " +
                  std::to_string(i) + "}";
    // The second p7 comes without a type. That is accepted because the first one already brought
    // the parameter in with its type; an unknown name without one would be refused.
    params += ", {\"name\": \"p7\", \"value\": 70}, {\"name\": \"ZZYZX\", \"value\": 0.25}";
    const std::string path = TempPath("many.json");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << Plan("\"objects\": [{\"part\": \"Hollvikボード\", \"attr\": [1,0,0], \"head_byte\": 0, "
                "\"pos\": [0,0], \"angle\": 0, \"level\": 0, \"a\": 1, \"b\": 1, \"params\": [" +
                params + "]}]");
    std::string error;
    ASSERT_TRUE(host.LoadPlan(path, &error)) << error;
    const std::vector<planhost::ParamValue>& loaded = host.Plan().Live(API_ELEM_OBJECT, 1)->memo->params;
    // The file lists 20003 entries, but the repeated p7 and ZZYZX add nothing: the part's 5
    // parameters and the 20000 new ones remain.
    EXPECT_EQ(loaded.size(), 5u + count);
    EXPECT_EQ(planhost::FindParam(loaded, "ZZYZX")->value, 0.25);
    EXPECT_EQ(planhost::FindParam(loaded, "p7")->value, 70);
    EXPECT_EQ(planhost::FindParam(loaded, "p19999")->value, 19999);
}

// The two lines drawn first leave undo steps behind. If they outlived the load, an undo would act
// on elements that are no longer in the plan.
TEST_F(PlanFileTest, LoadingReplacesThePlanAndForgetsItsUndoSteps) {
    std::string error;
    ASSERT_TRUE(host.RunScriptText("draw line 0 0 1 1\ndraw line 0 0 2 2", "setup", &error)) << error;
    std::string path = TempPath("one.json");
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << Plan("\"lines\": [{\"attr\": [5,1,0], \"head_byte\": 11, \"begin\": [0,0], \"end\": [3,0]}]");
    // After the load there is one line, with pen 5 from the file's first attr number. The undo
    // finds no step to take back, does not fail the script, and leaves the count at 1.
    ASSERT_TRUE(host.RunScriptText(
        "load plan " + path + "\nexpect count line pen 5 1\nundo\nexpect count line 1", "s", &error))
        << error;
    EXPECT_EQ(host.Plan().Live(API_ELEM_LINE, 1)->record.head.head_byte, 11);
}

}  // namespace
}  // namespace planhost_test

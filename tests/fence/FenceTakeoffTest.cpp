// The fence and post passes over objects placed with chosen texts: the
// items, colours and heights their texts count as, and the 1.2 m panel
// stock that line-1 fence panels are cut from (saw kerf 5 mm).
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FenceTestSupport.h"
#include "Hollvik/ObjectPlacement.h"

namespace {

using Texts = std::vector<std::pair<const char*, const char*>>;

// A host whose object count or the read of one object fails.
const ApiHostFuncs* g_real_table = nullptr;
ApiHostFuncs g_faulty_table{};
bool g_count_fails = false;
int32_t g_failing_object = 0;

ApiErr CountOrFail(ApiContext context, int16_t type, int32_t* count) {
    if (g_count_fails) return API_ERR_GENERAL;
    return g_real_table->get_element_count(context, type, count);
}

ApiErr ReadOrFail(ApiContext context, ApiElement* element) {
    if (element->head.type == API_ELEM_OBJECT && element->head.index == g_failing_object)
        return API_ERR_BADINDEX;
    return g_real_table->get_element(context, element);
}

std::string ExampleMaster() {
    std::ifstream in(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FenceTakeoffTest : public FenceTest {
protected:
    FenceTakeoffTest() {
        m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", ExampleMaster());
        EXPECT_EQ(Addon().ReadMasterCsv(), 0);
        Addon().m_takeoff.clear();
    }

    void Place(LibPart part, const Texts& texts, double length_a = -1.0) {
        ParamValues values;
        if (length_a >= 0.0) values.Number("A", length_a);
        for (const auto& [name, text] : texts) values.Text(name, text);
        ObjectFields fields;
        ASSERT_EQ(PlaceLibPartObject(g_libpart_names[part], fields, values, nullptr, nullptr), API_OK);
    }
    void Panel(const char* type, const char* height, const char* color, double a) {
        Place(LibPartFence, {{"TYPE", type}, {"HTYPE", height}, {"IRO", color}}, a);
    }

    // Every booking as "line,colour,item,size=qty", in master order.
    std::vector<std::string> Bookings() {
        std::vector<std::string> list;
        for (const auto& entry : Addon().m_takeoff) {
            const MasterRecord& r = Addon().m_master[entry.first];
            list.push_back(std::to_string(r.line) + "," + std::to_string(r.color) + "," +
                           std::to_string(r.item) + "," + std::to_string(r.size) + "=" +
                           std::to_string(entry.second.qty));
        }
        return list;
    }
    using List = std::vector<std::string>;
};

TEST_F(FenceTakeoffTest, PanelsAreCutFromWholePanelsAndTheirOffcuts) {
    struct Case {
        const char* name;
        const char* type;
        std::vector<double> lengths;
        std::vector<std::string> bookings;
    } cases[] = {
        // Each 1.2 m panel leaves -0.005 m; 0.6 m opens a third panel.
        {"whole panels", "ﾗﾃｨｽ", {1.2, 1.2, 0.6}, {"1,1,610,800=3"}},
        // 0.55 opens one and leaves 1.2 - 0.555 = 0.645, which takes the next 0.55.
        {"offcut reused", "ﾗﾃｨｽ", {1.2, 0.55, 0.55}, {"1,1,610,800=2", "1,1,611,800=1"}},
        // Privacy lattice is cut as lattice: item 611 too.
        {"privacy lattice", "ﾌﾟﾗｲﾊﾞｼｰﾗﾃｨｽ", {0.55, 0.55}, {"1,1,611,800=1", "1,1,620,800=1"}},
        {"square", "ｽｸｴｱ", {0.55, 0.55}, {"1,1,630,800=1", "1,1,631,800=1"}},
        {"privacy square", "ﾌﾟﾗｲﾊﾞｼｰｽｸｴｱ", {0.55, 0.55}, {"1,1,640,800=1", "1,1,641,800=1"}},
        // Vertical bars (and any unknown type) count as 660; offcuts book nothing.
        {"vertical bars", "縦格子", {0.55, 0.55}, {"1,1,660,800=1"}},
        {"unknown type", "ﾎﾞｰﾀﾞｰ", {1.2}, {"1,1,660,800=1"}},
        // 2.5 m takes two whole panels and 0.1 m of a third.
        {"longer than a panel", "ﾗﾃｨｽ", {2.5}, {"1,1,610,800=3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (double a : c.lengths) Panel(c.type, "H:800", "ﾅﾁｭﾗﾙ", a);
        Addon().m_takeoff.clear();
        EXPECT_EQ(Addon().EstimateFences(), 0);
        EXPECT_EQ(Bookings(), c.bookings);
        for (const auto* object : m_host.Objects("HollvikVQウッドフェンス")) {
            ApiElemHead head = object->record.head;
            ASSERT_EQ(HostDeleteElements(&head, 1), API_OK);
        }
    }
}

// Colours and heights each have their own cutter, so short panels of
// different colours or heights never share an offcut.
TEST_F(FenceTakeoffTest, ColoursAndHeightsAreCutApart) {
    Panel("ﾗﾃｨｽ", "H:800", "ﾅﾁｭﾗﾙ", 0.55);
    Panel("ﾗﾃｨｽ", "H:1000", "ﾅﾁｭﾗﾙ", 0.55);
    Panel("ﾗﾃｨｽ", "H:800", "ﾀﾞｰｸﾌﾞﾗｳﾝ", 0.55);
    // Any other colour text, an empty one too, is the third colour; any
    // height text but "H:800" (compared without case) is 1000.
    Panel("ﾗﾃｨｽ", "h:800", "", 0.55);
    Panel("ﾗﾃｨｽ", "H:900", "ﾎﾜｲﾄ", 0.55);
    Panel("ﾗﾃｨｽ", "H:1000", "ｸﾞﾚｰ", 0.55);
    ASSERT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Bookings(), (List{"1,1,610,800=1", "1,1,610,1000=1", "1,2,610,800=1", "1,3,610,800=1",
                                "1,3,610,1000=1", "1,3,611,1000=1"}));
}

TEST_F(FenceTakeoffTest, CrossFencesAreBookedWhole) {
    Panel("ｸﾛｽ", "H:1000", "ﾎﾜｲﾄ", 0.5);
    Panel("ｸﾛｽ", "H:1000", "ﾎﾜｲﾄ", 0.5);
    ASSERT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Bookings(), (List{"1,3,650,1000=2"}));
}

TEST_F(FenceTakeoffTest, LineTwoHandrailsAreBookedPerPanel) {
    Place(LibPartHandrail, {{"TYPE", "ﾗﾃｨｽ"}, {"IRO", "ｱｼﾞｱﾝﾌﾞﾗｳﾝ"}}, 1.2);
    Place(LibPartHandrail, {{"TYPE", "ﾗﾃｨｽ"}, {"IRO", "ｱｼﾞｱﾝﾌﾞﾗｳﾝ"}}, 0.3);
    Place(LibPartHandrail, {{"TYPE", "ｽｸｴｱ"}, {"IRO", "ﾗｲﾄｵｰｸ"}, {"HTYPE", "H:1000"}}, 1.2);
    // Neither of the two handrail types: not counted.
    Place(LibPartHandrail, {{"TYPE", "ｸﾛｽ"}, {"IRO", "ﾗｲﾄｵｰｸ"}}, 1.2);
    ASSERT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Bookings(), (List{"2,1,610,800=2", "2,2,620,800=1"}));
}

TEST_F(FenceTakeoffTest, PostsByKindAndLine) {
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺用ｴﾝﾄﾞ"}, {"HTYPE", "H:800"}, {"IRO", "ﾅﾁｭﾗﾙ"}});
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺用ｴﾝﾄﾞ"}, {"HTYPE", "H:800"}, {"IRO", "ﾅﾁｭﾗﾙ"}});
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺用ｾﾝﾀｰ"}, {"HTYPE", "H:800"}, {"IRO", "ﾅﾁｭﾗﾙ"}});
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺用ｺｰﾅｰ"}, {"HTYPE", "H:1000"}, {"IRO", "ﾀﾞｰｸﾌﾞﾗｳﾝ"}});
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺ｹﾞｰﾄ用ｴﾝﾄﾞ柱"}, {"HTYPE", "H:800"}, {"IRO", "ﾎﾜｲﾄ"}});
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺ｹﾞｰﾄ用吊元柱"}, {"HTYPE", "H:800"}, {"IRO", "ﾎﾜｲﾄ"}});
    // None of the five post texts: not counted.
    Place(LibPartHandrailPost, {{"TYPE", "ﾃﾞｯｷ手摺用"}, {"HTYPE", "H:800"}, {"IRO", "ﾅﾁｭﾗﾙ"}});
    // 90 mm posts: one item and height, the line-2 colour names.
    Place(LibPartHandrailPost90, {{"TYPE", "ﾃﾞｯｷ手摺用ｺｰﾅｰ"}, {"IRO", "ﾗｲﾄｵｰｸ"}});
    Place(LibPartHandrailPost90, {{"TYPE", "ﾃﾞｯｷ手摺用ｴﾝﾄﾞ"}, {"IRO", "ﾗｲﾄｵｰｸ"}, {"HTYPE", "H:1000"}});
    Place(LibPartHandrailPost90, {{"IRO", "ﾅﾁｭﾗﾙ"}});
    ASSERT_EQ(Addon().EstimateHandrailPosts(), 0);
    // In master order, where the 90 mm posts come first.
    EXPECT_EQ(Bookings(), (List{"2,2,630,800=2", "2,3,630,800=1", "1,1,670,800=2", "1,1,680,800=1",
                                "1,2,690,1000=1", "1,3,740,800=1", "1,3,750,800=1"}));
}

// A failed read ends that scan with what it read; the next scan starts
// afresh. A failed count books nothing and is no failure of the pass.
TEST_F(FenceTakeoffTest, FailedReadsEndTheScanAndKeepWhatWasRead) {
    Panel("ﾗﾃｨｽ", "H:800", "ﾅﾁｭﾗﾙ", 1.2);                                // object 1
    Place(LibPartHandrail, {{"TYPE", "ｽｸｴｱ"}, {"IRO", "ﾗｲﾄｵｰｸ"}}, 1.2);  // object 2
    Panel("ﾗﾃｨｽ", "H:800", "ﾅﾁｭﾗﾙ", 1.2);                                // object 3, unreadable
    g_real_table = &m_host.Host().HostTable();
    g_faulty_table = *g_real_table;
    g_faulty_table.get_element_count = CountOrFail;
    g_faulty_table.get_element = ReadOrFail;
    HostSetTables(&g_faulty_table, &m_host.Host().SystemTable());

    g_failing_object = 3;
    EXPECT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Bookings(), (List{"1,1,610,800=1", "2,2,620,800=1"}));

    Addon().m_takeoff.clear();
    g_failing_object = 0;
    g_count_fails = true;
    EXPECT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Addon().EstimateHandrailPosts(), 0);
    EXPECT_TRUE(Addon().m_takeoff.empty());
    g_count_fails = false;
    HostSetTables(g_real_table, &m_host.Host().SystemTable());
}

TEST_F(FenceTakeoffTest, NoAccessoriesBookNothing) {
    EXPECT_EQ(Addon().EstimateFences(), 0);
    EXPECT_EQ(Addon().EstimateHandrailPosts(), 0);
    EXPECT_TRUE(Addon().m_takeoff.empty());
}

}  // namespace

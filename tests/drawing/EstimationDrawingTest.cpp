// Whole estimations through the in-process host: the sketches a user draws,
// the deck dialog's answers, the drawn deck as the plan holds it, and the
// sketches removed after a run (kept after a failed one).
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "DrawingTestSupport.h"

namespace {

class EstimationDrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        // The take-off after the drawing prices from the example master.
        std::ifstream master(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv", std::ios::binary);
        // A fatal failure in SetUp keeps the test body from running, so a missing master shows up
        // here and not as a failed estimation.
        ASSERT_TRUE(master.good());
        std::ostringstream bytes;
        bytes << master.rdbuf();
        m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", bytes.str());
        ResetRuns();
    }
    void TearDown() override { ResetRuns(); }

    // Clears the current settings, both histories and the decks of the shared instance, so that
    // each test starts as a first run with default settings.
    static void ResetRuns() {
        g_deckset = DeckSet();
        g_deckset_history.clear();
        g_deck_history.clear();
        Hollvik::GetInstance()->m_decks.clear();
    }

    void Sketch(const std::string& script) { ASSERT_TRUE(m_host.Run(script)) << m_host.Error(); }
    int Estimate(const std::string& answers) {
        EXPECT_TRUE(m_host.Queue("dialog 32600\n" + answers + "ok\n")) << m_host.Error();
        return Hollvik::GetInstance()->ProcessEstimation();
    }
    int Sketches() {
        int count = m_host.Count(API_ELEM_HATCH);
        for (const planhost::PlanElement* e : m_host.Elements(API_ELEM_POLYLINE))
            count += (e->record.attr[0] == 4 || e->record.attr[0] == 1 || e->record.attr[0] == 2) ? 1 : 0;
        return count;
    }
    std::vector<const planhost::PlanElement*> Objects(const std::string& part) {
        return m_host.Objects(part);
    }
    static double Number(const planhost::PlanElement& e, const std::string& name) {
        const planhost::ParamValue* p = hollvik_test::TestHost::Param(e, name);
        return p != nullptr ? p->value : -1.0;
    }
    static std::vector<Coord> Coords(const planhost::PlanElement& e) {
        std::vector<Coord> points;
        const planhost::ParamValue* p = hollvik_test::TestHost::Param(e, "coords");
        const int n = static_cast<int>(Number(e, "num_coords"));
        for (int i = 0; p != nullptr && i < n && i < p->dim1; ++i)
            points.emplace_back(p->Cell(size_t(i) * 2), p->Cell(size_t(i) * 2 + 1));
        return points;
    }

    hollvik_test::TestHost m_host;
};

// A 4 m x 6 m line-1 deck against the building on the north, fascia boards
// on the other three sides and an opening.
const char* const kLine1Deck =
    "draw polyline pen 4  0 0  4 0  4 6  0 6  close\n"
    "draw polyline pen 1  4 6  0 6\n"
    "draw polyline pen 2  0 6  0 0  4 0  4 6\n"
    "draw hatch pens 8 8 14  1.5 2  2.5 2  2.5 3  1.5 3\n";

TEST_F(EstimationDrawingTest, ASuccessfulRunDrawsTheDeckAndRemovesTheSketches) {
    Sketch(kLine1Deck);
    Sketch("draw polyline pen 7  10 10  11 11\n");
    // The outline, the building line, the fascia line and the hatch; the pen 7 polyline is not
    // among them.
    ASSERT_EQ(Sketches(), 4);
    EXPECT_EQ(Estimate(""), 0);
    EXPECT_EQ(Sketches(), 0);
    // Other drawing stays.
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 1);

    EXPECT_FALSE(Objects("Hollvik大引").empty());
    EXPECT_FALSE(Objects("Hollvik束柱").empty());
    EXPECT_EQ(Objects("躯体表記").size(), 1u);
    EXPECT_EQ(Objects("Hollvik拾出").size(), 1u);
    EXPECT_EQ(m_host.Count(API_ELEM_TEXT), 1);
    EXPECT_GE(m_host.Count(API_ELEM_DIMENSION), 5);
    for (const std::string part : {"Hollvikボード", "Hollvik大引", "Hollvik束柱"}) {
        for (const planhost::PlanElement* e : Objects(part)) EXPECT_EQ(Number(*e, "dsno"), 0) << part;
    }
}

TEST_F(EstimationDrawingTest, LongFloorBoardsAreMarkedAndCutOverJoists) {
    Sketch(kLine1Deck);
    ASSERT_EQ(Estimate(""), 0);
    std::vector<std::vector<Coord>> joists;
    for (const planhost::PlanElement* j : Objects("Hollvik大引")) joists.push_back(Coords(*j));
    int floor_boards = 0;
    int long_boards = 0;
    for (const planhost::PlanElement* b : Objects("Hollvikボード")) {
        // Floor and fascia boards share one object name, so the thickness parameter has to
        // separate them.
        if (Number(*b, "ZZYZX") > 0.1) continue;  // fascia boards
        ++floor_boards;
        const std::vector<Coord> outline = Coords(*b);
        // A board is too long when its longest edge passes 2.6821 m. The flags hold one end in the
        // low 16 bits and the other in the high 16, and the mark must be on both ends or on
        // neither.
        const bool too_long = GetMaxEdgeLength(outline) > 2.6821;
        const int flags = static_cast<int>(Number(*b, "flags"));
        EXPECT_EQ((flags & EndFlagOverLength) != 0, too_long);
        EXPECT_EQ(((flags >> 16) & EndFlagOverLength) != 0, too_long);
        long_boards += too_long ? 1 : 0;
    }
    // Without these counts the loop above could pass on an empty plan or one with no long board.
    EXPECT_GT(floor_boards, 10);
    EXPECT_GT(long_boards, 0);

    // Every floor-board joint lies across one board, over a joist.
    const std::vector<const planhost::PlanElement*> lines = m_host.Elements(API_ELEM_LINE);
    int joints = 0;
    for (const planhost::PlanElement* l : lines) {
        if (l->record.attr[0] != 100) continue;
        ++joints;
        const Coord mid((l->record.line.begin.x + l->record.line.end.x) / 2,
                        (l->record.line.begin.y + l->record.line.end.y) / 2);
        EXPECT_LE(std::fabs(l->record.line.end.x - l->record.line.begin.x), 0.195 + 1e-9);
        const bool on_joist = std::any_of(joists.begin(), joists.end(), [&](const std::vector<Coord>& j) {
            // A midpoint on the very edge of a joist counts as over it; only a point outside
            // fails.
            return CheckPointInShape(j, mid) != PointOutsideShape;
        });
        EXPECT_TRUE(on_joist) << mid.x << ", " << mid.y;
    }
    // Each board that is too long needs at least one joint.
    EXPECT_GE(joints, long_boards);
}

TEST_F(EstimationDrawingTest, JoistsUnderAJointCarryTheMark) {
    Sketch(kLine1Deck);
    ASSERT_EQ(Estimate(""), 0);
    // The rows the joints lie over, counted from the bottom.
    const Hollvik& layout = *Hollvik::GetInstance();
    // Row heights are rounded to whole millimetres on both sides, because the vectors are compared
    // for exact equality at the end.
    std::vector<double> joint_rows;
    for (int index : layout.m_out_board_joint_index)
        joint_rows.push_back(std::round(layout.m_out_joist_lines.at(size_t(index)).row_line.c1.y * 1000) /
                             1000);
    std::sort(joint_rows.begin(), joint_rows.end());
    ASSERT_FALSE(joint_rows.empty());
    // The joint indexes count the rows from the bottom, which holds only while the rows ascend in
    // y.
    for (size_t i = 1; i < layout.m_out_joist_lines.size(); ++i)
        EXPECT_LT(layout.m_out_joist_lines[i - 1].row_line.c1.y, layout.m_out_joist_lines[i].row_line.c1.y);

    std::vector<double> marked_rows;
    for (const planhost::PlanElement* j : Objects("Hollvik大引")) {
        const int flags = static_cast<int>(Number(*j, "flags"));
        if ((flags & EndFlagUnderJoint) == 0) continue;
        EXPECT_NE((flags >> 16) & EndFlagUnderJoint, 0);
        const std::vector<Coord> c = Coords(*j);
        // The mean of the first two corners gives the height of the joist's centre line, which is
        // what the row is known by.
        marked_rows.push_back(std::round((c[0].y + c[1].y) / 2 * 1000) / 1000);
    }
    std::sort(marked_rows.begin(), marked_rows.end());
    // A row may hold several marked joists, so repeated heights are dropped; unique removes
    // neighbours only and needs the sort before it. The joint rows are not reduced in this way, so
    // the layout must name each row once.
    marked_rows.erase(std::unique(marked_rows.begin(), marked_rows.end()), marked_rows.end());
    EXPECT_EQ(marked_rows, joint_rows);
}

// Where the floor boards are cut, as the dialog's joint pattern leaves it:
// the standard pattern cuts every column at the joint rows themselves, the
// staggered one the odd columns at other rows.
struct PatternCase {
    const char* name;
    const char* answers;
    bool only_joint_rows;
};

class JointPatternRunTest : public EstimationDrawingTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(JointPatternRunTest, ColumnsAreCutAtTheRowsOfTheirPattern) {
    Sketch(kLine1Deck);
    ASSERT_EQ(Estimate(GetParam().answers), 0);
    const Hollvik& layout = *Hollvik::GetInstance();
    // Whole millimetres make the heights of rows and cut lines comparable without a tolerance, and
    // a set keeps them sorted, as std::includes requires.
    std::set<long> joint_rows;  // millimetres
    for (int index : layout.m_out_board_joint_index)
        joint_rows.insert(std::lround(layout.m_out_joist_lines.at(size_t(index)).line.c1.y * 1000));
    ASSERT_FALSE(joint_rows.empty());
    std::set<long> cut_rows;
    for (const planhost::PlanElement* l : m_host.Elements(API_ELEM_LINE)) {
        if (l->record.attr[0] == 100) cut_rows.insert(std::lround(l->record.line.begin.y * 1000));
    }
    // An empty set is included in any other, so without this check a plan with no joints would
    // pass as the standard pattern.
    ASSERT_FALSE(cut_rows.empty());
    // True when every cut lies on a joint row. The staggered pattern expects false: at least one
    // cut must lie on another row.
    EXPECT_EQ(std::includes(joint_rows.begin(), joint_rows.end(), cut_rows.begin(), cut_rows.end()),
              GetParam().only_joint_rows);
}

// No answer leaves the dialog's preset pattern, which is the staggered one; the click selects the
// standard pattern.
INSTANTIATE_TEST_SUITE_P(Patterns, JointPatternRunTest,
                         ::testing::Values(PatternCase{"Staggered", "", false},
                                           PatternCase{"Standard", "click 22\n", true}),
                         [](const ::testing::TestParamInfo<PatternCase>& info) {
                             return std::string(info.param.name);
                         });

// A line-2 deck against the house on the north: the notation stands above
// the building-body line (as the outline offset left it) by the settings
// file's gap.
struct RunGapCase {
    const char* name;
    const char* ini;  // null: no settings file
    double gap;
};

class NotationGapRunTest : public EstimationDrawingTest, public ::testing::WithParamInterface<RunGapCase> {};

TEST_P(NotationGapRunTest, Line2NotationStandsOffByTheSettingsFileGap) {
    if (GetParam().ini != nullptr) m_host.WriteHomeFile("Add-Ons/hollvik.ini", GetParam().ini);
    Sketch(
        "draw polyline pen 4  0 0  4 0  4 3  0 3  close\n"
        "draw polyline pen 1  4 3  0 3\n"
        "draw polyline pen 2  0 3  0 0  4 0  4 3\n");
    ASSERT_EQ(Estimate("set 4 2\n"), 0);
    const std::vector<DeckArea>& decks = Hollvik::GetInstance()->m_decks;
    ASSERT_EQ(decks.size(), 1u);
    ASSERT_EQ(decks[0].m_build_lines.size(), 1u);
    // The line is read back after the run because the outline offset may have moved it from the
    // sketched y = 3; the gap counts from where it ended up.
    const Segment& line = decks[0].m_build_lines[0];
    ASSERT_NEAR(line.c1.y, line.c2.y, 1e-12);
    const std::vector<const planhost::PlanElement*> notes = Objects("躯体表記");
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_NEAR(notes[0]->record.object.pos.y, line.c1.y + GetParam().gap, 1e-9);
    EXPECT_NEAR(notes[0]->record.object.angle, 0.0, 1e-12);
}

// A Gap that is no number counts as 0, which puts the notation on the line itself, whereas a
// missing file gives 5 mm.
INSTANTIATE_TEST_SUITE_P(Files, NotationGapRunTest,
                         ::testing::Values(RunGapCase{"Gap8", "[BuildLine]\r\nGap=8\r\n", 0.008},
                                           RunGapCase{"NoFile", nullptr, 0.005},
                                           RunGapCase{"NotANumber", "[BuildLine]\r\nGap=x\r\n", 0.0}),
                         [](const ::testing::TestParamInfo<RunGapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(EstimationDrawingTest, SlabOfA120PointOutlineTakesItsFirstHundredPoints) {
    // A line-2 deck on a slab, 4 m x 3 m, its south side drawn through 117
    // points.
    std::ostringstream outline;
    outline << "draw polyline pen 4";
    // Points at x = 4 * i / 117 for i = 0 .. 116, so the last one stops short of the corner at x =
    // 4. With the three corners that follow, the outline has 120 points.
    for (int i = 0; i < 117; ++i) outline << "  " << 4.0 * i / 117 << " 0";
    outline << "  4 0  4 3  0 3  close\n";
    Sketch(outline.str());
    ASSERT_EQ(Estimate("set 4 2\nclick 45\n"), 0) << (m_host.Messages().empty() ? "" : hollvik_test::ToUtf8(m_host.Messages().back()));
    const std::vector<DeckArea>& decks = Hollvik::GetInstance()->m_decks;
    ASSERT_EQ(decks.size(), 1u);
    // The outline must still have more than 100 points after the run, or the limit would not be
    // tested.
    ASSERT_GE(decks[0].m_shape_points.size(), 101u);
    const std::vector<const planhost::PlanElement*> slabs = Objects("Hollvikスラブ");
    ASSERT_EQ(slabs.size(), 1u);
    EXPECT_EQ(Number(*slabs[0], "num_coords"), 100);
    const std::vector<Coord> coords = Coords(*slabs[0]);
    ASSERT_EQ(coords.size(), 100u);
    for (size_t i = 0; i < coords.size(); ++i) {
        EXPECT_NEAR(coords[i].x, decks[0].m_shape_points[i].x, 1e-9) << i;
        EXPECT_NEAR(coords[i].y, decks[0].m_shape_points[i].y, 1e-9) << i;
    }
}

// The arc is a quarter circle: its chord of about 1.4142 with an angle of pi / 2 gives a radius of
// 1.
TEST_F(EstimationDrawingTest, AFailedRunKeepsTheSketches) {
    // A line-2 deck with an arc stops in the outline offset.
    Sketch(
        "draw polyline pen 4  0 0  4 0  4 2  2.7071068 2 arc 1.5707963267948966 1.2928932 2  0 2  close\n"
        "draw hatch pens 8 8 14  0.5 0.5  1 0.5  1 1  0.5 1\n");
    ASSERT_EQ(Sketches(), 2);
    EXPECT_EQ(Estimate("set 4 2\n"), -1);
    EXPECT_EQ(Sketches(), 2);
    // No object and no text may be left on the plan: the run has to stop before it draws, and with
    // the sketches kept the user can correct the outline and start again.
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 0);
    EXPECT_EQ(m_host.Count(API_ELEM_TEXT), 0);
    EXPECT_EQ(m_host.Messages().back(),
              "ネイラウッドデッキはＲ形状を含む処理はできません。デッキ外形を図を修正してください");
}

}  // namespace

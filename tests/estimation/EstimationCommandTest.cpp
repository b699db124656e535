#include <algorithm>
#include <fstream>
#include <iterator>

#include "EstimationTestSupport.h"

namespace {

const char* const kSketchDeleteError = "下書線削除エラー";
const char* const kOpeningDeleteError = "下書開口削除エラー";
const char* const kSteepEdge = "床板が45°以上で切断されています。デッキ外形図を修正してください";
const char* const kNoPillarRow = "束柱タイプが選択されていません！";
const char* const kAdjusted = "端数の床板幅が生じるため、デッキ外形サイズを自動調整します";
const char* const kBadOutline = "デッキ外形図が不正です。";
const char* const kLine2Arc =
    "ネイラウッドデッキはＲ形状を含む処理はできません。デッキ外形を図を修正してください";

// A 6 x 4 deck with an opening, a building-body line on its top edge, a
// fascia line on its right edge and a building-body line on no edge; then
// a plain polyline and a plain hatch that are no sketches.
const char* const kSketchPlan =
    "draw polyline pen 4 0 0 6 0 6 4 0 4 close\n"
    "draw polyline pen 1 0 4 6 4\n"
    "draw polyline pen 2 6 0 6 4\n"
    "draw polyline pen 1 20 20 21 21\n"
    "draw hatch pens 8 8 14 2 1 4 1 4 2 2 2\n"
    "draw polyline pen 7 0 0 1 1\n"
    "draw hatch pens 1 1 1 10 10 11 10 11 11";

// Adds a product master and two helpers that list the pens of the elements left on the plan. The
// sketch plan gives its kinds different pens, so such a list shows which elements survived a run.
class EstimationCommandTest : public EstimationTest {
protected:
    EstimationCommandTest() {
        // A master without products, so that an estimate can be made.
        m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", "/ no products\n");
    }

    std::vector<int16_t> LivePolylinePens() {
        std::vector<int16_t> pens;
        for (const planhost::PlanElement* e : m_host.Elements(API_ELEM_POLYLINE))
            pens.push_back(e->record.attr[0]);
        return pens;
    }
    // The third pen tells an opening from a plain hatch: the plan's "pens 8 8 14" is read here as
    // 14 and "pens 1 1 1" as 1.
    std::vector<int16_t> LiveHatchPens() {
        std::vector<int16_t> pens;
        for (const planhost::PlanElement* e : m_host.Elements(API_ELEM_HATCH))
            pens.push_back(e->record.attr[2]);
        return pens;
    }
};

TEST_F(EstimationCommandTest, CancelChangesNothing) {
    // OK without a pillar row closes the dialog as cancelled.
    struct Case {
        const char* name;
        const char* answers;
        // The second row sets place level 580 after height 600. The remaining 20 leaves no
        // aluminium pillar, hence the warning.
        std::vector<std::string> messages;
    } cases[] = {
        {"cancel", "dialog 32600\nset 6 600\ncancel", {}},
        {"OK without a pillar row", "dialog 32600\nset 6 600\nset 9 580\nok", {kNoPillarRow}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(kSketchPlan)) << host.Error();
        // The settings, histories and m_decks do not belong to the host, so they are filled anew
        // for each row. They start non-empty, with 500 where the script enters 600, so that an
        // unwanted change and an unwanted clearing would both be seen.
        g_deckset = DeckSet();
        g_deckset.surface_level = 500;
        g_deckset_history.assign(1, g_deckset);
        g_deck_history.assign(1, std::vector<DeckArea>(1));
        Addon().m_decks.resize(2);

        ASSERT_TRUE(host.Queue(c.answers)) << host.Error();
        EXPECT_EQ(Addon().ProcessEstimation(), 0);
        EXPECT_FALSE(host.Host().Runner().Failed()) << host.Host().Runner().Error();
        EXPECT_EQ(g_deckset.surface_level, 500);
        EXPECT_EQ(g_deckset.place_level, 0);
        // Still null, so nothing the dialog derived was copied back either.
        EXPECT_EQ(g_deckset.line_spec, nullptr);
        EXPECT_EQ(g_deckset_history.size(), 1u);
        EXPECT_EQ(g_deck_history.size(), 1u);
        EXPECT_EQ(Addon().m_decks.size(), 2u);
        std::vector<int16_t> pens;
        for (const planhost::PlanElement* e : host.Elements(API_ELEM_POLYLINE))
            pens.push_back(e->record.attr[0]);
        EXPECT_EQ(pens, (std::vector<int16_t>{4, 1, 2, 1, 7}));
        EXPECT_EQ(host.Messages(), c.messages);
    }
}

// No answers are queued, so the dialog cannot be closed with OK. The command returns 0 as for a
// cancel, not an error.
TEST_F(EstimationCommandTest, ADialogTheHostCannotAnswerIsACancel) {
    Draw(kSketchPlan);
    EXPECT_EQ(Addon().ProcessEstimation(), 0);
    EXPECT_TRUE(g_deckset_history.empty());
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 5);
}

TEST_F(EstimationCommandTest, AFailedReadPopsTheSettingsEntryButKeepsTheSettings) {
    // The slanted edge runs from 3, 0 to 4, 1.732, which is 60° from the x axis and past the 45°
    // named in the message, so the outline read fails.
    Draw("draw polyline pen 4 0 0 3 0 4 1.7320508075688772 0 1.7320508075688772 close");
    Answer("dialog 32600\nset 6 600\nok");
    EXPECT_EQ(Addon().ProcessEstimation(), -1);
    ExpectScriptClean();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], kSteepEdge);
    // The settings are stored before the decks are read and survive the failure. Just the history
    // entry is taken back, which keeps the two histories at the same length.
    EXPECT_EQ(g_deckset.surface_level, 600);
    EXPECT_EQ(g_deckset.pillar_spec, &g_pillar_specs_11[0]);
    EXPECT_TRUE(g_deckset_history.empty());
    EXPECT_TRUE(g_deck_history.empty());
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 1);
}

// A sliver 2 cm wide at its base and 30 m long between two fascia lines:
// the board area inside the fascia boards had a corner 1.7 km out, and some
// 17,000 boards were laid out down to 182 m from the deck.
TEST_F(EstimationCommandTest, AnOutlineThinnerThanItsFasciaIsRefusedBeforeAnyMember) {
    Draw("draw polyline pen 4 0 3.45 4 0 4 3 34 -0.2015 close\n"
         "draw polyline pen 2 4 3 34 -0.2015 0 3.45 4 0");
    Answer("dialog 32600\nok");
    EXPECT_EQ(Addon().ProcessEstimation(), -1);
    ExpectScriptClean();
    EXPECT_EQ(Messages(), (std::vector<std::string>{kAdjusted, kBadOutline}));
    EXPECT_EQ(m_host.Count(API_ELEM_OBJECT), 0);
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 2);
}

TEST_F(EstimationCommandTest, ASuccessfulRunRecordsItsDecksAndRemovesEverySketch) {
    Draw(kSketchPlan);
    Answer("dialog 32600\nset 6 500\nok");
    Addon().ProcessEstimation();
    ExpectScriptClean();

    ASSERT_EQ(g_deckset_history.size(), 1u);
    EXPECT_EQ(g_deckset_history[0].surface_level, 500);
    EXPECT_EQ(g_deckset_history[0].pillar_spec, &g_pillar_specs_11[0]);
    EXPECT_EQ(g_deckset.surface_level, 500);
    ASSERT_EQ(g_deck_history.size(), 1u);
    ASSERT_EQ(g_deck_history[0].size(), 1u);
    const DeckArea& deck = g_deck_history[0][0];
    EXPECT_EQ(deck.m_shape_points.size(), 4u);
    EXPECT_EQ(deck.m_open_points.size(), 4u);
    // Of the two building-body lines one lies on the deck's top edge, from 0, 4 to 6, 4; the one
    // at 20, 20 touches no edge and is not taken in.
    EXPECT_EQ(deck.m_build_lines.size(), 1u);
    EXPECT_EQ(deck.m_panel_lines.size(), 1u);

    // Every sketch went, the building-body line on no deck's edge included.
    EXPECT_EQ(LivePolylinePens(), (std::vector<int16_t>{7}));
    EXPECT_EQ(LiveHatchPens(), (std::vector<int16_t>{1}));
    const std::vector<std::string> messages = Messages();
    // Looks for the removal error alone, so other messages of the run do not fail the test.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kSketchDeleteError), 0);
}

TEST_F(EstimationCommandTest, TwoDecksAreLaidOutInTurnAndTheHistoryKeepsThemAsRead) {
    // Both 3.000 m wide: each one's east edge is fitted to the board grid.
    Draw(
        "draw polyline pen 4 0 0 3 0 3 2 0 2 close\n"
        "draw polyline pen 4 10 0 13 0 13 2 10 2 close");
    Answer("dialog 32600\nok");
    EXPECT_EQ(Addon().ProcessEstimation(), 0);
    ExpectScriptClean();
    const std::vector<std::string> messages = Messages();
    // One notice per deck shows that the first was laid out too, although its layout is no longer
    // there to inspect.
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kAdjusted), 2);

    // The layout containers hold the second deck's layout, fitted to 3.195 m.
    Coord min, max;
    ASSERT_TRUE(GetBoundBox(min, max, Addon().m_offset_points));
    EXPECT_EQ(min, Coord(10, 0));
    // The fitted edge is computed and needs a tolerance; the coordinates the fitting leaves alone
    // must match exactly.
    EXPECT_NEAR(max.x, 13.195, 1e-9);
    EXPECT_EQ(max.y, 2.0);
    ASSERT_EQ(Addon().m_out_board.size(), 16u);
    // The first deck starts at x = 0 and is about 3.2 m wide, so a board left over from it would
    // fail the lower bound.
    for (const Board& board : Addon().m_out_board) {
        EXPECT_GT(board.line.c1.x, 10.0);
        EXPECT_LT(board.line.c1.x, 13.195);
    }

    // The history took its copy before the layout changed the deck areas.
    ASSERT_EQ(g_deck_history.size(), 1u);
    ASSERT_EQ(g_deck_history[0].size(), 2u);
    EXPECT_EQ(g_deck_history[0][0].m_shape_points, (std::vector<Coord>{{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
    EXPECT_EQ(g_deck_history[0][1].m_shape_points, (std::vector<Coord>{{10, 0}, {13, 0}, {13, 2}, {10, 2}}));
}

// The removal comes after the layout and its failure undoes nothing, so both history entries stay.
// The message appears once although several sketches are drawn, because the removal gives up at
// the first deletion that fails.
TEST_F(EstimationCommandTest, AFailedRemovalIsShownAndTheRunGoesOn) {
    Draw(kSketchPlan);
    InjectFaults().deletion[API_ELEM_POLYLINE] = API_ERR_GENERAL;
    Answer("dialog 32600\nok");
    Addon().ProcessEstimation();
    ExpectScriptClean();
    const std::vector<std::string> messages = Messages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), kSketchDeleteError), 1);
    EXPECT_EQ(g_deckset_history.size(), 1u);
    EXPECT_EQ(g_deck_history.size(), 1u);
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 5);
}

// The first deck is a plain 4 x 3 rectangle. The quarter-circle arc in the second passes the read
// and is refused by the layout, so unlike after a failed read the history entries stay, with both
// decks in them.
TEST_F(EstimationCommandTest, AFailingDeckEndsTheRunAndKeepsBothHistoryEntries) {
    // Product line 2 cannot build a rounded outline: the second deck stops the run.
    Draw(
        "draw polyline pen 4 0 0 4 0 4 3 0 3 close\n"
        "draw polyline pen 4 10 0 arc 1.5707963267948966 14 0 14 3 10 3 close");
    Answer("dialog 32600\nset 4 2\nok");
    EXPECT_EQ(Addon().ProcessEstimation(), -1);
    ExpectScriptClean();
    EXPECT_EQ(LastMessage(), kLine2Arc);
    EXPECT_EQ(g_deckset.deck_line, DeckLine2);
    EXPECT_EQ(g_deckset_history.size(), 1u);
    ASSERT_EQ(g_deck_history.size(), 1u);
    EXPECT_EQ(g_deck_history[0].size(), 2u);
    // The sketches stay.
    EXPECT_EQ(m_host.Count(API_ELEM_POLYLINE), 2);
}

// --- the per-deck pipeline

TEST_F(EstimationCommandTest, LayoutDeckStartsFromEmptyOutputAndStopsAtAFailingStage) {
    Draw("draw polyline pen 4 0 0 arc 1.5707963267948966 4 0 4 3 0 3 close");
    // Reading fills m_decks; the assertion guards the access to its first entry below.
    ASSERT_EQ(Addon().ReadDeckOutlines(), 0);
    g_deckset.deck_line = DeckLine2;
    g_deckset.line_spec = &g_line_specs[1];
    g_deckset.board_spec = &g_board_specs[1];
    g_deckset.panel_spec = &g_panel_specs[1];
    g_deckset.joist_spec = &g_joist_specs[0];
    g_deckset.pillar_spec = &g_pillar_specs_21[0];

    Hollvik& h = Addon();
    // Leftovers, nested parts included, go into the output containers so that the emptiness checks
    // below have something to prove.
    Joist joist;
    joist.pillars.resize(2);
    JoistLine row;
    row.pieces.push_back(joist);
    h.m_out_joist_lines.assign(2, row);
    h.m_out_pillar_ex.resize(3);
    h.m_out_board_joint_index.assign(3, 1);
    h.m_out_oblique_joist.assign(2, joist);
    h.m_out_outline_joist.assign(2, joist);
    h.m_out_open_joist.assign(2, joist);
    Board board;
    board.outline.resize(4);
    h.m_out_board.assign(2, board);
    h.m_out_panel.assign(2, board);

    // The emptying has to happen before the first stage. If the stages cleared their own output,
    // the containers of stages not reached would still hold these leftovers.
    EXPECT_EQ(h.LayoutDeck(h.m_decks[0]), -1);
    EXPECT_TRUE(h.m_out_joist_lines.empty());
    EXPECT_TRUE(h.m_out_pillar_ex.empty());
    EXPECT_TRUE(h.m_out_board_joint_index.empty());
    EXPECT_TRUE(h.m_out_oblique_joist.empty());
    EXPECT_TRUE(h.m_out_outline_joist.empty());
    EXPECT_TRUE(h.m_out_open_joist.empty());
    EXPECT_TRUE(h.m_out_board.empty());
    EXPECT_TRUE(h.m_out_panel.empty());
    // The failing stage spoke last: none after it ran.
    EXPECT_EQ(LastMessage(), kLine2Arc);
}

TEST_F(EstimationCommandTest, LayoutDeckEmptiesTheOffsetOutlineBeforeTheFirstStage) {
    // A deck area without points stops at the first stage, before the offset
    // outline is computed again.
    Hollvik& h = Addon();
    h.m_offset_points = {{0, 0}, {1, 0}, {1, 1}};
    DeckArea empty;
    // A deck without points fails without a message, unlike the rounded outline above. The
    // triangle must be gone even so, or it could pass for this deck's outline.
    EXPECT_EQ(h.LayoutDeck(empty), -1);
    EXPECT_TRUE(h.m_offset_points.empty());
    EXPECT_TRUE(Messages().empty());
}

// --- sketch removal

TEST_F(EstimationCommandTest, RemovalDeletesSketchKindsAndOpeningsOnly) {
    Draw(kSketchPlan);
    // Leaves a gap at number 2. The pass has to step over a deleted element and go on, because the
    // fascia line and another building-body line come after it.
    Draw("delete polyline 2");
    EXPECT_EQ(Addon().DeleteSketchElements(), 0);
    EXPECT_EQ(LivePolylinePens(), (std::vector<int16_t>{7}));
    EXPECT_EQ(LiveHatchPens(), (std::vector<int16_t>{1}));
    EXPECT_TRUE(Messages().empty());
}

// Polylines are removed before hatches, and a failed deletion ends the whole removal. A polyline
// failure therefore leaves both hatches, while a hatch failure finds the polyline sketches already
// gone.
TEST_F(EstimationCommandTest, RemovalFailures) {
    struct Case {
        const char* name;
        int16_t failing_type;
        const char* message;
        std::vector<int16_t> polylines_left;
        std::vector<int16_t> hatches_left;
    } cases[] = {
        {"polyline", API_ELEM_POLYLINE, kSketchDeleteError, {4, 1, 2, 1, 7}, {14, 1}},
        {"hatch", API_ELEM_HATCH, kOpeningDeleteError, {7}, {14, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hollvik_test::TestHost host;
        host.Connect();
        ASSERT_TRUE(host.Run(kSketchPlan)) << host.Error();
        // The fault goes to the row's own host, the one holding the plan, and not to the
        // fixture's.
        InjectFaults(host).deletion[c.failing_type] = API_ERR_GENERAL;

        EXPECT_EQ(Addon().DeleteSketchElements(), -1);
        ASSERT_EQ(host.Messages().size(), 1u);
        EXPECT_EQ(host.Messages()[0], c.message);
        std::vector<int16_t> polylines, hatches;
        for (const planhost::PlanElement* e : host.Elements(API_ELEM_POLYLINE))
            polylines.push_back(e->record.attr[0]);
        for (const planhost::PlanElement* e : host.Elements(API_ELEM_HATCH))
            hatches.push_back(e->record.attr[2]);
        EXPECT_EQ(polylines, c.polylines_left);
        EXPECT_EQ(hatches, c.hatches_left);
    }
}

TEST_F(EstimationCommandTest, RemovalStopsAPassQuietlyAtAFailedRead) {
    Draw(kSketchPlan);
    // A failed read ends the pass without an error, unlike a failed deletion, so the result is
    // still 0. Numbers do not move up after a deletion: 3 is still the fascia line with pen 2 once
    // 1 and 2 are gone.
    InjectFaults().read[{API_ELEM_POLYLINE, 3}] = API_ERR_GENERAL;
    EXPECT_EQ(Addon().DeleteSketchElements(), 0);
    EXPECT_TRUE(Messages().empty());
    // Polylines 1 and 2 went before the failed read; the hatch pass ran.
    EXPECT_EQ(LivePolylinePens(), (std::vector<int16_t>{2, 1, 7}));
    EXPECT_EQ(LiveHatchPens(), (std::vector<int16_t>{1}));
}

// A failed count is handed back as the host's own error code and without a message, whereas a
// failed deletion gives -1 and a message.
TEST_F(EstimationCommandTest, RemovalReturnsAFailedCount) {
    Draw(kSketchPlan);
    HostFaults& faults = InjectFaults();
    faults.count[API_ELEM_POLYLINE] = API_ERR_REFUSED;
    EXPECT_EQ(Addon().DeleteSketchElements(), API_ERR_REFUSED);
    // The polylines are counted before anything is deleted, so this failure leaves the plan
    // untouched.
    EXPECT_EQ(faults.deletions_tried, 0);

    // The first fault is lifted so that the polyline pass can finish and the hatch count is
    // reached.
    faults.count.clear();
    faults.count[API_ELEM_HATCH] = API_ERR_BADID;
    EXPECT_EQ(Addon().DeleteSketchElements(), API_ERR_BADID);
    // The polyline pass was complete when the hatch count failed, and its deletions are not taken
    // back.
    EXPECT_EQ(LivePolylinePens(), (std::vector<int16_t>{7}));
    EXPECT_EQ(LiveHatchPens(), (std::vector<int16_t>{14, 1}));
    EXPECT_TRUE(Messages().empty());
}

}  // namespace

namespace {

// The quantity booked on each master row.
std::map<size_t, int32_t> BookedQuantities(const Hollvik& hollvik) {
    std::map<size_t, int32_t> quantities;
    for (const auto& row : hollvik.m_takeoff)
        if (row.second.qty > 0) quantities[row.first] = row.second.qty;
    return quantities;
}

std::vector<int> RunNumbersOfBoards(hollvik_test::TestHost& host) {
    std::vector<int> numbers;
    for (const planhost::PlanElement* board : host.Objects("Hollvikボード")) {
        const planhost::ParamValue* dsno = hollvik_test::TestHost::Param(*board, "dsno");
        if (dsno != nullptr) numbers.push_back(int(dsno->value));
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}

}  // namespace

// A plan saved with its estimate is opened in a fresh start of the program:
// the first run then is numbered after the plan's runs, so that its estimate
// (and its recalculation) counts its own boards only, as the same deck in an
// empty plan does. Numbered from 0 again, it counted the old deck's too.
TEST_F(EstimationCommandTest, ARunAfterReopeningAPlanCountsOnlyItsOwnMembers) {
    std::ifstream example(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv", std::ios::binary);
    m_host.WriteHomeFile("Add-Ons/hollvik_master.csv",
                         std::string(std::istreambuf_iterator<char>(example), std::istreambuf_iterator<char>()));
    const std::string deck_at_origin = "draw polyline pen 4 0 0 4 0 4 3 0 3 close";
    const std::string deck_beside = "draw polyline pen 4 10 0 14 0 14 3 10 3 close";
    Addon().m_libpart_ready = false;
    ASSERT_EQ(Addon().LoadLibPartIndices(), 0);

    Draw(deck_at_origin);
    Answer("dialog 32600\nok");
    ASSERT_EQ(Addon().ProcessEstimation(), 0);
    const std::map<size_t, int32_t> one_deck = BookedQuantities(Addon());
    ASSERT_FALSE(one_deck.empty());
    EXPECT_EQ(RunNumbersOfBoards(m_host), std::vector<int>{0});
    Draw("save plan $HOME/saved.plan.json");

    // A fresh start of the program: no runs in memory.
    g_deckset_history.clear();
    g_deck_history.clear();
    g_first_run_number = 0;
    Draw("load plan $HOME/saved.plan.json\n" + deck_beside);
    Answer("dialog 32600\nok");
    ASSERT_EQ(Addon().ProcessEstimation(), 0);
    EXPECT_EQ(RunNumbersOfBoards(m_host), (std::vector<int>{0, 1}));
    EXPECT_EQ(BookedQuantities(Addon()), one_deck);
    ASSERT_EQ(Addon().Recalculate(), 0);
    EXPECT_EQ(BookedQuantities(Addon()), one_deck);
}

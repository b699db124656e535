/*
 * Puts a layer of failing host calls between the add-on and the in-process host, and clears the
 * add-on's module state before and after a test. InjectFaults copies the real function table,
 * swaps four entries for the wrappers here and installs the copy. A wrapper looks its arguments up
 * in g_faults, returns the stored error on a match and otherwise forwards to the real table. The
 * faults and tables are globals because the wrappers are plain functions with no fixture object at
 * hand.
 */
#include "EstimationTestSupport.h"

#include "platform/HostServices.h"

namespace {

HostFaults g_faults;
const ApiHostFuncs* g_real_table = nullptr;
ApiHostFuncs g_faulty_table{};

ApiErr CountWithFaults(ApiContext context, int16_t type, int32_t* count) {
    auto fault = g_faults.count.find(type);
    if (fault != g_faults.count.end()) return fault->second;
    return g_real_table->get_element_count(context, type, count);
}

ApiErr ReadWithFaults(ApiContext context, ApiElement* element) {
    auto fault = g_faults.read.find({element->head.type, element->head.index});
    if (fault != g_faults.read.end()) return fault->second;
    return g_real_table->get_element(context, element);
}

ApiErr MemoWithFaults(ApiContext context, int16_t type, int32_t index, ApiMemo* memo) {
    auto fault = g_faults.memo.find({type, index});
    if (fault != g_faults.memo.end()) return fault->second;
    return g_real_table->get_element_memo(context, type, index, memo);
}

ApiErr DeleteWithFaults(ApiContext context, const ApiElemHead* heads, int32_t count) {
    // Counted before the fault lookup, so a refused deletion counts too.
    ++g_faults.deletions_tried;
    if (count > 0) {
        // The first head alone picks the fault: a list of mixed types fails or passes as a whole.
        auto fault = g_faults.deletion.find(heads[0].type);
        if (fault != g_faults.deletion.end()) return fault->second;
    }
    return g_real_table->delete_elements(context, heads, count);
}

}  // namespace

EstimationTest::EstimationTest() {
    EXPECT_EQ(m_host.SetupErrors(), "");
    m_host.Connect();
    g_deckset = DeckSet();
    g_deckset_history.clear();
    g_deck_history.clear();
    g_first_run_number = 0;
    // The add-on is a singleton, so its decks would otherwise carry over from one test to the
    // next.
    Hollvik::GetInstance()->m_decks.clear();
}

EstimationTest::~EstimationTest() {
    g_faults = HostFaults();
    g_real_table = nullptr;
    g_deckset = DeckSet();
    g_deckset_history.clear();
    g_deck_history.clear();
    g_first_run_number = 0;
    Hollvik::GetInstance()->m_decks.clear();
}

void EstimationTest::Draw(const std::string& script) { ASSERT_TRUE(m_host.Run(script)) << m_host.Error(); }

void EstimationTest::Answer(const std::string& script) {
    ASSERT_TRUE(m_host.Queue(script)) << m_host.Error();
}

void EstimationTest::ExpectScriptClean() {
    EXPECT_FALSE(m_host.Host().Runner().Failed()) << m_host.Host().Runner().Error();
}

HostFaults& EstimationTest::InjectFaults(hollvik_test::TestHost& host) {
    // A new injection drops the faults of an earlier one. Callers fill the returned maps
    // afterwards, which works because the wrappers consult them at call time.
    g_faults = HostFaults();
    // This has to be the host's own table: were it g_faulty_table, the wrappers would call
    // themselves without end.
    g_real_table = &host.Host().HostTable();
    g_faulty_table = *g_real_table;
    g_faulty_table.get_element_count = CountWithFaults;
    g_faulty_table.get_element = ReadWithFaults;
    g_faulty_table.get_element_memo = MemoWithFaults;
    g_faulty_table.delete_elements = DeleteWithFaults;
    HostSetTables(&g_faulty_table, &host.Host().SystemTable());
    return g_faults;
}

std::string EstimationTest::LastMessage() const {
    std::vector<std::string> messages = m_host.Messages();
    return messages.empty() ? std::string("<no message>") : messages.back();
}

void EstimationTest::AddRawElement(const ApiElement& record, const planhost::ElementMemoData& memo) {
    planhost::PlanElement element;
    element.record = record;
    element.memo = memo;
    m_host.Host().Plan().Add(element);
}

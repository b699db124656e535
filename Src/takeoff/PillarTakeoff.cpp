// The pillars of one estimation run. Metal pillars are bought ready-made by
// kind; wooden pillars are cut from 2 m, 3 m and 4 m lengths, each bought as
// a pair or singly, by the cheapest of three purchase plans. The pillars
// read back stay in m_in_pillar for the joist and fixing passes.
#include <optional>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "takeoff/PlacedMembers.h"

namespace {

// Metal pillars: product line key 3 without colour, the kind as size key.
constexpr int kMetalLine = 3;
constexpr int kAluminiumPillarItem = 410;
constexpr int kSteelPillarItem = 420;
// Kind 10 to 40 by the steel row's index; every other pillar is kind 50.
constexpr int kPillarKindStep = 10;
constexpr int kSteelRowsByKind = 4;
constexpr int kOtherPillarKind = 50;

// Wooden pillar stock: always product line 2 and colour key 3.
constexpr int kWoodLine = 2;
constexpr int kWoodColor = 3;
constexpr int kPairItem = 432;
constexpr int kSingleItem = 431;
// A pillar takes its length and one saw kerf of the stock length.
constexpr int kKerfMm = 5;

// One pillar fixing per wooden pillar.
constexpr int kFixingItem = 500;
constexpr int kPillarFixing = 40;

// A stock length in millimetres and the pillars it holds.
struct WoodLength {
    int size;
    int per_length;
};

// The stock length holds the pillars whose length and kerf fit in it with
// its own kerf to spare. Counted in whole millimetres, so that an exact
// multiple is not lost to rounding.
WoodLength Length(int size, int pillar_size) { return {size, (size + kKerfMm) / (pillar_size + kKerfMm)}; }

// Whole quotient, plus one when a remainder is left.
int CeilDiv(int n, int d) { return n / d + (n % d > 0 ? 1 : 0); }

// The pair and single prices of a stock length; none when the master lacks it.
struct LengthPrices {
    std::optional<int32_t> pair;
    std::optional<int32_t> single;
};

// One purchase plan: its bookings in order, and its cost when every price
// it needs is known.
struct Booking {
    int item;
    int size;
    int qty;
};
struct PurchasePlan {
    std::vector<Booking> bookings;
    std::optional<int32_t> cost;
};

class WoodenPillarPlanner {
public:
    WoodenPillarPlanner(Hollvik& hollvik, int pillars, int pillar_size)
        : m_hollvik(hollvik),
          m_n(pillars),
          m_l2(Length(2000, pillar_size)),
          m_l3(Length(3000, pillar_size)),
          m_l4(Length(4000, pillar_size)) {}

    void Book() {
        // Every price is looked up, in this order, also when no pillar stands.
        m_p2 = Prices(m_l2.size);
        m_p3 = Prices(m_l3.size);
        m_p4 = Prices(m_l4.size);
        // A pillar longer than a 2 m length cannot be bought at all.
        if (m_l2.per_length <= 0 || m_l3.per_length <= 0 || m_l4.per_length <= 0) return;

        const PurchasePlan plans[3] = {PlanTwo(), PlanThree(), PlanFour()};
        for (const Booking& b : plans[Choose(plans)].bookings)
            m_hollvik.AddTakeoff(kWoodLine, kWoodColor, b.item, b.size, b.qty);
    }

private:
    LengthPrices Prices(int size) {
        LengthPrices prices;
        MasterRecord row;
        if (m_hollvik.FindMaster(kWoodLine, kWoodColor, kPairItem, size, &row)) prices.pair = row.price;
        if (m_hollvik.FindMaster(kWoodLine, kWoodColor, kSingleItem, size, &row)) prices.single = row.price;
        return prices;
    }

    // The cost of the bookings; none when a price they name is unknown.
    static std::optional<int32_t> Cost(const std::vector<Booking>& bookings,
                                       const std::vector<std::optional<int32_t>>& prices) {
        int32_t cost = 0;
        for (size_t i = 0; i < bookings.size(); ++i) {
            if (!prices[i]) return std::nullopt;
            cost += *prices[i] * bookings[i].qty;
        }
        return cost;
    }

    // 2 m lengths only.
    PurchasePlan PlanTwo() const {
        const int k2 = CeilDiv(m_n, m_l2.per_length);
        std::vector<Booking> b = {{kPairItem, 2000, k2 / 2}, {kSingleItem, 2000, k2 % 2}};
        return {b, Cost(b, {m_p2.pair, m_p2.single})};
    }

    // 3 m lengths, the rest from single 2 m lengths.
    PurchasePlan PlanThree() const {
        const int k3 = m_n / m_l3.per_length;
        const int t3 = CeilDiv(m_n - k3 * m_l3.per_length, m_l2.per_length);
        std::vector<Booking> b = {
            {kPairItem, 3000, k3 / 2}, {kSingleItem, 3000, k3 % 2}, {kSingleItem, 2000, t3}};
        return {b, Cost(b, {m_p3.pair, m_p3.single, m_p2.single})};
    }

    // 4 m lengths, then single 3 m lengths, the rest from single 2 m lengths.
    PurchasePlan PlanFour() const {
        const int k4 = m_n / m_l4.per_length;
        const int r4 = m_n - k4 * m_l4.per_length;
        const int u4 = r4 / m_l3.per_length;
        const int t4 = CeilDiv(r4 - u4 * m_l3.per_length, m_l2.per_length);
        std::vector<Booking> b = {{kPairItem, 4000, k4 / 2},
                                  {kSingleItem, 4000, k4 % 2},
                                  {kSingleItem, 3000, u4},
                                  {kSingleItem, 2000, t4}};
        return {b, Cost(b, {m_p4.pair, m_p4.single, m_p3.single, m_p2.single})};
    }

    // A plan wins only when it is strictly cheaper than every other priced
    // plan; a plan without a price takes no part. Every tie, and a choice
    // without any price, gives the plan of 4 m lengths.
    static int Choose(const PurchasePlan (&plans)[3]) {
        for (int p = 0; p < 2; ++p) {
            if (!plans[p].cost) continue;
            bool cheapest = true;
            for (int q = 0; q < 3; ++q) {
                if (q != p && plans[q].cost && !(*plans[p].cost < *plans[q].cost)) cheapest = false;
            }
            if (cheapest) return p;
        }
        return 2;
    }

    Hollvik& m_hollvik;
    const int m_n;
    const WoodLength m_l2, m_l3, m_l4;
    LengthPrices m_p2, m_p3, m_p4;
};

// A metal pillar's item and kind by joist type and pillar row: aluminium
// has one row, steel four kinds by row; every other combination is kind 50.
struct MetalPillar {
    int item;
    int kind;
};

MetalPillar MetalPillarFor(int joist_type, int row) {
    if (joist_type == JoistAluminium && row == 0) return {kAluminiumPillarItem, kPillarKindStep};
    if (joist_type == JoistSteel && row >= 0 && row < kSteelRowsByKind)
        return {kSteelPillarItem, kPillarKindStep * (row + 1)};
    return {kSteelPillarItem, kOtherPillarKind};
}

}  // namespace

int Hollvik::EstimatePillars() {
    m_in_pillar.clear();
    const std::vector<const PlacedMember*>* members =
        ReadPlacedMembersOfRun(m_libpart_index[LibPartPillar], RunNumberOf(g_deckset_index));
    if (members == nullptr) return 0;
    for (const PlacedMember* member : *members) {
        PillarRecord pillar;
        pillar.position = member->position;
        pillar.height = member->zzyzx.value_or(0.0);
        pillar.flags = member->flags.value_or(0);
        m_in_pillar.push_back(pillar);
    }

    const DeckSet& set = g_deckset;
    const int pillars = static_cast<int>(m_in_pillar.size());
    if (set.joist_type == JoistWood) {
        WoodenPillarPlanner(*this, pillars, set.pillar_size).Book();
        AddTakeoff(set.deck_line, 0, kFixingItem, kPillarFixing, pillars);
        return 0;
    }
    const int row = set.pillar_spec != nullptr ? set.pillar_spec->index : -1;
    const MetalPillar metal = MetalPillarFor(set.joist_type, row);
    AddTakeoff(kMetalLine, 0, metal.item, metal.kind, pillars);
    return 0;
}

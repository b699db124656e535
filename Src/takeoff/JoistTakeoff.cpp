// The joists of one estimation run: read back from the plan, a joist longer
// than the longest stock length divided at the pillars under it, and the
// pieces bought in stock lengths. Metal joists are booked by length; wooden
// joists are cut twice over (each joist is a pair of members) and bought in
// packs and singly. The joists read back stay in m_in_joist for the fixing
// pass.
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "takeoff/JoistDivision.h"
#include "takeoff/PlacedBoards.h"
#include "takeoff/PlacedMembers.h"
#include "takeoff/StockCutter.h"

namespace {

// A joist's outline has four corners.
constexpr size_t kJoistCorners = 4;

constexpr int kMetalLine = 3;
constexpr CutterSpec kAluminiumCutter = {310, 3, {1.8, 2.6, 3.6}, {1800, 2600, 3600}};
constexpr CutterSpec kSteelCutter = {320, 3, {1.8, 2.6, 3.6}, {1800, 2600, 3600}};

// Wooden joists: 3.0 m and 3.6 m lengths, always under colour key 3, in
// packs of six 3.0 m or four 3.6 m lengths, the rest singly.
constexpr CutterSpec kWoodCutter = {331, 2, {3.0, 3.6}, {3000, 3600}};
constexpr int kWoodColor = 3;
constexpr PackSpec kWoodPacks[] = {{336, 6, 3000}, {334, 4, 3600}};

void BookWoodenJoists(Hollvik& hollvik, const std::vector<double>& pieces, int line) {
    Stock stock;
    PrepareCutter(stock, kWoodCutter);
    // Each piece is two members.
    for (int pass = 0; pass < 2; ++pass) {
        for (double piece : pieces) stock.Cut(piece);
    }
    BookPacks(hollvik, stock, kWoodPacks, kWoodCutter.item, line, kWoodColor);
}

void BookMetalJoists(Hollvik& hollvik, const std::vector<double>& pieces, int joist_type) {
    const CutterSpec& spec = joist_type == JoistAluminium ? kAluminiumCutter : kSteelCutter;
    Stock stock;
    PrepareCutter(stock, spec);
    for (double piece : pieces) stock.Cut(piece);
    for (int i = 0; i < spec.count; ++i)
        hollvik.AddTakeoff(kMetalLine, 0, spec.item, spec.sizes[i], stock.GetCount(i));
}

}  // namespace

bool Hollvik::MakeJoistFromOutline(Joist* out, const std::vector<Coord>& points, int flags) {
    if (points.size() < kJoistCorners) return false;
    const Coord &p0 = points[0], &p1 = points[1], &p2 = points[2], &p3 = points[3];
    // The centre line runs along the longer pair of sides.
    if ((p1 - p0).GetLength() < (p2 - p1).GetLength()) {
        out->joist = Segment((p0 + p1) * 0.5, (p2 + p3) * 0.5);
    } else {
        out->joist = Segment((p0 + p3) * 0.5, (p1 + p2) * 0.5);
    }
    out->start_flags = flags & 0xFFFF;
    out->end_flags = static_cast<int>(static_cast<uint32_t>(flags) >> 16);
    return true;
}

int Hollvik::EstimateJoists() {
    m_in_joist.clear();
    const std::vector<const PlacedMember*>* members =
        ReadPlacedMembersOfRun(m_libpart_index[LibPartJoist], RunNumberOf(g_deckset_index));
    if (members == nullptr) return 0;
    for (const PlacedMember* member : *members) {
        Joist joist;
        // An outline of fewer than four points gives no centre line.
        if (MakeJoistFromOutline(&joist, member->outline, member->flags.value_or(0)))
            m_in_joist.push_back(joist);
    }

    std::vector<double> pieces;
    const PillarsByPlace pillars(m_in_pillar);
    for (const Joist& joist : m_in_joist) AppendJoistPieces(joist.joist, pillars, &pieces);
    if (g_deckset.joist_type == JoistWood) {
        BookWoodenJoists(*this, pieces, g_deckset.deck_line);
    } else {
        BookMetalJoists(*this, pieces, g_deckset.joist_type);
    }
    return 0;
}

// The inspection hatches of one estimation run, booked under product line 1
// whatever the deck's line, in the deck's colour.
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "takeoff/PlacedMembers.h"

namespace {

constexpr int kHatchLine = 1;
constexpr int kHatchItem = 900;
constexpr int kHatchSize = 0;

}  // namespace

int Hollvik::EstimateHatches() {
    const std::vector<const PlacedMember*>* members =
        ReadPlacedMembersOfRun(m_libpart_index[LibPartHatch], RunNumberOf(g_deckset_index));
    if (members == nullptr) return 0;
    AddTakeoff(kHatchLine, g_deckset.color, kHatchItem, kHatchSize, static_cast<int>(members->size()));
    return 0;
}

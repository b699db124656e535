/*
 * Compares which element slots were live before and after a change and puts the difference into
 * words. TakeSnapshot has to run before the change and ChangesSince after it. An element that was
 * only edited in place does not show up.
 */
#include "PlanChanges.h"

namespace planhost {

PlanSnapshot TakeSnapshot(const ElementDatabase& plan) {
    PlanSnapshot counts;
    for (int16_t type : KnownElementTypes()) {
        // The entry is made even for a type without slots; at() in ChangesSince would throw
        // without it.
        std::vector<bool>& live = counts.live[type];
        for (int32_t i = 1; i <= plan.Count(type); ++i) live.push_back(plan.Live(type, i) != nullptr);
    }
    return counts;
}

std::string ChangesSince(const PlanSnapshot& before, const ElementDatabase& plan) {
    std::string text;
    for (int16_t type : KnownElementTypes()) {
        const std::vector<bool>& was = before.live.at(type);
        int32_t added = 0;
        int32_t removed = 0;
        for (int32_t i = 1; i <= plan.Count(type); ++i) {
            bool now = plan.Live(type, i) != nullptr;
            bool then = size_t(i) <= was.size() && was[size_t(i) - 1];
            if (size_t(i) > was.size()) {
                added += now ? 1 : 0;
            } else if (then && !now) {
                ++removed;
            } else if (!then && now) {
                ++added;
            }
        }
        // Slots beyond the present count are gone: if 5 slots shrank to 3, was[3] and was[4] are
        // looked at here.
        for (size_t i = size_t(plan.Count(type)); i < was.size(); ++i) removed += was[i] ? 1 : 0;
        if (added > 0) text += " +" + std::to_string(added) + " " + ElementTypeName(type);
        if (removed > 0) text += " -" + std::to_string(removed) + " " + ElementTypeName(type);
    }
    return text;
}

}  // namespace planhost

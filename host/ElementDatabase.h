// The plan: elements by type, each addressed by a stable 1-based index. A
// deleted element keeps its slot (its index is never given to another
// element), so that the add-on can delete while it walks the indices.
// Every change is written to the undo journal.
#pragma once

#include <array>
#include <map>
#include <vector>

#include "ChunkedList.h"
#include "PlanRecords.h"
#include "UndoJournal.h"

namespace planhost {

class ElementDatabase {
public:
    ElementDatabase();

    // Slots of the type, deleted ones included; 0 for an unknown type.
    int32_t Count(int16_t type) const;
    int32_t LiveCount(int16_t type) const;
    // The element at (type, index) whether deleted or not; null when the
    // slot does not exist.
    const PlanElement* Slot(int16_t type, int32_t index) const;
    // The live element, or null (deleted or no such slot).
    const PlanElement* Live(int16_t type, int32_t index) const;
    // 0, BADID, BADINDEX or DELETED; with 0 the live element in *live when asked for.
    ApiErr Check(int16_t type, int32_t index, const PlanElement** live = nullptr) const;

    // Calls visit(element) for each live element of the type in index
    // order; the element's head holds its index.
    template <typename Visit>
    void ForEachLive(int16_t type, Visit&& visit) const {
        const Slots* slots = SlotsOf(type);
        if (slots == nullptr) return;
        slots->ForEach([&](const PlanElement& element) {
            if (!element.deleted) visit(element);
        });
    }
    // Every live element, type by type in the order of KnownElementTypes().
    template <typename Visit>
    void ForEachLive(Visit&& visit) const {
        for (int16_t type : KnownElementTypes()) ForEachLive(type, visit);
    }

    // Stores the element of a known type (record and memo as given),
    // assigns index and id into the stored head and returns that head.
    ApiElemHead Add(PlanElement element);
    ApiErr Delete(int16_t type, int32_t index);
    // Undo: removes the newest slot of the type / brings a deleted one back.
    void RemoveNewest(int16_t type);
    void Restore(int16_t type, int32_t index);

    const ApiElement& Defaults(int16_t type) const;
    void SetDefaults(int16_t type, const ApiElement& defaults);

    UndoJournal& Journal() { return m_journal; }
    const UndoJournal& Journal() const { return m_journal; }

    // Empties the plan (defaults and the id counter are kept).
    void Clear();
    // Takes over another plan's elements (after a plan file was loaded).
    void ReplaceElements(ElementDatabase&& other);

private:
    // Chunks, not one vector: a plan of many thousand elements grows without
    // holding its old and its new storage at once; and not a deque, whose
    // every element of this size would be an allocation of its own.
    static constexpr size_t kSlotsPerChunk = 128;
    using Slots = ChunkedList<PlanElement, kSlotsPerChunk>;
    // The slots of a known type (null for another), found without a search:
    // every call of the add-on asks for one.
    Slots* SlotsOf(int16_t type);
    const Slots* SlotsOf(int16_t type) const;

    std::vector<Slots> m_slots;  // in the order of KnownElementTypes()
    std::map<int16_t, ApiElement> m_defaults;
    int32_t m_next_id = 1;
    UndoJournal m_journal;
};

// The defaults a fresh plan gives each element type.
ApiElement InitialDefaults(int16_t type);

}  // namespace planhost

#include "ElementDatabase.h"

namespace planhost {

namespace {

// Character height of new texts, in millimetres.
constexpr double kDefaultTextSize = 2.5;

}  // namespace

// Starts from an all-zero record and sets just the fields where zero will not do. An unknown type
// gets the zero record with its type filled in.
ApiElement InitialDefaults(int16_t type) {
    ApiElement e{};
    e.head.type = type;
    switch (type) {
        case API_ELEM_POLYLINE:
        case API_ELEM_LINE:
            e.attr[0] = 1;  // pen
            e.attr[1] = 1;  // solid line
            break;
        case API_ELEM_HATCH:
            e.attr[0] = 1;
            e.attr[1] = 1;
            e.attr[2] = 1;
            e.poly.contour_count = 1;
            break;
        case API_ELEM_OBJECT:
            e.attr[0] = 1;
            e.object.a = 1.0;
            e.object.b = 1.0;
            break;
        case API_ELEM_TEXT:
            e.attr[0] = 1;
            e.attr[2] = 1;  // font
            e.text.size = kDefaultTextSize;
            break;
        case API_ELEM_DIMENSION:
            e.attr[0] = 1;
            // A unit vector along x, since a zero vector would have no direction.
            e.dim.direction = ApiCoord{1.0, 0.0};
            e.dim.value1 = 1.0;
            e.dim.value2 = 1.0;
            break;
        default:
            break;
    }
    return e;
}

ElementDatabase::ElementDatabase() : m_slots(KnownElementTypes().size()) {
    for (int16_t type : KnownElementTypes()) m_defaults[type] = InitialDefaults(type);
}

ElementDatabase::Slots* ElementDatabase::SlotsOf(int16_t type) {
    int position = ElementTypePosition(type);
    return position < 0 ? nullptr : &m_slots[size_t(position)];
}

const ElementDatabase::Slots* ElementDatabase::SlotsOf(int16_t type) const {
    int position = ElementTypePosition(type);
    return position < 0 ? nullptr : &m_slots[size_t(position)];
}

int32_t ElementDatabase::Count(int16_t type) const {
    const Slots* slots = SlotsOf(type);
    return slots == nullptr ? 0 : int32_t(slots->size());
}

int32_t ElementDatabase::LiveCount(int16_t type) const {
    int32_t live = 0;
    ForEachLive(type, [&](const PlanElement&) { ++live; });
    return live;
}

const PlanElement* ElementDatabase::Slot(int16_t type, int32_t index) const {
    const Slots* slots = SlotsOf(type);
    if (slots == nullptr || index < 1 || size_t(index) > slots->size()) return nullptr;
    return &(*slots)[size_t(index) - 1];
}

const PlanElement* ElementDatabase::Live(int16_t type, int32_t index) const {
    const PlanElement* element = Slot(type, index);
    return element == nullptr || element->deleted ? nullptr : element;
}

ApiErr ElementDatabase::Check(int16_t type, int32_t index, const PlanElement** live) const {
    if (!IsKnownElementType(type)) return API_ERR_BADID;
    const PlanElement* element = Slot(type, index);
    if (element == nullptr) return API_ERR_BADINDEX;
    if (element->deleted) return API_ERR_DELETED;
    if (live != nullptr) *live = element;
    return API_OK;
}

ApiElemHead ElementDatabase::Add(PlanElement element) {
    int16_t type = element.record.head.type;
    Slots& slots = *SlotsOf(type);
    element.deleted = false;
    element.memo.DropIfEmpty();
    element.record.head.index = int32_t(slots.size() + 1);
    element.record.head.id = m_next_id++;
    slots.push_back(std::move(element));
    ApiElemHead head = slots.back().record.head;
    m_journal.Record(UndoChange{UndoChange::Created, type, head.index});
    return head;
}

ApiErr ElementDatabase::Delete(int16_t type, int32_t index) {
    ApiErr err = Check(type, index);
    if (err != API_OK) return err;
    (*SlotsOf(type))[size_t(index) - 1].deleted = true;
    m_journal.Record(UndoChange{UndoChange::Deleted, type, index});
    return API_OK;
}

void ElementDatabase::RemoveNewest(int16_t type) {
    Slots* slots = SlotsOf(type);
    if (slots != nullptr && !slots->empty()) slots->pop_back();
}

void ElementDatabase::Restore(int16_t type, int32_t index) {
    Slots* slots = SlotsOf(type);
    if (slots != nullptr && index >= 1 && size_t(index) <= slots->size()) (*slots)[size_t(index) - 1].deleted = false;
}

const ApiElement& ElementDatabase::Defaults(int16_t type) const {
    // Static, so that the reference returned for an unknown type stays valid.
    static const ApiElement none{};
    auto it = m_defaults.find(type);
    return it == m_defaults.end() ? none : it->second;
}

void ElementDatabase::SetDefaults(int16_t type, const ApiElement& defaults) {
    if (IsKnownElementType(type)) {
        m_defaults[type] = defaults;
        // The head given by the caller is dropped; defaults carry a type but no index or id.
        m_defaults[type].head = ApiElemHead{};
        m_defaults[type].head.type = type;
    }
}

void ElementDatabase::Clear() {
    for (Slots& slots : m_slots) slots.clear();
    m_journal.Clear();
}

void ElementDatabase::ReplaceElements(ElementDatabase&& other) {
    m_slots = std::move(other.m_slots);
    for (Slots& slots : m_slots) slots.ForEach([&](PlanElement& element) { element.record.head.id = m_next_id++; });
    m_journal.Clear();
}

}  // namespace planhost

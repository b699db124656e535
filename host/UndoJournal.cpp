#include "UndoJournal.h"

namespace planhost {

void UndoJournal::Begin(const std::string& name) {
    m_open = true;
    m_current = UndoStep{name, {}};
}

void UndoJournal::End() {
    if (!m_open) return;
    m_open = false;
    if (!m_current.changes.empty()) m_steps.push_back(std::move(m_current));
    m_current = UndoStep{};
}

UndoStep UndoJournal::Abandon() {
    UndoStep step = std::move(m_current);
    m_open = false;
    m_current = UndoStep{};
    return step;
}

void UndoJournal::Record(UndoChange change) {
    if (m_open) m_current.changes.push_back(change);
}

UndoStep UndoJournal::PopNewest() {
    // HasSteps must hold before the call, since back() on an empty vector is undefined.
    UndoStep step = std::move(m_steps.back());
    m_steps.pop_back();
    return step;
}

void UndoJournal::Clear() {
    m_open = false;
    m_current = UndoStep{};
    m_steps.clear();
}

}  // namespace planhost

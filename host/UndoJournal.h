// Undo steps: each menu command's undoable session, and each drawing the
// user makes with the host's own tools, is one step. Undo takes back the
// creations and deletions of the newest step; changed tool defaults stay,
// as they do in the CAD program.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace planhost {

struct UndoChange {
    enum Kind { Created, Deleted } kind;
    int16_t type;
    int32_t index;
};

struct UndoStep {
    std::string name;
    std::vector<UndoChange> changes;
};

class UndoJournal {
public:
    // A step collects changes until it is closed; changes made with no step
    // open are not undoable.
    void Begin(const std::string& name);
    void End();  // an empty step is dropped
    // Closes the open step without keeping it; its changes are handed back.
    UndoStep Abandon();
    bool IsOpen() const { return m_open; }
    const std::string& OpenName() const { return m_current.name; }

    void Record(UndoChange change);

    bool HasSteps() const { return !m_steps.empty(); }
    // The newest closed step, removed from the journal.
    UndoStep PopNewest();
    void Clear();

private:
    bool m_open = false;
    UndoStep m_current;
    std::vector<UndoStep> m_steps;
};

}  // namespace planhost

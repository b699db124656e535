// The module's settings globals kept as they were around one test: the
// deck settings with their history and the accessory settings. Held as a
// fixture member, so they come back after TearDown whatever the test did.
#pragma once

#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/ModuleState.h"

namespace hollvik_test {

class SavedSettings {
public:
    SavedSettings()
        : m_deckset(g_deckset),
          m_history(g_deckset_history),
          m_fence(g_fence_settings),
          m_gate(g_gate_settings),
          m_step(g_step_settings) {}
    ~SavedSettings() {
        g_deckset = m_deckset;
        g_deckset_history = m_history;
        g_fence_settings = m_fence;
        g_gate_settings = m_gate;
        g_step_settings = m_step;
    }
    SavedSettings(const SavedSettings&) = delete;
    SavedSettings& operator=(const SavedSettings&) = delete;

private:
    DeckSet m_deckset;
    std::vector<DeckSet> m_history;
    FenceSettings m_fence;
    GateSettings m_gate;
    StepSettings m_step;
};

}  // namespace hollvik_test

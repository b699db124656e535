// The accessory commands run on the module's own object against the
// in-process host, with the deck settings of an estimation run in place.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "support/CoordTestSupport.h"
#include "support/ProductLineSettings.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"

class AccessoryCommandsTest : public ::testing::Test {
protected:
    AccessoryCommandsTest() : m_hatch(g_hatch_settings) {}
    ~AccessoryCommandsTest() override { g_hatch_settings = m_hatch; }

    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        g_deckset_history.clear();
        g_deckset = DeckSet{};
    }

    // The deck settings of a line-1 aluminium deck as the dialog leaves
    // them, entered as an estimation run.
    static DeckSet LineOneDeck() {
        DeckSet set = hollvik_test::ProductLineSettings(1, BoardVertical);
        set.pillar_spec = &g_pillar_specs_11[0];
        set.pillar_size = 316;
        return set;
    }
    void BeginRun(const DeckSet& set) {
        g_deckset = set;
        g_deckset_history.push_back(set);
    }

    void Answer(const std::string& script) { ASSERT_TRUE(m_host.Queue(script)) << m_host.Error(); }
    // Every queued answer was taken as written.
    void ExpectScriptClean() {
        EXPECT_FALSE(m_host.Host().Runner().Failed()) << m_host.Host().Runner().Error();
    }

    Hollvik& Addon() { return *Hollvik::GetInstance(); }
    std::vector<const planhost::PlanElement*> Objects(const std::string& part) { return m_host.Objects(part); }
    int32_t Count(int16_t type) { return m_host.Count(type); }
    std::string Text(const planhost::PlanElement& object, const std::string& name) {
        const planhost::ParamValue* p = m_host.Param(object, name);
        return p != nullptr ? hollvik_test::FromCp932(p->Text()) : "(none)";
    }
    double Number(const planhost::PlanElement& object, const std::string& name) {
        const planhost::ParamValue* p = m_host.Param(object, name);
        return p != nullptr ? p->value : -999.0;
    }
    static Coord Pos(const planhost::PlanElement& object) {
        return Coord(object.record.object.pos.x, object.record.object.pos.y);
    }

    hollvik_test::SavedSettings m_saved;
    HatchSettings m_hatch;
    hollvik_test::TestHost m_host;
};

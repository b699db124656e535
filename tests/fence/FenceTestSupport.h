// The in-process host with the module's settings kept round each test, for
// the tests of the fence dialog, the fence command and the fence take-off.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"

class FenceTest : public ::testing::Test {
protected:
    FenceTest() {
        EXPECT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        g_deckset = DeckSet();
        g_fence_settings = FenceSettings();
        Hollvik& hollvik = *Hollvik::GetInstance();
        hollvik.m_libpart_ready = false;
        hollvik.LoadLibPartIndices();
    }

    // Answers for the add-on's next requests; fails the test on a bad line.
    void Answer(const std::string& script) { ASSERT_TRUE(m_host.Queue(script)) << m_host.Error(); }
    // User actions, run now.
    void Draw(const std::string& script) { ASSERT_TRUE(m_host.Run(script)) << m_host.Error(); }
    // The queued answers were all met as written.
    void ExpectScriptClean() {
        EXPECT_FALSE(m_host.Host().Runner().Failed()) << m_host.Host().Runner().Error();
    }
    Hollvik& Addon() { return *Hollvik::GetInstance(); }

    hollvik_test::SavedSettings m_saved;
    hollvik_test::TestHost m_host;
};

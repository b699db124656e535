// The in-process host with the add-on's module state reset, for the tests of
// the sketch reader, the deck settings dialog and the estimation command.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "support/TestHost.h"

// Host calls that fail on purpose, keyed by (element type, index); index 0
// stands for the count query of the type.
struct HostFaults {
    std::map<int16_t, ApiErr> count;
    std::map<std::pair<int16_t, int32_t>, ApiErr> read;
    std::map<std::pair<int16_t, int32_t>, ApiErr> memo;
    std::map<int16_t, ApiErr> deletion;
    int deletions_tried = 0;
};

class EstimationTest : public ::testing::Test {
protected:
    EstimationTest();
    ~EstimationTest() override;

    // Runs user actions; fails the test on a script error.
    void Draw(const std::string& script);
    // Answers for the add-on's next requests.
    void Answer(const std::string& script);
    // The queued answers were all met as written (no failed expectation).
    void ExpectScriptClean();

    // The host's table with the faults in place of its element calls.
    HostFaults& InjectFaults() { return InjectFaults(m_host); }
    HostFaults& InjectFaults(hollvik_test::TestHost& host);

    std::vector<std::string> Messages() const { return m_host.Messages(); }
    std::string LastMessage() const;
    Hollvik& Addon() { return *Hollvik::GetInstance(); }
    // A stored element bypassing the host's checks, as a faulty host could hand it over.
    void AddRawElement(const ApiElement& record, const planhost::ElementMemoData& memo);

    hollvik_test::TestHost m_host;
};

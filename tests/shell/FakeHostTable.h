// A recording stand-in for the host's and the system's tables, for the
// shell's unit tests: every call the add-on makes is logged, and the few
// answers a test needs are set in the fixture. It keeps no plan and runs no
// dialog of its own; the end-to-end tests run the real host.
#pragma once

#include "HostApi.h"
#include "platform/HostServices.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct FakeCall {
    std::string what;   // slot name, or the request code for requests
    std::string text;   // the text passed, when there is one
    int32_t a = 0, b = 0;
};

struct FakeRubberLine {
    ApiCoord3 c1, c2;
    int32_t line_flag;
};

// A picked answer of an input request: the error, else the position (and
// for IPOL the node list with entry 0 unused).
struct FakePick {
    ApiErr error = API_OK;
    ApiCoord3 pos{};
    std::vector<ApiCoord> nodes;
    size_t node_bytes_short = 0;  // a host that hands out fewer bytes than it claims
};

struct FakeHostState {
    std::vector<FakeCall> calls;
    std::vector<std::string> reports;        // "alert: text" or "report: text"
    std::vector<std::string> debug_lines;
    std::vector<std::string> message_boxes;  // "caption|flags|text"
    std::vector<FakeRubberLine> rubber_lines;
    std::map<int32_t, int32_t> menu_flags;   // item -> SMIF flags
    std::vector<std::string> prompts;

    std::deque<FakePick> picks;              // answers to IPOI, ILIN, IPOL in order
    ApiErr undo_result = API_OK;
    ApiErr toolbox_result = API_OK;
    std::function<void()> toolbox_throw;     // called first by the toolbox request: may throw
    ApiElement defaults{};                   // polyline tool defaults
    ApiElement changed_defaults{};
    ApiElement changed_mask{};

    // A small plan for the menu state: elements by type, 1-based.
    std::map<int16_t, std::vector<ApiElement>> elements;
    std::map<int16_t, ApiErr> count_error;
    std::map<std::pair<int16_t, int32_t>, bool> refused;     // filter says no
    std::map<std::pair<int16_t, int32_t>, ApiErr> read_error;
    std::map<std::pair<int16_t, int32_t>, ApiErr> memo_error;
    int memo_handles_live = 0;

    // Resources: strings by (id, index); own resources current or not.
    std::map<std::pair<int16_t, int16_t>, std::string> strings;
    bool own_resources = false;
    int32_t resource_switches = 0;

    // Dialogs: the modal run calls `script` with the callback and user data.
    std::function<int16_t(int16_t dialog_id, ApiDialogCallback, intptr_t)> modal;
    std::map<int16_t, int32_t> item_values;
    std::map<int16_t, int16_t> radio_checked;  // group -> item

    std::map<std::string, int32_t> libparts;  // cp932 name -> library index

    int handles_live = 0;
    ApiContext context_seen = nullptr;
};

FakeHostState& Fake();

// Installs the fake tables for the test's lifetime and removes them after.
class FakeHostFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The names of the calls in order, for sequence checks.
    std::vector<std::string> CallNames() const;
    ApiHostFuncs m_host{};
    ApiSystemFuncs m_system{};
};

std::string RequestName(uint32_t request);

// What the add-on installed as its menu handler, and a popup's entries
// (text, user value) as the add-on filled them.
ApiMenuHandler FakeInstalledMenuHandler();
const std::vector<std::pair<std::string, intptr_t>>& FakePopup(int16_t item);

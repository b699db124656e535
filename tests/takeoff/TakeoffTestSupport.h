// The take-off against the in-process host: estimation runs entered in the
// histories, their members placed into the plan the way the deck drawing
// places them, and the example product master in the host's Add-Ons folder.
#pragma once

#include <gtest/gtest.h>

#include <cfloat>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "support/ProductLineSettings.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"
#include "takeoff/StockCutter.h"

namespace takeoff_test {

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline const std::string& ExampleMaster() {
    static const std::string bytes =
        ReadBytes(PLANHOST_SOURCE_DIR "/examples/home/Add-Ons/hollvik_master.csv");
    return bytes;
}

inline DeckSet Settings(int line, int color, int board_direction = BoardVertical) {
    DeckSet set = hollvik_test::ProductLineSettings(line, board_direction);
    set.color = static_cast<int16_t>(color);
    return set;
}

// Keeps the module's globals as they were before the test: the settings
// and, beyond them, the deck histories and extent the take-off reads.
class SavedGlobals {
public:
    SavedGlobals()
        : m_decks(g_deck_history), m_index(g_deckset_index), m_min(g_deck_min), m_max(g_deck_max) {}
    ~SavedGlobals() {
        g_deck_history = m_decks;
        g_deckset_index = m_index;
        g_deck_min = m_min;
        g_deck_max = m_max;
        g_board_stock.Reset();
    }

private:
    hollvik_test::SavedSettings m_settings;
    std::vector<std::vector<DeckArea>> m_decks;
    int m_index;
    Coord m_min, m_max;
};

class TakeoffTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        m_host.WriteHomeFile("Add-Ons/hollvik_master.csv", ExampleMaster());
        g_deckset_history.clear();
        g_deck_history.clear();
        g_deck_max = Coord(-DBL_MAX, -DBL_MAX);
        ASSERT_EQ(hollvik().LoadLibPartIndices(), 0);
    }

    // The object the take-off runs on: the module's own unless a test says.
    virtual Hollvik& hollvik() { return m_hollvik; }

    // A new estimation run with these settings: what is placed from now on
    // carries its number.
    int BeginRun(const DeckSet& set, const std::vector<DeckArea>& decks = {DeckArea{}}) {
        g_deckset = set;
        g_deckset_history.push_back(set);
        g_deck_history.push_back(decks);
        return static_cast<int>(g_deckset_history.size()) - 1;
    }

    double BoardWidth() const { return g_deckset.board_spec->width / 1000.0; }
    double BoardHeight() const { return g_deckset.board_spec->height / 1000.0; }
    double PanelHeight() const { return g_deckset.panel_spec->height / 1000.0; }

    // A floor board centred on the line from a to b, its outline
    // counter-clockwise and its long side first.
    void PlaceFloorBoard(const Coord& a, const Coord& b, int flags = 0) {
        Coord half = (b - a).Normalize().GetPerpendicular() * (BoardWidth() * 0.5);
        std::vector<Coord> outline = {a - half, b - half, b + half, a + half};
        PlaceBoardObject(outline, BoardHeight(), flags);
    }
    // A straight fascia board of the given thickness along a to b.
    void PlaceStraightPanel(const Coord& a, const Coord& b, double thickness = 0.012) {
        Coord inward = (b - a).Normalize().GetPerpendicular() * thickness;
        PlaceBoardObject({a, b, b + inward, a + inward}, PanelHeight());
    }
    void PlaceBoardObject(const std::vector<Coord>& outline, double zzyzx, int flags = 0) {
        int id = 0, type = 0;
        ASSERT_EQ(hollvik().PlaceBoard(int(outline.size()), outline.data(), 3, 1, 0.45, zzyzx, 10, flags, &id,
                                       &type),
                  API_OK);
    }
    // A joist whose centre line runs from a to b, its outline listed as the
    // deck drawing lists it: a short side first.
    void PlaceJoistObject(const Coord& a, const Coord& b, int flags = 0) {
        Coord half = (b - a).Normalize().GetPerpendicular() * 0.038;
        PlaceJoistOutline({a + half, a - half, b - half, b + half}, flags);
    }
    void PlaceJoistOutline(const std::vector<Coord>& outline, int flags = 0) {
        int id = 0, type = 0;
        ASSERT_EQ(hollvik().PlaceJoist(int(outline.size()), outline.data(), 3, 1, 0.3, 0.06, 10, flags, &id,
                                       &type),
                  API_OK);
    }
    void PlacePillarObject(const Coord& at, double height = 0.316, int flags = 0) {
        int id = 0, type = 0;
        ASSERT_EQ(hollvik().PlacePillar(at, 3, height, 0.0, 0.0, 10, flags, &id, &type), API_OK);
    }
    void PlaceHatchObject(const Coord& at) {
        int id = 0, type = 0;
        ASSERT_EQ(hollvik().PlaceInspectionHatch(at, 10, 0, &id, &type), API_OK);
    }
    void PlaceLine(short pen, const Coord& a, const Coord& b, short line_type = 1) {
        int id = 0, type = 0;
        ASSERT_EQ(hollvik().CreateLine(pen, line_type, a, b, 11, &id, &type), API_OK);
    }
    void PlaceBoardJoint(const Coord& a, const Coord& b) { PlaceLine(100, a, b); }
    void PlacePanelJoint(const Coord& a, const Coord& b) { PlaceLine(101, a, b); }

    // The quantity booked on a row (0 when none).
    int Qty(int line, int color, int item, int size) {
        TakeoffRow row;
        hollvik().GetTakeoff(line, color, item, size, &row);
        return row.qty;
    }
    // Every booking as "line,colour,item,size=qty", in master order.
    std::vector<std::string> Bookings() {
        std::vector<std::string> list;
        for (const auto& entry : hollvik().m_takeoff) {
            const MasterRecord& r = hollvik().m_master[entry.first];
            list.push_back(std::to_string(r.line) + "," + std::to_string(r.color) + "," +
                           std::to_string(r.item) + "," + std::to_string(r.size) + "=" +
                           std::to_string(entry.second.qty));
        }
        return list;
    }

    // Runs one pass the way the driver does for the latest run.
    void PrepareRun(int run) {
        ASSERT_EQ(hollvik().ReadMasterCsv(), 0);
        hollvik().m_takeoff.clear();
        g_deckset_index = run;
        g_deckset = g_deckset_history[run];
        g_board_stock.Reset();
    }

    SavedGlobals m_saved;
    hollvik_test::TestHost m_host;
    Hollvik m_hollvik;
};

}  // namespace takeoff_test

/*
 * Drives InputLine and InputPolyLine of the Hollvik singleton with scripted picks and checks the
 * coordinates, prompts, alerts and error codes that come back. A test queues answers in
 * Fake().picks, which are consumed from the front, so their order must match the order of the
 * requests. Both functions ask for a start position first and for the rest second, hence two
 * queued answers per call. In the failure cases the caller's outputs must keep the values they had
 * before the call.
 */
#include "FakeHostTable.h"
#include "Hollvik/Hollvik.h"

namespace {

using LineInputTest = FakeHostFixture;

TEST_F(LineInputTest, LineFromTwoPicks) {
    Fake().picks.push_back({API_OK, {1.0, 2.0, 0.0}, {}, 0});
    Fake().picks.push_back({API_OK, {5.5, 2.0, 0.0}, {}, 0});
    Coord begin, end;
    EXPECT_EQ(Hollvik::GetInstance()->InputLine(&begin, &end), API_OK);
    EXPECT_EQ(begin, Coord(1.0, 2.0));
    EXPECT_EQ(end, Coord(5.5, 2.0));
    EXPECT_EQ(Fake().prompts,
              (std::vector<std::string>{"Enter the first point of the line", "Enter the end of the line"}));
    EXPECT_TRUE(Fake().reports.empty());
}

TEST_F(LineInputTest, CancelledPicksOfALine) {
    struct Case {
        ApiErr first, second, result;
        size_t alerts;
    };
    // A cancelled first point is alerted and turned into the general error;
    // the second point's error comes back as the host gave it.
    const Case cases[] = {
        {API_ERR_CANCEL, API_OK, API_ERR_GENERAL, 1},
        {API_OK, API_ERR_CANCEL, API_ERR_CANCEL, 0},
        {API_OK, API_ERR_REFUSED, API_ERR_REFUSED, 0},
    };
    for (const Case& c : cases) {
        // A call that stops at its first pick leaves the second answer queued, where it would
        // serve as the next case's first pick.
        Fake().picks.clear();
        Fake().reports.clear();
        Fake().picks.push_back({c.first, {1.0, 2.0, 0.0}, {}, 0});
        Fake().picks.push_back({c.second, {5.0, 2.0, 0.0}, {}, 0});
        // No queued coordinate is -1, so storing begin before the second pick has succeeded would
        // show up here.
        Coord begin(-1.0, -1.0), end(-1.0, -1.0);
        EXPECT_EQ(Hollvik::GetInstance()->InputLine(&begin, &end), c.result);
        EXPECT_EQ(begin, Coord(-1.0, -1.0));
        EXPECT_EQ(end, Coord(-1.0, -1.0));
        EXPECT_EQ(Fake().reports.size(), c.alerts);
    }
}

TEST_F(LineInputTest, PolylineNodesKeepTheHostsPositions) {
    Fake().picks.push_back({API_OK, {0.0, 0.0, 0.0}, {}, 0});
    // Entry 0 is unused, so four entries mean three nodes: count is 3 while the vector has 4
    // elements. The -9 shows that entry 0 is carried over too, which keeps node 1 at index 1.
    FakePick poly{API_OK, {}, {{-9.0, -9.0}, {0.0, 0.0}, {3.0, 0.0}, {3.0, 2.0}}, 0};
    Fake().picks.push_back(poly);
    int count = 0;
    std::vector<Coord> nodes;
    EXPECT_EQ(Hollvik::GetInstance()->InputPolyLine(&count, &nodes), API_OK);
    EXPECT_EQ(count, 3);
    ASSERT_EQ(nodes.size(), 4u);
    EXPECT_EQ(nodes[0], Coord(-9.0, -9.0));
    EXPECT_EQ(nodes[1], Coord(0.0, 0.0));
    EXPECT_EQ(nodes[3], Coord(3.0, 2.0));
    EXPECT_EQ(Fake().prompts,
              (std::vector<std::string>{"Enter the first node of the polyline", "Enter the next node of the polyline"}));
    // The fixture checks that the host's node and arc lists were freed.
}

TEST_F(LineInputTest, PolylineFailuresGiveTheGeneralError) {
    struct Case {
        const char* what;
        FakePick first, poly;
        size_t alerts;
    };
    // Two nodes after the unused entry. The last case withholds one ApiCoord of the three, so
    // copying by the claimed count would read beyond the list.
    const std::vector<ApiCoord> nodes = {{0, 0}, {0, 0}, {3, 0}};
    const Case cases[] = {
        {"first node cancelled", {API_ERR_CANCEL, {}, {}, 0}, {API_OK, {}, nodes, 0}, 1},
        {"polyline cancelled", {API_OK, {}, {}, 0}, {API_ERR_CANCEL, {}, {}, 0}, 0},
        {"node list shorter than its count", {API_OK, {}, {}, 0}, {API_OK, {}, nodes, sizeof(ApiCoord)}, 0},
    };
    for (const Case& c : cases) {
        Fake().picks = {c.first, c.poly};
        Fake().reports.clear();
        int count = -5;
        std::vector<Coord> out = {Coord(7.0, 7.0)};
        EXPECT_EQ(Hollvik::GetInstance()->InputPolyLine(&count, &out), API_ERR_GENERAL) << c.what;
        EXPECT_EQ(count, -5) << c.what;
        EXPECT_EQ(out.size(), 1u) << c.what;
        EXPECT_EQ(Fake().reports.size(), c.alerts) << c.what;
        EXPECT_EQ(Fake().handles_live, 0) << c.what;
    }
}

}  // namespace

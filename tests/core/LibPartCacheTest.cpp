// Looking the maker's parts up once, and how placements behave when the host
// refuses a step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FakeHost.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ObjectPlacement.h"

namespace {

using coretest::FakeHost;
using coretest::FakeParam;

FakeParam RealParam(const char* name) {
    FakeParam p;
    p.name = name;
    return p;
}

// Unit square, listed counterclockwise.
const Coord g_points[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

TEST(LibPartCache, MissingPartStaysMissingForTheLoading) {
    FakeHost host;
    for (int i = 0; i < LibPartCount; ++i) {
        // Leaving Step out shifts the parts behind it: position i gets host index i + 1 before
        // Step, but only i after it.
        if (i == LibPartStep) continue;
        host.AddPart({g_libpart_names[i], 1, 1, {RealParam("flags")}});
    }
    host.Attach();
    Hollvik h;
    // A missing part does not make the loading fail; it is recorded as -1 while the others get
    // their indices.
    EXPECT_EQ(h.LoadLibPartIndices(), 0);
    EXPECT_TRUE(h.m_libpart_ready);
    EXPECT_EQ(h.m_libpart_index[LibPartBoard], 1);
    EXPECT_EQ(h.m_libpart_index[LibPartSlab], 3);
    EXPECT_EQ(h.m_libpart_index[LibPartStep], -1);
    EXPECT_EQ(h.m_libpart_index[LibPartHatch], 11);
    EXPECT_EQ(host.SearchCount(g_libpart_names[LibPartStep]), 1);

    // The part appears later: the cache is not built again.
    host.AddPart({g_libpart_names[LibPartStep], 1, 1, {}});
    // Step can be found now, yet its index stays -1 and its count stays 1, so a miss is remembered
    // just like a hit.
    EXPECT_EQ(h.LoadLibPartIndices(), 0);
    EXPECT_EQ(h.m_libpart_index[LibPartStep], -1);
    EXPECT_EQ(host.SearchCount(g_libpart_names[LibPartStep]), 1);
    EXPECT_EQ(host.SearchCount(g_libpart_names[LibPartBoard]), 1);
    EXPECT_EQ(host.LiveHandles(), 0u);
}

TEST(LibPartCache, PlacementOfAMissingPartReturnsTheSearchError) {
    FakeHost host;
    host.Attach();
    Hollvik h;
    EXPECT_EQ(h.SearchLibPart(g_libpart_names[LibPartHatch]), -1);
    // The second round shows that the error is still reported once the miss is known.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_EQ(h.PlaceInspectionHatch(Coord(0, 0), 10, 0, nullptr, nullptr), API_ERR_NOLIBPART);
        EXPECT_EQ(h.PlaceBoard(4, g_points, 3, 1, 0, 0.05, 10, 0, nullptr, nullptr), API_ERR_NOLIBPART);
    }
    EXPECT_TRUE(host.Created().empty());
    EXPECT_EQ(host.LiveHandles(), 0u);
}

// One way to disturb a placement, with the result it must return and whether an element may exist
// afterwards.
struct FailureCase {
    const char* label;
    std::function<void(FakeHost&)> inject;
    ApiErr expected;
    bool created;
};

TEST(ObjectPlacement, EveryHostErrorEndsThePlacementAndFreesEverything) {
    FailureCase cases[] = {
        {"search", [](FakeHost& h) { h.fail_search = API_ERR_GENERAL; }, API_ERR_GENERAL, false},
        {"parameters", [](FakeHost& h) { h.fail_params = API_ERR_BADLIBPARTINDEX; }, API_ERR_BADLIBPARTINDEX,
         false},
        {"defaults", [](FakeHost& h) { h.fail_defaults = API_ERR_BADID; }, API_ERR_BADID, false},
        {"creation", [](FakeHost& h) { h.fail_create = API_ERR_BADELEMENT; }, API_ERR_BADELEMENT, false},
        {"defaults with a list of their own", [](FakeHost& h) { h.defaults_with_params = true; }, API_OK,
         true},
    };
    for (const FailureCase& c : cases) {
        // Host and Hollvik are new for each case, so neither an injected error nor remembered part
        // indices carry over. Hollvik is declared later and so is destroyed while the host is
        // still attached.
        FakeHost host;
        host.AddPart({g_libpart_names[LibPartJoist], 1, 1, {RealParam("flags"), RealParam("dsno")}});
        host.Attach();
        c.inject(host);
        Hollvik h;
        int id = -1, type = -1;
        EXPECT_EQ(h.PlaceJoist(4, g_points, 2, 25, 0, 0.084, 10, 16, &id, &type), c.expected) << c.label;
        EXPECT_EQ(host.Created().size(), c.created ? 1u : 0u) << c.label;
        EXPECT_EQ(host.LiveHandles(), 0u) << c.label << ": a handle was not freed";
        if (c.created) {
            // Two parameters mean the part's own list was handed over, not the single "stale"
            // entry that came with the defaults.
            EXPECT_EQ(host.Created()[0].params.size(), 2u) << c.label;
            // The 16 is the flags argument of the PlaceJoist call above.
            EXPECT_EQ(host.Created()[0].Param("flags")->value, 16.0) << c.label;
        }
    }
}

TEST(ObjectPlacement, NegativePointCountIsRefused) {
    FakeHost host;
    host.AddPart({g_libpart_names[LibPartBoard], 1, 1, {}});
    host.Attach();
    Hollvik h;
    EXPECT_EQ(h.PlaceBoard(-1, g_points, 3, 1, 0, 0.05, 10, 0, nullptr, nullptr), API_ERR_BADPARS);
    // This library holds no slab, so getting API_ERR_BADPARS instead of API_ERR_NOLIBPART shows
    // that the null outline is refused ahead of the missing part.
    EXPECT_EQ(h.PlaceSlab(3, nullptr, 3, 1, 0, 0.05, 10, 0, nullptr, nullptr), API_ERR_BADPARS);
    EXPECT_TRUE(host.Created().empty());
}

}  // namespace

// 2D lines and dimension chains as the host receives them.
#include <gtest/gtest.h>

#include <string>

#include "FakeHost.h"
#include "Hollvik/Hollvik.h"

namespace {

using coretest::FakeHost;

// No library part is added: lines and dimensions are plain elements, so an attached host is
// enough.
class PlanLinesTest : public ::testing::Test {
protected:
    void SetUp() override { m_host.Attach(); }
    FakeHost m_host;
    Hollvik m_hollvik;
};

TEST_F(PlanLinesTest, LineCarriesPenTypeEndsAndHeadByte) {
    int id = 0, type = 0;
    // 100 and 1 are the pen and the line type, which end up in attr[0] and attr[1]. The 11 becomes
    // the head byte.
    ASSERT_EQ(m_hollvik.CreateLine(100, 1, Coord(0.5, 1), Coord(2, 3.25), 11, &id, &type), API_OK);
    ASSERT_EQ(m_host.Created().size(), 1u);
    const ApiElement& e = m_host.Created()[0].element;
    EXPECT_EQ(type, API_ELEM_LINE);
    EXPECT_EQ(id, e.head.id);
    EXPECT_EQ(e.head.head_byte, 11);
    EXPECT_EQ(e.attr[0], 100);
    EXPECT_EQ(e.attr[1], 1);
    EXPECT_EQ(e.line.begin.x, 0.5);
    EXPECT_EQ(e.line.begin.y, 1);
    EXPECT_EQ(e.line.end.x, 2);
    EXPECT_EQ(e.line.end.y, 3.25);
    EXPECT_TRUE(m_host.Reports().empty());
}

TEST_F(PlanLinesTest, LineIsMadeEvenWhenTheDefaultsFail) {
    // Without defaults from the host, CreateLine has to supply the element type itself, which is
    // why the type is checked below. A dimension behaves differently and gives the error back.
    m_host.fail_defaults = API_ERR_GENERAL;
    ASSERT_EQ(m_hollvik.CreateLine(101, 1, Coord(0, 0), Coord(1, 0), 11, nullptr, nullptr), API_OK);
    EXPECT_EQ(m_host.Created().at(0).element.head.type, API_ELEM_LINE);
    EXPECT_EQ(m_host.Created().at(0).element.attr[0], 101);
}

// The first two codes have names and are written out with the method that failed. The third has
// none, so it is returned to the caller with no report.
TEST_F(PlanLinesTest, RefusedLineIsReportedByNameAndPlace) {
    struct Case {
        ApiErr error;
        const char* report;  // null: nothing reported
    } cases[] = {
        {API_ERR_BADPARS, "APIERR_BADPARS:(Hollvik::CreateLine) err \n"},
        {API_ERR_MEMFULL, "APIERR_MEMFULL:(Hollvik::CreateLine) err \n"},
        {static_cast<ApiErr>(0x81069999), nullptr},
    };
    for (const Case& c : cases) {
        // Reports pile up over the loop, so each case compares with the count before its own call.
        size_t reports = m_host.Reports().size();
        m_host.fail_create = c.error;
        EXPECT_EQ(m_hollvik.CreateLine(15, 5, Coord(0, 0), Coord(1, 0), 11, nullptr, nullptr), c.error);
        if (c.report == nullptr) {
            EXPECT_EQ(m_host.Reports().size(), reports);
        } else {
            ASSERT_EQ(m_host.Reports().size(), reports + 1);
            EXPECT_EQ(m_host.Reports().back(), c.report);
        }
        EXPECT_EQ(m_host.LiveHandles(), 0u);
    }
    EXPECT_TRUE(m_host.Created().empty());
}

TEST_F(PlanLinesTest, DimensionChainCarriesEveryPointWithTheSharedForm) {
    const Coord points[3] = {{0, 0}, {1.2, 0}, {3, 0}};
    int id = 0, type = 0;
    // The 3 and the 0.4 are the form and value shared by all points: they must appear once in the
    // dimension part and again in every point. The first 11 goes to setting4, the last is the head
    // byte.
    ASSERT_EQ(m_hollvik.CreateDimension(Coord(0, -0.4), Coord(1, 0), 3, points, 0, 0, 0, 3, 11, 1.0, 0.4, 1.0,
                                        11, &id, &type),
              API_OK);
    const auto& created = m_host.Created().at(0);
    const ApiDimensionPart& d = created.element.dim;
    EXPECT_EQ(type, API_ELEM_DIMENSION);
    EXPECT_EQ(created.element.head.head_byte, 11);
    EXPECT_EQ(d.ref_point.y, -0.4);
    EXPECT_EQ(d.direction.x, 1);
    // The OR of the three is 0 only if each of them is 0.
    EXPECT_EQ(d.setting1 | d.setting2 | d.setting3, 0);
    EXPECT_EQ(d.point_form, 3);
    EXPECT_EQ(d.point_value, 0.4);
    EXPECT_EQ(d.setting4, 11);
    EXPECT_EQ(d.value1, 1.0);
    EXPECT_EQ(d.value2, 1.0);
    EXPECT_EQ(d.point_count, 3);
    // The point list is kept beside the element, so its length is checked before the loop indexes
    // it, apart from point_count in the dimension part.
    ASSERT_EQ(created.dim_points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(created.dim_points[i].pos.x, points[i].x);
        EXPECT_EQ(created.dim_points[i].pos.y, points[i].y);
        EXPECT_EQ(created.dim_points[i].form, 3);
        EXPECT_EQ(created.dim_points[i].value, 0.4);
    }
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

TEST_F(PlanLinesTest, DimensionErrorsAreReturnedWithoutReport) {
    const Coord points[2] = {{0, 0}, {1, 0}};
    // Unlike CreateLine, CreateDimension gives up when the defaults fail and hands the host's code
    // back unchanged.
    m_host.fail_defaults = API_ERR_BADID;
    EXPECT_EQ(m_hollvik.CreateDimension(Coord(0, 0), Coord(1, 0), 2, points, 0, 0, 0, 2, 5, 1.0, 0.0, 1.0, 11,
                                        nullptr, nullptr),
              API_ERR_BADID);
    // fail_defaults is not cleared here, yet the second call must get as far as creation and
    // return the new code, so that setting holds for one request only.
    m_host.fail_create = API_ERR_BADELEMENT;
    EXPECT_EQ(m_hollvik.CreateDimension(Coord(0, 0), Coord(1, 0), 2, points, 0, 0, 0, 2, 5, 1.0, 0.0, 1.0, 11,
                                        nullptr, nullptr),
              API_ERR_BADELEMENT);
    // A negative point count is refused with API_ERR_BADPARS.
    EXPECT_EQ(m_hollvik.CreateDimension(Coord(0, 0), Coord(1, 0), -1, points, 0, 0, 0, 2, 5, 1.0, 0.0, 1.0,
                                        11, nullptr, nullptr),
              API_ERR_BADPARS);
    // Holds for all three calls together: no element, no report and no handle left, whichever step
    // failed.
    EXPECT_TRUE(m_host.Created().empty());
    EXPECT_TRUE(m_host.Reports().empty());
    EXPECT_EQ(m_host.LiveHandles(), 0u);
}

}  // namespace

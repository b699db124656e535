#include "GeometryTestSupport.h"

namespace {

using Pieces = std::vector<std::vector<Coord>>;

const double kEps = 0.001;

double TotalArea(const Pieces& pieces) {
    double sum = 0.0;
    for (const auto& p : pieces) sum += std::fabs(SignedArea(p));
    return sum;
}

// Circle of radius r about c, counter-clockwise, as n chord points.
std::vector<Coord> Circle(const Coord& c, double r, int n) {
    std::vector<Coord> pts;
    const double step = 2 * std::acos(-1.0) / n;
    for (int i = 0; i < n; ++i) pts.emplace_back(c.x + r * std::cos(i * step), c.y + r * std::sin(i * step));
    return pts;
}

}  // namespace

TEST(ReduceDoubleVertexB, DropsPointsCloseToTheirInputPredecessor) {
    const std::vector<Coord> chain = {{0, 0}, {0.0006, 0}, {0.0012, 0}, {1, 0}, {1, 1}};
    EXPECT_TRUE(SamePolygon(ReduceDoubleVertexB(chain, kEps), {{0, 0}, {1, 0}, {1, 1}}));
    // The first point's predecessor is the last one.
    const std::vector<Coord> wrap = {{0, 0.0005}, {1, 0}, {1, 1}, {0, 0}};
    const std::vector<Coord> reduced = ReduceDoubleVertexB(wrap, kEps);
    ASSERT_EQ(reduced.size(), 3u);
    EXPECT_TRUE(reduced[0] == Coord(1, 0));
    EXPECT_TRUE(reduced[2] == Coord(0, 0));
    // Exactly eps apart is kept.
    EXPECT_EQ(ReduceDoubleVertexB({{0, 0}, {0.25, 0}, {0.25, 1}}, 0.25).size(), 3u);
    EXPECT_TRUE(ReduceDoubleVertexB({{3, 3}}, kEps).empty());
    EXPECT_TRUE(ReduceDoubleVertexB({}, kEps).empty());
}

TEST(ReduceDoubleVertexA, DropsPointsCloseToAnyEarlierPoint) {
    EXPECT_TRUE(SamePolygon(ReduceDoubleVertexA({{0, 0}, {0.0006, 0}, {0.0012, 0}}, kEps), {{0, 0}}));
    // A repeat far down the list goes; the first point always stays.
    const std::vector<Coord> repeats = {{0, 0}, {1, 0}, {1, 1}, {1.0002, 0}, {0, 1}, {0.0001, 0.0001}};
    const std::vector<Coord> reduced = ReduceDoubleVertexA(repeats, kEps);
    ASSERT_EQ(reduced.size(), 4u);
    EXPECT_TRUE(reduced[0] == Coord(0, 0));
    EXPECT_TRUE(reduced[1] == Coord(1, 0));
    EXPECT_TRUE(reduced[2] == Coord(1, 1));
    EXPECT_TRUE(reduced[3] == Coord(0, 1));
    // Exactly eps apart is kept.
    EXPECT_EQ(ReduceDoubleVertexA({{0, 0}, {0.25, 0}, {0.25, 1}}, 0.25).size(), 3u);
    EXPECT_TRUE(ReduceDoubleVertexA({}, kEps).empty());
}

TEST(ReduceDoubleVertex, FoldsRunsOfCloseEntries) {
    const std::vector<ShapePoint> list = {
        {kShapeVertex, {0, 0}}, {2, {0.0004, 0}},      // vertex then curve point: vertex at the curve point
        {kShapeVertex, {1, 0}},                         // alone
        {3, {1, 0.5}}, {4, {1, 0.5004}},                // curve points: first index, last position
        {5, {1, 1}}, {kShapeVertex, {1.0003, 1}},       // curve point then vertex: vertex, position kept
        {6, {0.5, 1}}, {kUsedPoint, {0.5002, 1}},       // a used entry ends the run
        {kShapeVertex, {0, 1}},
    };
    const std::vector<ShapePoint> folded = ReduceDoubleVertex(list, kEps);
    const std::vector<ShapePoint> expected = {
        {kShapeVertex, {0.0004, 0}}, {kShapeVertex, {1, 0}}, {3, {1, 0.5004}},
        {kShapeVertex, {1, 1}},      {6, {0.5, 1}},          {kShapeVertex, {0, 1}},
    };
    ASSERT_EQ(folded.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(folded[i].edge_index, expected[i].edge_index) << i;
        EXPECT_TRUE(folded[i].coord == expected[i].coord) << i << " " << folded[i].coord;
    }
}

TEST(ReduceDoubleVertex, RunEndsAtAnEntryExactlyEpsAway) {
    const std::vector<ShapePoint> list = {
        {kShapeVertex, {0, 0}}, {1, {0.5, 0}}, {2, {0.75, 0}}, {kShapeVertex, {2, 0}}, {kShapeVertex, {2, 2}},
    };
    const std::vector<ShapePoint> folded = ReduceDoubleVertex(list, 0.25);
    ASSERT_EQ(folded.size(), 5u);
    EXPECT_EQ(folded[1].edge_index, 1);
    EXPECT_TRUE(folded[1].coord == Coord(0.5, 0));
    EXPECT_EQ(folded[2].edge_index, 2);
}

TEST(ReduceDoubleVertex, RunWrapsPastTheEndOfTheList) {
    const std::vector<ShapePoint> list = {
        {7, {0.0003, 0}}, {kShapeVertex, {1, 0}}, {kShapeVertex, {1, 1}}, {kShapeVertex, {0, 0}},
    };
    const std::vector<ShapePoint> folded = ReduceDoubleVertex(list, kEps);
    ASSERT_EQ(folded.size(), 3u);
    EXPECT_EQ(folded[2].edge_index, kShapeVertex);
    EXPECT_TRUE(folded[2].coord == Coord(0.0003, 0));
}

TEST(ReduceDoubleVertex, AllCloseTogetherEndsAndLeavesNothing) {
    const std::vector<ShapePoint> list = {{kShapeVertex, {0, 0}}, {1, {0.0005, 0}}, {2, {0.0005, 0.0005}}};
    EXPECT_TRUE(ReduceDoubleVertex(list, kEps).empty());
    EXPECT_TRUE(ReduceDoubleVertex({}, kEps).empty());
    // A single entry is its own predecessor: nothing with eps > 0, itself with eps 0.
    EXPECT_TRUE(ReduceDoubleVertex({{kShapeVertex, {1, 1}}}, kEps).empty());
    EXPECT_EQ(ReduceDoubleVertex({{kShapeVertex, {1, 1}}}, 0.0).size(), 1u);
}

TEST(AddCrossPoint, MergesCrossingsInEdgeOrder) {
    const std::vector<Coord> shape = Rect(-1, 0.25, 2, 0.75);
    const std::vector<ShapePoint> list = AddCrossPoint(shape, UnitSquare(), kEps);
    const std::vector<ShapePoint> expected = {
        {kShapeVertex, {-1, 0.25}}, {3, {0, 0.25}}, {1, {1, 0.25}}, {kShapeVertex, {2, 0.25}},
        {kShapeVertex, {2, 0.75}},  {1, {1, 0.75}}, {3, {0, 0.75}}, {kShapeVertex, {-1, 0.75}},
    };
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].edge_index, expected[i].edge_index) << i;
        EXPECT_TRUE(Near(list[i].coord, expected[i].coord, 1e-12)) << i << " " << list[i].coord;
    }
}

TEST(AddCrossPoint, CurveVertexOnAnEdgeStandsForItsEdge) {
    // The triangle's vertex (0.5, 0) lies on the square's bottom edge: it is
    // stored itself under its own edge 0, and edge 0 is not intersected there.
    // The crossing of edge 2, ending at the vertex, has the same parameter
    // and is dropped.
    const std::vector<ShapePoint> list = AddCrossPoint(UnitSquare(), {{0.5, 0}, {0.8, -1}, {0.2, -1}}, kEps);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[1].edge_index, 0);
    EXPECT_TRUE(list[1].coord == Coord(0.5, 0));

    // Turned so that the edge ending at the vertex comes first: its crossing wins.
    const std::vector<ShapePoint> turned = AddCrossPoint(UnitSquare(), {{0.8, -1}, {0.2, -1}, {0.5, 0}}, kEps);
    ASSERT_EQ(turned.size(), 5u);
    EXPECT_EQ(turned[1].edge_index, 1);
    EXPECT_TRUE(Near(turned[1].coord, Coord(0.5, 0), 1e-12));
}

TEST(AddCrossPoint, CrossingAtAShapeVertexCountsOnBothItsEdges) {
    // The curve's first edge passes through the square's corner (1, 0): the
    // crossing lies at the end of the bottom edge and at the start of the
    // right one, next to the corner itself.
    const std::vector<Coord> curve = {{0.5, -0.5}, {1.5, 0.5}, {1.5, -0.5}};
    const std::vector<ShapePoint> list = AddCrossPoint(UnitSquare(), curve, kEps);
    const std::vector<ShapePoint> expected = {
        {kShapeVertex, {0, 0}}, {0, {1, 0}}, {kShapeVertex, {1, 0}}, {0, {1, 0}},
        {kShapeVertex, {1, 1}}, {kShapeVertex, {0, 1}},
    };
    ASSERT_EQ(list.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list[i].edge_index, expected[i].edge_index) << i;
        EXPECT_TRUE(Near(list[i].coord, expected[i].coord, 1e-12)) << i << " " << list[i].coord;
    }
}

TEST(IsPointNearShape, VertexWithinEpsOrOnAnEdge) {
    EXPECT_TRUE(IsPointNearShape(UnitSquare(), Coord(1.0004, 1.0004), kEps));
    EXPECT_TRUE(IsPointNearShape(UnitSquare(), Coord(0.5, 1.0009), kEps));
    EXPECT_FALSE(IsPointNearShape(UnitSquare(), Coord(0.5, 0.5), kEps));
    EXPECT_FALSE(IsPointNearShape(UnitSquare(), Coord(1.25, 1), 0.25));  // distance eps is not near
    EXPECT_FALSE(IsPointNearShape(UnitSquare(), Coord(1.0015, 1), kEps));
    // The edge test keeps its own 0.001 whatever eps is.
    EXPECT_TRUE(IsPointNearShape(UnitSquare(), Coord(0.5, 0.0009), 0.0));
    EXPECT_TRUE(IsPointNearShape(UnitSquare(), Coord(1.2, 1.2), 0.5));
}

TEST(IsCounterClockwise, ShoelaceSign) {
    EXPECT_TRUE(IsCounterClockwise(UnitSquare()));
    EXPECT_FALSE(IsCounterClockwise(Reversed(UnitSquare())));
    EXPECT_FALSE(IsCounterClockwise({{0, 0}, {1, 1}, {2, 2}}));
    EXPECT_FALSE(IsCounterClockwise({}));
}

TEST(CutShapeByCurve, StripAcrossASquare) {
    const std::vector<Coord> strip = Rect(-1, 0.25, 2, 0.75);
    // Every strip corner is cut away: the pieces are assembled from the crossings.
    const Pieces inside = CutShapeByCurve(strip, UnitSquare(), kEps);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_TRUE(SamePolygon(inside[0], Rect(0, 0.25, 1, 0.75)));

    const Pieces outside = CutShapeByCurve(strip, Reversed(UnitSquare()), kEps);
    ASSERT_EQ(outside.size(), 2u);
    EXPECT_NEAR(TotalArea(outside), 1.0, 1e-12);
    const std::vector<Coord> left = Rect(-1, 0.25, 0, 0.75);
    const std::vector<Coord> right = Rect(1, 0.25, 2, 0.75);
    EXPECT_TRUE(SamePolygon(outside[0], left) || SamePolygon(outside[1], left));
    EXPECT_TRUE(SamePolygon(outside[0], right) || SamePolygon(outside[1], right));
}

TEST(CutShapeByCurve, ClockwiseShapeGivesTheSamePiecesTurned) {
    const std::vector<Coord> strip = Reversed(Rect(-1, 0.25, 2, 0.75));
    const Pieces outside = CutShapeByCurve(strip, Reversed(UnitSquare()), kEps);
    ASSERT_EQ(outside.size(), 2u);
    for (const auto& piece : outside) EXPECT_FALSE(IsCounterClockwise(piece));
    const std::vector<Coord> left = Reversed(Rect(-1, 0.25, 0, 0.75));
    EXPECT_TRUE(SamePolygon(outside[0], left) || SamePolygon(outside[1], left));
    const Pieces inside = CutShapeByCurve(strip, UnitSquare(), kEps);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_TRUE(SamePolygon(inside[0], Reversed(Rect(0, 0.25, 1, 0.75))));
}

TEST(CutShapeByCurve, StripOverOneSide) {
    // Two corners kept: the piece starts where the strip enters the curve.
    const Pieces pieces = CutShapeByCurve(UnitSquare(), Rect(-1, -1, 0.5, 2), kEps);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(SamePolygon(pieces[0], Rect(0, 0, 0.5, 1)));
    EXPECT_TRUE(IsCounterClockwise(pieces[0]));

    const Pieces rest = CutShapeByCurve(UnitSquare(), Reversed(Rect(-1, -1, 0.5, 2)), kEps);
    ASSERT_EQ(rest.size(), 1u);
    EXPECT_TRUE(SamePolygon(rest[0], Rect(0.5, 0, 1, 1)));
}

TEST(CutShapeByCurve, CurveVerticesInsideTheShapeAreFollowed) {
    // A triangle poking into the square from below.
    const std::vector<Coord> poke = {{0.2, -1}, {0.8, -1}, {0.5, 0.5}};
    const Pieces in = CutShapeByCurve(UnitSquare(), poke, kEps);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_NEAR(std::fabs(SignedArea(in[0])), 0.5 * 0.2 * 0.5, 1e-12);
    const Pieces out = CutShapeByCurve(UnitSquare(), Reversed(poke), kEps);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NEAR(std::fabs(SignedArea(out[0])), 1 - 0.5 * 0.2 * 0.5, 1e-12);
}

TEST(CutShapeByCurve, NothingCrosses) {
    const std::vector<Coord> small_inside = Rect(0.2, 0.2, 0.4, 0.4);
    const std::vector<Coord> apart = Rect(2.2, 0.2, 2.4, 0.4);
    const std::vector<Coord> around = Rect(-1, -1, 2, 2);
    const std::vector<Coord> off_centre_around = Rect(-0.5, -0.5, 5, 5);
    const std::vector<Coord> square = UnitSquare();
    const std::vector<Coord> hole = Reversed(UnitSquare());
    struct Case {
        const char* name;
        const std::vector<Coord>* shape;
        const std::vector<Coord>* curve;
        Pieces pieces;
    };
    const Case cases[] = {
        {"inside ccw", &small_inside, &square, {small_inside}},
        {"inside cw", &small_inside, &hole, {}},
        {"apart cw", &apart, &hole, {apart}},
        // The curve is what lies inside both, wherever the shape's centre is.
        {"around ccw", &around, &square, {square}},
        {"around ccw, centre outside", &off_centre_around, &square, {square}},
        {"apart ccw", &apart, &square, {}},
    };
    for (const Case& c : cases) {
        const Pieces pieces = CutShapeByCurve(*c.shape, *c.curve, kEps);
        ASSERT_EQ(pieces.size(), c.pieces.size()) << c.name;
        for (std::size_t i = 0; i < pieces.size(); ++i) EXPECT_TRUE(SamePolygon(pieces[i], c.pieces[i])) << c.name;
    }
}

TEST(CutShapeByCurve, OpeningWithinTheShapeLeavesItWhole) {
    // The strip's centre lies in the opening, which touches none of its edges.
    const std::vector<Coord> strip = Rect(0, 0, 4, 0.136);
    const std::vector<Coord> opening = Reversed(Rect(1.9, 0.02, 2.1, 0.11));
    const Pieces pieces = CutShapeByCurve(strip, opening, kEps);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(SamePolygon(pieces[0], strip));
}

TEST(CutShapeByCurve, BentShapeInsideTheCurveWithItsCentreOutside) {
    // A thin L whose vertex mean lies in the corner gap, outside the L-shaped curve.
    const std::vector<Coord> shape = {{0.1, 0.1}, {3.9, 0.1}, {3.9, 0.3}, {0.3, 0.3}, {0.3, 3.9}, {0.1, 3.9}};
    const std::vector<Coord> curve = {{0, 0}, {4, 0}, {4, 0.4}, {0.4, 0.4}, {0.4, 4}, {0, 4}};
    const Pieces pieces = CutShapeByCurve(shape, curve, kEps);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(SamePolygon(pieces[0], shape));
}

TEST(CutShapeByCurve, TooFewPoints) {
    EXPECT_TRUE(CutShapeByCurve({{0, 0}, {1, 0}}, UnitSquare(), kEps).empty());
    EXPECT_TRUE(CutShapeByCurve({{0, 0}, {0.0005, 0}, {0.0005, 0.0005}}, UnitSquare(), kEps).empty());
    // A curve of two points leaves the shape as passed, close points included.
    const std::vector<Coord> shape = {{0, 0}, {2, 0}, {2, 0.0003}, {2, 2}};
    const Pieces pieces = CutShapeByCurve(shape, {{0, 0}, {1, 1}}, kEps);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
    EXPECT_TRUE(CutShapeByOutlineAndHole({{0, 0}, {1, 0}}, UnitSquare(), {}, kEps).empty());
    EXPECT_TRUE(CutShapeByOutlineAndHole(UnitSquare(), {{0, 0}, {1, 0}}, {}, kEps).empty());
}

TEST(CutShapeByCurve, ShapeVertexOnTheCurveStays) {
    // The strip's corners (0, 0.25) and (0, 0.75) lie on the square's left edge,
    // the outer ones on its right edge within 0.001.
    const std::vector<Coord> strip = Rect(0, 0.25, 1.0008, 0.75);
    for (const std::vector<Coord>& curve : {UnitSquare(), Reversed(UnitSquare())}) {
        const Pieces pieces = CutShapeByCurve(strip, curve, kEps);
        if (IsCounterClockwise(curve)) {
            ASSERT_EQ(pieces.size(), 1u);
            EXPECT_TRUE(SamePolygon(pieces[0], strip));
        } else {
            EXPECT_TRUE(pieces.empty() || TotalArea(pieces) < 0.001);
        }
    }
}

TEST(CutShapeByOutlineAndHole, StripOverOutlineAndOpening) {
    const std::vector<Coord> outline = Rect(0, 0, 4, 2);
    const std::vector<Coord> hole = Reversed(Rect(1, 0.5, 2, 1.5));
    // Vertical strip through the opening: a piece below and one above it.
    const Pieces pieces = CutShapeByOutlineAndHole(Rect(1.4, -1, 1.6, 3), outline, hole, kEps);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_NEAR(TotalArea(pieces), 0.2 * 1.0, 1e-12);
    const std::vector<Coord> below = Rect(1.4, 0, 1.6, 0.5);
    const std::vector<Coord> above = Rect(1.4, 1.5, 1.6, 2);
    EXPECT_TRUE(SamePolygon(pieces[0], below) || SamePolygon(pieces[1], below));
    EXPECT_TRUE(SamePolygon(pieces[0], above) || SamePolygon(pieces[1], above));

    // Without an opening the strip is cut by the outline alone.
    const Pieces whole = CutShapeByOutlineAndHole(Rect(1.4, -1, 1.6, 3), outline, {}, kEps);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_TRUE(SamePolygon(whole[0], Rect(1.4, 0, 1.6, 2)));
}

TEST(CutShapeByOutlineAndHole, StripAcrossANotch) {
    // Strip corners all outside; the notch's corners lie inside the strip.
    const std::vector<Coord> outline = {{0, 0}, {4, 0}, {4, 1}, {2, 1}, {2, 0.55}, {1, 0.55}, {1, 1}, {0, 1}};
    const Pieces pieces = CutShapeByOutlineAndHole(Rect(-1, 0.45, 5, 0.65), outline, {}, kEps);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_TRUE(SamePolygon(pieces[0], {{0, 0.45}, {4, 0.45}, {4, 0.65}, {2, 0.65}, {2, 0.55}, {1, 0.55},
                                        {1, 0.65}, {0, 0.65}}));
}

TEST(CutShapeByOutlineAndHole, StripAcrossACircle) {
    // Both strip ends outside a round deck; the chord points inside the strip
    // on either side belong to the piece.
    const std::vector<Coord> circle = Circle(Coord(0, 0), 1.0, 628);
    const std::vector<Coord> strip = Rect(-2, -0.068, 2, 0.068);
    const Pieces pieces = CutShapeByOutlineAndHole(strip, circle, {}, kEps);
    ASSERT_EQ(pieces.size(), 1u);
    const double h = 0.068;
    const double exact = 2 * (h * std::sqrt(1 - h * h) + std::asin(h));  // band area of the unit disc
    EXPECT_NEAR(std::fabs(SignedArea(pieces[0])), exact, 1e-4);
    for (const Coord& p : pieces[0]) {
        EXPECT_LE(std::fabs(p.y), h + 1e-9) << p;
        EXPECT_LE(p.GetLength(), 1.0 + 1e-9) << p;
    }
}

TEST(CutShapeByCurve, CurveTouchingTheShapeWithinTheTolerance) {
    const std::vector<Coord> strip = Rect(0, 0, 4, 0.2);
    struct Case {
        const char* name;
        std::vector<Coord> curve;
        std::size_t pieces;
        double area;
        std::vector<Coord> inside;   // points some piece must hold
        std::vector<Coord> outside;  // points no piece may hold
    };
    const Case cases[] = {
        // A notch from above whose tip reaches the strip's lower side, just
        // inside or just outside it: it parts the strip in two.
        {"notch tip inside the side",
         {{-1, -1}, {5, -1}, {5, 3}, {2.5, 3}, {2, 0.0005}, {1.5, 3}, {-1, 3}},
         2,
         0.8 - 0.5 * (0.2 / 3) * 0.2,
         {{1, 0.1}, {3, 0.1}},
         {{2, 0.1}}},
        {"notch tip outside the side",
         {{-1, -1}, {5, -1}, {5, 3}, {2.5, 3}, {2, -0.0003}, {1.5, 3}, {-1, 3}},
         2,
         0.8 - 0.5 * (0.2 / 3) * 0.2,
         {{1, 0.1}, {3, 0.1}},
         {{2, 0.1}}},
        // An opening just off the lower side is cut out of it as a notch.
        {"opening on the side", Reversed(Rect(1, 0.0004, 1.1, 0.1)), 1, 0.8 - 0.1 * 0.0996, {{0.5, 0.1}, {1.05, 0.15}},
         {{1.05, 0.05}}},
        // An opening touching the lower side with a corner: one piece runs
        // round it and back.
        {"opening touching the side with a corner", {{2, 0.0004}, {1.95, 0.05}, {2, 0.1}, {2.05, 0.05}}, 1,
         0.8 - 0.5 * 0.1 * 0.0996, {{1, 0.1}, {2, 0.15}, {3, 0.1}}, {{2, 0.05}}},
        // An opening across the strip whose lower side runs off the strip's
        // at a flat angle from a corner within the tolerance of it.
        {"opening meeting the side at a flat angle",
         {{1.5, 0.0014}, {1.5, 0.3}, {2.5, 0.3}, {2.5, -0.0007}},
         2,
         0.3 + 0.3 + 0.5 * (2.5 - 0.0007 / 0.0021 - 1.5) * 0.0014,
         {{0.75, 0.1}, {3.25, 0.1}},
         {{2, 0.1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Pieces pieces = CutShapeByCurve(strip, c.curve, kEps);
        EXPECT_EQ(pieces.size(), c.pieces);
        EXPECT_NEAR(TotalArea(pieces), c.area, 2 * kEps * 4);
        for (const Coord& p : c.inside) {
            bool held = false;
            for (const auto& piece : pieces) held = held || ContainsPoint(piece, p);
            EXPECT_TRUE(held) << p;
        }
        for (const Coord& p : c.outside) {
            for (const auto& piece : pieces) EXPECT_FALSE(ContainsPoint(piece, p)) << p << " in " << Describe(piece);
        }
    }
}

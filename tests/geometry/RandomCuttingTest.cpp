// Properties of the strip cutting over random rectilinear outlines with an
// opening: the pieces lie inside the outline and outside the opening, are
// simple polygons, and cover exactly the strip's part of the deck.
#include "GeometryTestSupport.h"

#include <cstdint>
#include <random>

namespace {

using Pieces = std::vector<std::vector<Coord>>;

const double kEps = 0.001;
const double kBoardWidth = 0.136;
// Sampled points this close to a boundary are not judged.
const double kBoundaryMargin = 0.002;
// Smallest feature of a generated deck: well above the cutting tolerance.
const double kFeature = 0.005;

// Repeatable on every platform: raw mt19937 output scaled by hand.
class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : m_gen(seed) {}
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (m_gen() / 4294967296.0); }
    int Index(int n) { return static_cast<int>(m_gen() % static_cast<std::uint32_t>(n)); }

private:
    std::mt19937 m_gen;
};

// A deck of vertical columns, each spanning [bottom, top] over [x0, x1];
// every column covers 1 <= y <= 2, so neighbours always overlap.
struct ColumnDeck {
    std::vector<double> xs;  // column bounds, ascending
    std::vector<double> bottoms;
    std::vector<double> tops;
    std::vector<Coord> outline;  // counter-clockwise
    std::vector<Coord> hole;     // clockwise rectangle inside the band 1 < y < 2
    double hole_x0 = 0, hole_x1 = 0, hole_y0 = 0, hole_y1 = 0;
};

// With grid > 0 every coordinate is a multiple of it, as drawn on a snap grid.
ColumnDeck MakeDeck(RandomSource& rnd, double grid = 0.0) {
    const auto snap = [grid](double v) { return grid > 0.0 ? std::round(v / grid) * grid : v; };
    ColumnDeck deck;
    const int columns = 2 + rnd.Index(5);
    double x = 0.0;
    deck.xs.push_back(x);
    // Neighbouring columns differ by more than kFeature in bottom and top, so
    // that the outline has no step shorter than that.
    const auto pick = [&rnd, &snap](double lo, double hi, const std::vector<double>& before) {
        for (;;) {
            const double v = snap(rnd.Uniform(lo, hi));
            if (before.empty() || std::fabs(v - before.back()) > kFeature) return v;
        }
    };
    for (int i = 0; i < columns; ++i) {
        x = snap(x + rnd.Uniform(0.3, 2.0));
        deck.xs.push_back(x);
        deck.bottoms.push_back(pick(0.0, 0.95, deck.bottoms));
        deck.tops.push_back(pick(2.05, 3.0, deck.tops));
    }
    for (int i = 0; i < columns; ++i) {
        deck.outline.emplace_back(deck.xs[i], deck.bottoms[i]);
        deck.outline.emplace_back(deck.xs[i + 1], deck.bottoms[i]);
    }
    for (int i = columns - 1; i >= 0; --i) {
        deck.outline.emplace_back(deck.xs[i + 1], deck.tops[i]);
        deck.outline.emplace_back(deck.xs[i], deck.tops[i]);
    }
    const double width = x;
    // The opening's sides keep off the columns' bounds by more than kFeature.
    const auto clear_of_columns = [&deck](double v) {
        for (double c : deck.xs) {
            if (std::fabs(v - c) <= kFeature) return false;
        }
        return true;
    };
    do {
        deck.hole_x0 = snap(rnd.Uniform(0.1, width - 0.5));
        deck.hole_x1 = snap(deck.hole_x0 + rnd.Uniform(0.2, std::fmin(1.5, width - 0.1 - deck.hole_x0)));
    } while (!clear_of_columns(deck.hole_x0) || !clear_of_columns(deck.hole_x1));
    deck.hole_y0 = snap(rnd.Uniform(1.05, 1.4));
    deck.hole_y1 = snap(rnd.Uniform(1.6, 1.95));
    deck.hole = {{deck.hole_x0, deck.hole_y0}, {deck.hole_x0, deck.hole_y1}, {deck.hole_x1, deck.hole_y1},
                 {deck.hole_x1, deck.hole_y0}};
    return deck;
}

// Smallest distance between value v and a coordinate of the deck's corners
// along one axis.
double GapToDeck(const ColumnDeck& deck, double v, bool along_x) {
    double gap = INFINITY;
    for (const auto* poly : {&deck.outline, &deck.hole}) {
        for (const Coord& c : *poly) gap = std::fmin(gap, std::fabs((along_x ? c.x : c.y) - v));
    }
    return gap;
}

// The strip's edges keep clear of the deck's corners: within the cutting
// tolerance the pieces may snap by up to that much.
bool KeepsClear(const ColumnDeck& deck, double x0, double y0, double x1, double y1) {
    return GapToDeck(deck, x0, true) > kFeature && GapToDeck(deck, x1, true) > kFeature &&
           GapToDeck(deck, y0, false) > kFeature && GapToDeck(deck, y1, false) > kFeature;
}

// No corner of the deck lies within kFeature of a side of the strip, nor a
// corner of the strip within kFeature of the deck's edges.
bool KeepsClearOfCorners(const ColumnDeck& deck, const std::vector<Coord>& strip) {
    for (const auto* poly : {&deck.outline, &deck.hole}) {
        for (const Coord& c : *poly) {
            if (DistanceToBoundary(strip, c) <= kFeature) return false;
        }
        for (const Coord& c : strip) {
            if (DistanceToBoundary(*poly, c) <= kFeature) return false;
        }
    }
    return true;
}

double Overlap(double a0, double a1, double b0, double b1) {
    const double lo = std::fmax(a0, b0);
    const double hi = std::fmin(a1, b1);
    return hi > lo ? hi - lo : 0.0;
}

// Exact area of the axis-parallel box [x0, x1] x [y0, y1] inside the deck.
double ExactDeckArea(const ColumnDeck& deck, double x0, double y0, double x1, double y1) {
    double area = 0.0;
    for (std::size_t i = 0; i + 1 < deck.xs.size(); ++i) {
        area += Overlap(x0, x1, deck.xs[i], deck.xs[i + 1]) * Overlap(y0, y1, deck.bottoms[i], deck.tops[i]);
    }
    area -= Overlap(x0, x1, deck.hole_x0, deck.hole_x1) * Overlap(y0, y1, deck.hole_y0, deck.hole_y1);
    return area;
}

bool ProperlyCross(const Coord& a, const Coord& b, const Coord& c, const Coord& d) {
    const double d1 = (b - a).Cross(c - a);
    const double d2 = (b - a).Cross(d - a);
    const double d3 = (d - c).Cross(a - c);
    const double d4 = (d - c).Cross(b - c);
    return ((d1 > 1e-12 && d2 < -1e-12) || (d1 < -1e-12 && d2 > 1e-12)) &&
           ((d3 > 1e-12 && d4 < -1e-12) || (d3 < -1e-12 && d4 > 1e-12));
}

::testing::AssertionResult IsSimple(const std::vector<Coord>& poly) {
    const std::size_t n = poly.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;
            if (ProperlyCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) {
                return ::testing::AssertionFailure() << "edges " << i << " and " << j << " cross in "
                                                     << Describe(poly);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Samples points of every piece and checks where they lie.
void CheckPiecesLieInDeck(const Pieces& pieces, const std::vector<Coord>& strip, const ColumnDeck& deck,
                          RandomSource& rnd) {
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        EXPECT_TRUE(IsSimple(piece));
        Coord min;
        Coord max;
        GetBoundBox(min, max, piece);
        for (int tries = 0; tries < 40; ++tries) {
            const Coord p(rnd.Uniform(min.x, max.x), rnd.Uniform(min.y, max.y));
            if (!ContainsPoint(piece, p) || DistanceToBoundary(piece, p) < kBoundaryMargin) continue;
            if (DistanceToBoundary(strip, p) >= kBoundaryMargin) {
                EXPECT_TRUE(ContainsPoint(strip, p)) << p << " of " << Describe(piece);
            }
            if (DistanceToBoundary(deck.outline, p) >= kBoundaryMargin) {
                EXPECT_TRUE(ContainsPoint(deck.outline, p)) << p << " of " << Describe(piece);
            }
            if (DistanceToBoundary(deck.hole, p) >= kBoundaryMargin) {
                EXPECT_FALSE(ContainsPoint(deck.hole, p)) << p << " of " << Describe(piece);
            }
        }
    }
}

double TotalArea(const Pieces& pieces) {
    double sum = 0.0;
    for (const auto& p : pieces) sum += std::fabs(SignedArea(p));
    return sum;
}

}  // namespace

TEST(RandomCutting, AxisParallelStripsOverColumnDecks) {
    RandomSource sampler(1);
    for (int d = 0; d < 150; ++d) {
        RandomSource rnd(20240611 + d);
        const ColumnDeck deck = MakeDeck(rnd);
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(deck.outline) << "| "
                                          << Describe(deck.hole));
        Coord min;
        Coord max;
        GetBoundBox(min, max, deck.outline);
        for (int s = 0; s < 12; ++s) {
            // Either direction, ends anywhere from well outside to inside the deck.
            double x0, y0, x1, y1;
            if (rnd.Index(2) == 0) {
                const double y = rnd.Uniform(min.y - 0.1, max.y + 0.1);
                x0 = rnd.Uniform(min.x - 1, max.x);
                x1 = rnd.Uniform(x0 + 0.2, max.x + 1);
                y0 = y - kBoardWidth / 2;
                y1 = y + kBoardWidth / 2;
            } else {
                const double x = rnd.Uniform(min.x - 0.1, max.x + 0.1);
                y0 = rnd.Uniform(min.y - 1, max.y);
                y1 = rnd.Uniform(y0 + 0.2, max.y + 1);
                x0 = x - kBoardWidth / 2;
                x1 = x + kBoardWidth / 2;
            }
            if (!KeepsClear(deck, x0, y0, x1, y1)) continue;
            const std::vector<Coord> strip = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            SCOPED_TRACE(::testing::Message() << "strip " << Describe(strip));
            const Pieces pieces = CutShapeByOutlineAndHole(strip, deck.outline, deck.hole, kEps);
            const double strip_area = (x1 - x0) * (y1 - y0);
            EXPECT_LE(TotalArea(pieces), strip_area + 1e-9);
            EXPECT_NEAR(TotalArea(pieces), ExactDeckArea(deck, x0, y0, x1, y1), 1e-6);
            CheckPiecesLieInDeck(pieces, strip, deck, sampler);
        }
    }
}

// Lays the floor-board strips over the deck's box as the layout does: across
// the whole box, the first flush with its side, their ends on its edges; then
// checks the pieces. The area must match, and stay within the strip's, up to
// snap_tolerance per metre of strip length.
void CheckBoardStrips(std::uint32_t seed, double grid, double width, double pitch, double snap_tolerance) {
    RandomSource sampler(seed);
    for (int d = 0; d < 60; ++d) {
        RandomSource rnd(seed + d);
        const ColumnDeck deck = MakeDeck(rnd, grid);
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(deck.outline) << "| "
                                          << Describe(deck.hole));
        Coord min;
        Coord max;
        GetBoundBox(min, max, deck.outline);
        const bool along_y = rnd.Index(2) == 0;
        const double span = along_y ? max.x - min.x : max.y - min.y;
        for (int k = 0; k * pitch < span; ++k) {
            double x0, y0, x1, y1;
            if (along_y) {
                x0 = min.x + k * pitch;
                x1 = x0 + width;
                y0 = min.y;
                y1 = max.y;
            } else {
                y1 = max.y - k * pitch;
                y0 = y1 - width;
                x0 = min.x;
                x1 = max.x;
            }
            const std::vector<Coord> strip = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
            SCOPED_TRACE(::testing::Message() << "strip " << Describe(strip));
            const Pieces pieces = CutShapeByOutlineAndHole(strip, deck.outline, deck.hole, kEps);
            const double length = along_y ? y1 - y0 : x1 - x0;
            EXPECT_LE(TotalArea(pieces), (x1 - x0) * (y1 - y0) + snap_tolerance * length + 1e-9);
            EXPECT_NEAR(TotalArea(pieces), ExactDeckArea(deck, x0, y0, x1, y1), snap_tolerance * length + 1e-9);
            CheckPiecesLieInDeck(pieces, strip, deck, sampler);
        }
    }
}

TEST(RandomCutting, BoardStripsMeetingTheDeckEdgesExactly) {
    // 195 mm boards on a 200 mm pitch over a deck drawn on a 5 mm grid: every
    // strip side lies on a grid line or at least 5 mm off the deck's edges.
    CheckBoardStrips(77, 0.005, 0.195, 0.2, 0.0);
}

TEST(RandomCutting, BoardStripsWithinTheSnapTolerance) {
    // 136 mm boards on a 141 mm pitch over a 1 mm grid: strip sides can pass
    // 1 mm from a deck edge, where the cut snaps to it; both sides of a strip
    // may move by that much, nothing more.
    CheckBoardStrips(177, 0.001, 0.136, 0.141, 2 * kEps);
}

TEST(RandomCutting, SlantedStripsStayInsideTheDeck) {
    RandomSource sampler(3);
    for (int d = 0; d < 100; ++d) {
        RandomSource rnd(4242 + d);
        const ColumnDeck deck = MakeDeck(rnd);
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(deck.outline) << "| "
                                          << Describe(deck.hole));
        Coord min;
        Coord max;
        GetBoundBox(min, max, deck.outline);
        for (int s = 0; s < 8; ++s) {
            const Coord c(rnd.Uniform(min.x, max.x), rnd.Uniform(min.y, max.y));
            const double angle = rnd.Uniform(0, std::acos(-1.0));
            const Coord dir(std::cos(angle), std::sin(angle));
            const double half = rnd.Uniform(0.3, 6.0);
            std::vector<Coord> strip;
            MakeStripRect(strip, c - dir * half, c + dir * half, kBoardWidth);
            if (!KeepsClearOfCorners(deck, strip)) continue;
            SCOPED_TRACE(::testing::Message() << "strip " << Describe(strip));
            const Pieces pieces = CutShapeByOutlineAndHole(strip, deck.outline, deck.hole, kEps);
            EXPECT_LE(TotalArea(pieces), 2 * half * kBoardWidth + 1e-9);
            CheckPiecesLieInDeck(pieces, strip, deck, sampler);
        }
    }
}

TEST(RandomCutting, SlantedStripsOverStarShapedDecks) {
    // Outlines with edges at every angle; the oracle clips the outline by
    // the (convex) strip directly.
    const double pi = std::acos(-1.0);
    RandomSource sampler(5);
    for (int d = 0; d < 400; ++d) {
        RandomSource rnd(5000 + d);
        const int corners = 5 + rnd.Index(20);
        std::vector<Coord> outline;
        for (int i = 0; i < corners; ++i) {
            const double a = 2 * pi * (i + rnd.Uniform(0, 0.5)) / corners;
            const double r = rnd.Uniform(0.8, 3.0);
            outline.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        const double side = rnd.Uniform(0.1, 0.3);
        const Coord c(rnd.Uniform(-0.2, 0.2), rnd.Uniform(-0.2, 0.2));
        const std::vector<Coord> hole = {c, c + Coord(0, side), c + Coord(side, side), c + Coord(side, 0)};
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(outline) << "| " << Describe(hole));
        for (int s = 0; s < 10; ++s) {
            const Coord centre(rnd.Uniform(-2, 2), rnd.Uniform(-2, 2));
            const double angle = rnd.Uniform(0, pi);
            const Coord dir(std::cos(angle), std::sin(angle));
            const double half = rnd.Uniform(0.3, 5.0);
            std::vector<Coord> strip;
            MakeStripRect(strip, centre - dir * half, centre + dir * half, kBoardWidth);
            SCOPED_TRACE(::testing::Message() << "strip " << Describe(strip));
            const Pieces pieces = CutShapeByOutlineAndHole(strip, outline, hole, kEps);

            bool hole_within = true;
            double hole_clearance = INFINITY;
            for (const Coord& h : hole) {
                hole_within = hole_within && ContainsPoint(strip, h);
                hole_clearance = std::fmin(hole_clearance, DistanceToBoundary(strip, h));
            }
            const double in_outline = std::fabs(SignedArea(ClipByConvex(outline, strip)));
            const double in_hole = std::fabs(SignedArea(ClipByConvex(Reversed(hole), strip)));
            // Corners within the tolerance of a side snap onto it.
            const double snap = 2 * kEps * 2 * half;
            const double area = TotalArea(pieces);
            if (!hole_within) {
                EXPECT_NEAR(area, in_outline - in_hole, snap);
            } else if (hole_clearance > 2 * kEps) {
                // An opening wholly within a piece cannot be cut out of it.
                EXPECT_NEAR(area, in_outline, snap);
            } else {
                EXPECT_TRUE(std::fabs(area - in_outline) <= snap ||
                            std::fabs(area - (in_outline - in_hole)) <= snap)
                    << area;
            }
            for (const auto& piece : pieces) EXPECT_TRUE(IsSimple(piece));
        }
    }
}

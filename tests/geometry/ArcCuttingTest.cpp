// Strips over decks with an arc edge, carried as chord points about 0.01 m
// apart as the sketch reader makes them: the chord points lie at arbitrary
// distances from the strips' sides, within the cutting tolerance of them
// again and again.
#include "GeometryTestSupport.h"

#include <cstdint>
#include <random>

namespace {

using Pieces = std::vector<std::vector<Coord>>;

const double kEps = 0.001;
const double kChord = 0.01;
const double kPi = std::acos(-1.0);

class RandomSource {
public:
    explicit RandomSource(std::uint32_t seed) : m_gen(seed) {}
    double Uniform(double lo, double hi) { return lo + (hi - lo) * (m_gen() / 4294967296.0); }

private:
    std::mt19937 m_gen;
};

// A rectangle whose right side bulges as a half circle, counter-clockwise,
// with a rectangular opening (clockwise) inside.
struct ArcDeck {
    std::vector<Coord> outline;
    std::vector<Coord> hole;
};

ArcDeck MakeArcDeck(RandomSource& rnd) {
    ArcDeck deck;
    const double w = rnd.Uniform(1.0, 5.0);
    const double r = rnd.Uniform(0.5, 2.0);
    deck.outline.emplace_back(0, 0);
    deck.outline.emplace_back(w, 0);
    const int chords = static_cast<int>(std::ceil(kPi * r / kChord));
    for (int i = 1; i < chords; ++i) {
        const double a = -kPi / 2 + kPi * i / chords;
        deck.outline.emplace_back(w + r * std::cos(a), r + r * std::sin(a));
    }
    deck.outline.emplace_back(w, 2 * r);
    deck.outline.emplace_back(0, 2 * r);
    const double hx = rnd.Uniform(0.1, w * 0.5);
    const double hy = rnd.Uniform(0.1, r);
    deck.hole = Reversed({{hx, hy}, {hx + rnd.Uniform(0.1, w * 0.4), hy},
                          {hx + rnd.Uniform(0.1, w * 0.4), hy + rnd.Uniform(0.1, r * 0.8)},
                          {hx, hy + rnd.Uniform(0.1, r * 0.8)}});
    // Keep the opening a rectangle: take its first two x and first y extent.
    const double x1 = deck.hole[2].x;
    const double y1 = deck.hole[0].y;
    deck.hole = Reversed({{hx, hy}, {x1, hy}, {x1, y1}, {hx, y1}});
    return deck;
}

double TotalArea(const Pieces& pieces) {
    double sum = 0.0;
    for (const auto& p : pieces) sum += std::fabs(SignedArea(p));
    return sum;
}

void CheckStrip(const std::vector<Coord>& strip, const ArcDeck& deck, double length) {
    SCOPED_TRACE(::testing::Message() << "strip " << Describe(strip));
    const Pieces pieces = CutShapeByOutlineAndHole(strip, deck.outline, deck.hole, kEps);
    // An opening lying wholly within the strip cannot be cut out of a piece:
    // the piece stays whole over it. One within the tolerance of a side is
    // cut out as a notch there, or not.
    bool hole_within = true;
    double hole_clearance = INFINITY;
    for (const Coord& c : deck.hole) {
        hole_within = hole_within && ContainsPoint(strip, c);
        hole_clearance = std::fmin(hole_clearance, DistanceToBoundary(strip, c));
    }
    const double in_outline = std::fabs(SignedArea(ClipByConvex(deck.outline, strip)));
    const double in_hole = std::fabs(SignedArea(ClipByConvex(Reversed(deck.hole), strip)));
    // Chord points within the tolerance of a side snap onto it: the area may
    // move by that much along the strip's two sides.
    const double snap = 2 * kEps * length;
    const double area = TotalArea(pieces);
    if (!hole_within) {
        EXPECT_NEAR(area, in_outline - in_hole, snap);
    } else if (hole_clearance > 2 * kEps) {
        EXPECT_NEAR(area, in_outline, snap);
    } else {
        EXPECT_TRUE(std::fabs(area - in_outline) <= snap || std::fabs(area - (in_outline - in_hole)) <= snap)
            << area << " against " << in_outline << " or " << in_outline - in_hole;
    }
    EXPECT_LE(area, std::fabs(SignedArea(strip)) + snap);
    for (const auto& piece : pieces) {
        ASSERT_GE(piece.size(), 3u);
        for (const Coord& p : piece) {
            EXPECT_TRUE(CheckPointInShape(deck.outline, p) > 0 || DistanceToBoundary(deck.outline, p) < 2 * kEps)
                << p;
            EXPECT_TRUE(DistanceToBoundary(strip, p) < 2 * kEps || ContainsPoint(strip, p)) << p;
        }
    }
}

}  // namespace

TEST(ArcCutting, BoardStripsOverDecksWithAnArc) {
    const double width = 0.136;
    const double pitch = 0.141;
    for (int d = 0; d < 30; ++d) {
        RandomSource rnd(900 + d);
        const ArcDeck deck = MakeArcDeck(rnd);
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(deck.outline) << "| "
                                          << Describe(deck.hole));
        Coord min;
        Coord max;
        GetBoundBox(min, max, deck.outline);
        for (int dir = 0; dir < 2; ++dir) {
            const double span = dir == 0 ? max.x - min.x : max.y - min.y;
            for (int k = 0; k * pitch < span; ++k) {
                std::vector<Coord> strip;
                if (dir == 0) {
                    const double x0 = min.x + k * pitch;
                    strip = {{x0, min.y}, {x0 + width, min.y}, {x0 + width, max.y}, {x0, max.y}};
                } else {
                    const double y1 = max.y - k * pitch;
                    strip = {{min.x, y1 - width}, {max.x, y1 - width}, {max.x, y1}, {min.x, y1}};
                }
                CheckStrip(strip, deck, dir == 0 ? max.y - min.y : max.x - min.x);
            }
        }
    }
}

TEST(ArcCutting, SlantedStripsOverDecksWithAnArc) {
    for (int d = 0; d < 30; ++d) {
        RandomSource rnd(1900 + d);
        const ArcDeck deck = MakeArcDeck(rnd);
        SCOPED_TRACE(::testing::Message() << "deck " << d << ": " << Describe(deck.outline) << "| "
                                          << Describe(deck.hole));
        Coord min;
        Coord max;
        GetBoundBox(min, max, deck.outline);
        for (int s = 0; s < 20; ++s) {
            const Coord c(rnd.Uniform(min.x, max.x), rnd.Uniform(min.y, max.y));
            const double angle = rnd.Uniform(0, kPi);
            const Coord dir(std::cos(angle), std::sin(angle));
            const double half = rnd.Uniform(0.3, 6.0);
            std::vector<Coord> strip;
            MakeStripRect(strip, c - dir * half, c + dir * half, 0.136);
            CheckStrip(strip, deck, 2 * half);
        }
    }
}

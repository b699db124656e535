// The whole per-deck layout on a set of decks that together reach the
// fascia, joist and pillar branches: a rectangle with fascia all round, an
// L on a building, an opening with and without fascia, a line-1 deck with a
// quarter arc and a half arc, a concave arc, a dip and a bulge, two arcs in
// a row, a half disc, a tightly rounded corner, slanted edges, an acute
// corner, a wide deck. Every deck runs on both board directions, both
// product lines where the line takes it and under each pillar rule; the
// results must keep the geometric invariants that tie the stages together.
#include <algorithm>
#include <cfloat>
#include <string>
#include <vector>

#include "JoistTestSupport.h"
#include "panels/PanelTestSupport.h"

namespace {

using panels_test::DeckBuilder;

constexpr double kPi = 3.14159265358979323846;
// Fascia boards count as joined within a millimetre.
constexpr double kJoinMargin = 0.001;

struct DeckCase {
    const char* name;
    DeckArea deck;
    bool line2;               // product line 2 lays no arcs
    bool oblique;             // slanted edges or arcs: oblique joists expected
    bool opening_cuts_a_row;  // some row passes through the opening
};

std::vector<DeckCase> MakeDecks() {
    return {
        {"Rectangle", DeckBuilder({0, 0}).LineTo({4, 0}).LineTo({4, 3}).LineTo({0, 3}).LineTo({0, 0}).Build(),
         true, false, false},
        {"LOnBuilding",
         DeckBuilder({0, 0})
             .LineTo({5, 0})
             .LineTo({5, 2})
             .LineTo({2, 2})
             .LineTo({2, 4})
             .LineTo({0, 4})
             .LineTo({0, 0}, false)
             .BuildingLine(Segment({0, 4}, {0, 0}))
             .Build(),
         true, false, false},
        {"OpeningWithFascia",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .LineTo({4, 3})
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Opening({{1.5, 0.8}, {1.5, 1.6}, {2.5, 1.6}, {2.5, 0.8}}, true)
             .Build(),
         true, false, true},
        {"OpeningWithoutFascia",
         DeckBuilder({0, 0})
             .LineTo({5, 0})
             .LineTo({5, 4})
             .LineTo({0, 4})
             .LineTo({0, 0})
             .Opening({{1, 1}, {1, 2.5}, {3, 2.5}, {3, 1}}, false)
             .Build(),
         true, false, true},
        // A quarter arc at the south-east corner, a half arc bulging out of
        // the north side.
        {"QuarterAndHalfArc",
         DeckBuilder({0, 0})
             .LineTo({5, 0})
             .ArcTo({6, 1}, kPi / 2)
             .LineTo({6, 3})
             .LineTo({4, 3})
             .ArcTo({2, 3}, kPi)
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Build(),
         false, true, false},
        // The same deck drawn from the half arc's first point.
        {"QuarterAndHalfArcFromArc",
         DeckBuilder({4, 3})
             .ArcTo({2, 3}, kPi)
             .LineTo({0, 3})
             .LineTo({0, 0})
             .LineTo({5, 0})
             .ArcTo({6, 1}, kPi / 2)
             .LineTo({6, 3})
             .LineTo({4, 3})
             .Build(),
         false, true, false},
        // A quarter arc cut into the north-east corner.
        {"ConcaveArc",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .LineTo({4, 2})
             .ArcTo({3, 3}, -kPi / 2)
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Build(),
         false, true, false},
        // A dip cut into the south side and a quarter arc bulging out of the
        // north side, every chord within 45 degrees of x, and a cut corner:
        // the arcs meet their straight neighbours at slanted junctions.
        {"DipBulgeAndCutCorner",
         DeckBuilder({0, 0})
             .LineTo({2, 0})
             .ArcTo({4, 0}, -kPi / 2)
             .LineTo({5, 0})
             .LineTo({6, 1})
             .LineTo({6, 4})
             .LineTo({4.06066017177982, 4})
             .ArcTo({1.93933982822018, 4}, kPi / 2)
             .LineTo({0, 4})
             .LineTo({0, 0}, false)
             .BuildingLine(Segment({0, 4}, {0, 0}))
             .Build(),
         false, true, false},
        // A corner rounded tighter than the chord joists' clearance: no
        // chain fits inside it.
        {"TightlyRoundedCorner",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .LineTo({4, 2.95})
             .ArcTo({3.95, 3}, kPi / 2)
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Build(),
         false, false, false},
        // Two arcs in a row, one bulging out, one cut in.
        {"SCurve",
         DeckBuilder({0, 0})
             .LineTo({4, 0})
             .ArcTo({5, 1}, kPi / 2)
             .ArcTo({6, 2}, -kPi / 2)
             .LineTo({6, 4})
             .LineTo({0, 4})
             .LineTo({0, 0})
             .Build(),
         false, true, false},
        // A half disc on a building: the arc alone carries fascia.
        {"HalfDiscOnBuilding",
         DeckBuilder({0, 2})
             .ArcTo({0, -2}, kPi)
             .LineTo({0, 2}, false)
             .BuildingLine(Segment({0, 2}, {0, -2}))
             .Build(),
         false, true, false},
        // Deep enough for three board joints on line 1.
        {"WideDeck", DeckBuilder({0, 0}).LineTo({9, 0}).LineTo({9, 7}).LineTo({0, 7}).LineTo({0, 0}).Build(),
         true, false, false},
        // An acute corner leaves the rows next to it too short to build.
        {"AcuteTriangle", DeckBuilder({0, 0}).LineTo({6, 0}).LineTo({0, 2.5}).LineTo({0, 0}).Build(), true,
         true, false},
        // An opening close to the corner of a deck with a slanted side.
        {"SlantAndOpeningNearEdge",
         DeckBuilder({0, 0})
             .LineTo({5, 0})
             .LineTo({6, 3})
             .LineTo({0, 3})
             .LineTo({0, 0})
             .Opening({{0.3, 0.3}, {0.3, 1.0}, {1.2, 1.0}, {1.2, 0.3}}, true)
             .Build(),
         true, true, false},
        {"SlantedSide",
         DeckBuilder({0, 0}).LineTo({4, 0}).LineTo({5.5, 3}).LineTo({0, 3}).LineTo({0, 0}).Build(), true,
         true, false},
        // Both slanted edges of a cut corner and a slanted side, on a building.
        {"CutCornersOnBuilding",
         DeckBuilder({0, 0})
             .LineTo({3.5, 0})
             .LineTo({4.5, 1})
             .LineTo({4.5, 3.5})
             .LineTo({1, 3.5})
             .LineTo({0, 2.5})
             .LineTo({0, 0}, false)
             .BuildingLine(Segment({0, 2.5}, {0, 0}))
             .Build(),
         true, true, false},
    };
}

struct PillarRuleCase {
    const char* name;
    int layout;
    int pitch;
};

const PillarRuleCase kPillarRules[] = {
    {"Even", PillarEven, 1650},
    {"Fixed1650", PillarFixedPitch, 1650},
    {"Fixed900", PillarFixedPitch, 900},
    // The dialog accepts 0: the layout must still end.
    {"Fixed0", PillarFixedPitch, 0},
};

// The parallelogram of a joist one joist wide about its centre line.
std::vector<Coord> JoistStrip(const Segment& joist, double width) {
    const Coord t = joist.GetDirection().GetPerpendicular() * (width / 2.0);
    return {joist.c1 - t, joist.c2 - t, joist.c2 + t, joist.c1 + t};
}

class DeckLayoutInvariantsTest : public JoistLayoutTest, public ::testing::WithParamInterface<std::size_t> {
protected:
    // Runs the whole layout of one deck; false (with a failure) when a stage
    // stopped it.
    bool Run(const DeckCase& c, int line, int direction, const PillarRuleCase& rule) {
        UseSettings(line, direction);
        g_deckset.pillar_layout = rule.layout;
        g_deckset.pillar_pitch = rule.pitch;
        m_layout = std::make_unique<Hollvik>();
        m_deck = c.deck;
        const int result = Layout().LayoutDeck(m_deck);
        EXPECT_EQ(0, result);
        return result == 0;
    }

    void ExpectEveryContainerFilled(const DeckCase& c) {
        EXPECT_FALSE(Layout().m_out_board.empty());
        EXPECT_FALSE(Layout().m_out_panel.empty());
        ASSERT_FALSE(Layout().m_out_joist_lines.empty());
        EXPECT_EQ(c.oblique, !Layout().m_out_oblique_joist.empty());
        EXPECT_FALSE(Layout().m_out_pillar_ex.empty());
        for (const JoistLine& row : Layout().m_out_joist_lines) EXPECT_FALSE(row.pieces.empty());
    }

    void ExpectFasciaBoardsApartAndInTheDeck() {
        const std::vector<Board>& panels = Layout().m_out_panel;
        panels_test::ExpectNoOverlap(panels, kJoinMargin);
        for (std::size_t k = 0; k < panels.size(); ++k) {
            for (const Coord& p : panels_test::SampleBoard(panels[k].outline)) {
                EXPECT_TRUE(panels_test::IsDeepInside(m_deck.m_shape_points, p, 0.0))
                    << "fascia board " << k << " leaves the deck at (" << p.x << ", " << p.y << ")";
            }
        }
    }

    // No joist, one joist wide, reaches into a fascia board.
    void ExpectJoistsClearOfFasciaBoards() {
        std::vector<const Joist*> joists = AllExtraJoists();
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            for (const Joist& piece : row.pieces) joists.push_back(&piece);
        }
        const double half = JoistWidth() / 2.0 * 0.99;
        for (const Joist* j : joists) {
            const Coord side = j->joist.GetDirection().GetPerpendicular() * half;
            for (int k = 0; k <= 50; ++k) {
                const Coord c = j->joist.c1 + (j->joist.c2 - j->joist.c1) * (k / 50.0);
                for (const Coord& p : {c, c + side, c - side}) {
                    for (std::size_t b = 0; b < Layout().m_out_panel.size(); ++b) {
                        EXPECT_FALSE(panels_test::IsDeepInside(Layout().m_out_panel[b].outline, p, 1e-6))
                            << "joist (" << j->joist.c1.x << ", " << j->joist.c1.y << ")-(" << j->joist.c2.x
                            << ", " << j->joist.c2.y << ") runs into fascia board " << b << " at (" << p.x
                            << ", " << p.y << ")";
                    }
                }
            }
        }
    }

    // A piece that is built keeps out of every oblique joist's strip.
    void ExpectBuiltPiecesClearOfObliqueJoists() {
        for (const Joist& q : Layout().m_out_oblique_joist) {
            const std::vector<Coord> strip = JoistStrip(q.joist, JoistWidth());
            for (const JoistLine& row : Layout().m_out_joist_lines) {
                for (const Joist& piece : row.pieces) {
                    if (piece.start_flags & EndFlagNotPlaced) continue;
                    for (int k = 0; k <= 50; ++k) {
                        const Coord p = piece.joist.c1 + (piece.joist.c2 - piece.joist.c1) * (k / 50.0);
                        EXPECT_NE(PointInsideShape, CheckPointInShape(strip, p))
                            << "built piece (" << piece.joist.c1.x << ", " << piece.joist.c1.y << ")-("
                            << piece.joist.c2.x << ", " << piece.joist.c2.y << ") under an oblique joist";
                    }
                }
            }
        }
    }

    // Rows stand in the order they were laid, from the top (or the right),
    // and the board joints name rows so that no run is longer than the
    // boards allow.
    void ExpectRowsInOrderAndJointsWithinTheRows(int line, bool rows_along_x) {
        const std::vector<JoistLine>& rows = Layout().m_out_joist_lines;
        const auto across = [&](const JoistLine& row) {
            return rows_along_x ? row.row_line.c1.y : row.row_line.c1.x;
        };
        for (std::size_t k = 1; k < rows.size(); ++k) EXPECT_LT(across(rows[k]), across(rows[k - 1]));

        Coord min;
        Coord max;
        ASSERT_TRUE(GetBoundBox(min, max, Layout().m_offset_points));
        const double top = rows_along_x ? max.y : max.x;
        const double extent = rows_along_x ? max.y - min.y : max.x - min.x;
        const double max_run = line == 1 ? (extent <= 5.364 ? 2.682 : 2.082) : 3.6;
        double joined = 0.0;
        int previous = -1;
        for (int index : Layout().m_out_board_joint_index) {
            ASSERT_GT(index, previous);
            ASSERT_LT(index, static_cast<int>(rows.size()));
            previous = index;
            const double depth = top - across(rows[static_cast<std::size_t>(index)]);
            EXPECT_LE(depth - joined, max_run);
            joined = depth;
        }
        EXPECT_LE(extent - joined, max_run);
    }

    // Every piece that is built has pillars, none farther than 0.3 m from
    // an end, and no two neighbours farther apart than the rule's spacing
    // allows.
    void ExpectPiecesCarried(double widest_spacing) {
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            for (const Joist& piece : row.pieces) {
                if (piece.start_flags & EndFlagNotPlaced) continue;
                ASSERT_FALSE(piece.pillars.empty());
                std::vector<double> along;
                for (const Coord& p : piece.pillars) along.push_back((p - piece.joist.c1).GetLength());
                std::sort(along.begin(), along.end());
                const double length = piece.joist.GetLength();
                EXPECT_LE(along.front(), 0.3 + 1e-9);
                EXPECT_LE(length - along.back(), 0.3 + 1e-9);
                for (std::size_t k = 1; k < along.size(); ++k) {
                    EXPECT_LE(along[k] - along[k - 1], widest_spacing + 1e-9);
                }
            }
        }
    }

    // The pillar lines cross the rows square to them, from the outermost row
    // on one side to the outermost on the other, each through a pillar.
    void ExpectPillarLinesAcrossTheRows(bool rows_along_x) {
        double hi = -DBL_MAX;
        double lo = DBL_MAX;
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            const double q = rows_along_x ? row.row_line.c1.y : row.row_line.c1.x;
            hi = std::max(hi, q);
            lo = std::min(lo, q);
        }
        std::vector<Coord> pillars;
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            for (const Joist& piece : row.pieces) {
                pillars.insert(pillars.end(), piece.pillars.begin(), piece.pillars.end());
            }
        }
        for (const Segment& line : Layout().m_out_pillar_ex) {
            EXPECT_NEAR(hi, rows_along_x ? line.c1.y : line.c1.x, 1e-9);
            EXPECT_NEAR(lo, rows_along_x ? line.c2.y : line.c2.x, 1e-9);
            const double along = rows_along_x ? line.c1.x : line.c1.y;
            EXPECT_EQ(along, rows_along_x ? line.c2.x : line.c2.y);
            const bool through_a_pillar = std::any_of(pillars.begin(), pillars.end(), [&](const Coord& p) {
                return std::fabs((rows_along_x ? p.x : p.y) - along) < 1e-9;
            });
            EXPECT_TRUE(through_a_pillar) << "pillar line at " << along;
        }
    }

    // Every pillar the drawing places stands on its joist. A marked piece
    // places none: one shorter than its two end insets has them beyond its
    // ends.
    void ExpectPillarsOnBuiltJoists() {
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            for (const Joist& piece : row.pieces) {
                if (!(piece.start_flags & EndFlagNotPlaced)) ExpectPillarsOn(piece);
            }
        }
        for (const Joist* j : AllExtraJoists()) ExpectPillarsOn(*j);
    }

    // Flags carry no bit the layout never sets.
    void ExpectFlagWordsInRange() {
        const auto check = [](int word) { EXPECT_EQ(0, word & ~0x7F) << word; };
        for (const Board& b : Layout().m_out_panel) {
            check(b.start_flags);
            check(b.end_flags);
        }
        for (const JoistLine& row : Layout().m_out_joist_lines) {
            for (const Joist& piece : row.pieces) {
                check(piece.start_flags);
                check(piece.end_flags);
            }
        }
        for (const Joist* j : AllExtraJoists()) {
            check(j->start_flags);
            check(j->end_flags);
        }
    }

    DeckArea m_deck;
};

TEST_P(DeckLayoutInvariantsTest, LayoutKeepsItsInvariants) {
    const DeckCase c = MakeDecks().at(GetParam());
    for (int line = 1; line <= (c.line2 ? 2 : 1); ++line) {
        for (int direction : {BoardVertical, BoardHorizontal}) {
            for (const PillarRuleCase& rule : kPillarRules) {
                SCOPED_TRACE(std::string(c.name) + ", line " + std::to_string(line) + ", direction " +
                             std::to_string(direction) + ", pillars " + rule.name);
                if (!Run(c, line, direction, rule)) continue;
                const bool rows_along_x = direction == BoardVertical;
                ExpectEveryContainerFilled(c);
                // The pillar rule changes nothing before the pillars.
                if (&rule == &kPillarRules[0]) {
                    ExpectFasciaBoardsApartAndInTheDeck();
                    ExpectJoistsWithinDeck(m_deck);
                    ExpectJoistsClearOfFasciaBoards();
                    ExpectBuiltPiecesClearOfObliqueJoists();
                    ExpectRowsInOrderAndJointsWithinTheRows(line, rows_along_x);
                    ExpectFlagWordsInRange();
                }
                ExpectPillarsOnBuiltJoists();
                const double spacing = rule.layout == PillarFixedPitch && rule.pitch > 0
                                           ? rule.pitch / 1000.0
                                           : g_deckset.pillar_spec->std_pitch / 1000.0;
                ExpectPiecesCarried(spacing);
                ExpectPillarLinesAcrossTheRows(rows_along_x);
                if (c.opening_cuts_a_row) {
                    EXPECT_TRUE(std::any_of(Layout().m_out_joist_lines.begin(),
                                            Layout().m_out_joist_lines.end(),
                                            [](const JoistLine& row) { return row.pieces.size() >= 2; }))
                        << "no row is cut by the opening";
                }
                if (::testing::Test::HasFailure()) return;  // one broken case is enough to read
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Decks, DeckLayoutInvariantsTest,
                         ::testing::Range<std::size_t>(0, MakeDecks().size()),
                         [](const auto& info) { return std::string(MakeDecks().at(info.param).name); });

}  // namespace

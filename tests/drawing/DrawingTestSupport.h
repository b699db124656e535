// The deck drawing through the in-process host: layouts built by hand (the
// containers the layout stages fill), the settings as the deck dialog
// leaves them, and what the host's plan holds afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ProductTables.h"
#include "layout/EndFlags.h"
#include "support/CoordTestSupport.h"
#include "support/ProductLineSettings.h"
#include "support/SavedSettings.h"
#include "support/TestHost.h"

// A dimension chain as the host stores it.
struct PlanChain {
    Coord ref;
    Coord direction;
    std::vector<Coord> points;
    ApiDimensionPart part;
    unsigned head_byte;
};

// A 2D line as the host stores it.
struct PlanLine {
    short pen;
    short line_type;
    unsigned head_byte;
    Segment segment;
};

inline Joist MakeJoist(const Coord& c1, const Coord& c2, std::vector<Coord> pillars = {}) {
    Joist joist;
    joist.joist = Segment(c1, c2);
    joist.pillars = std::move(pillars);
    return joist;
}

// A row across the deck at y (board direction 0) with pieces from x to x.
inline JoistLine MakeRowAtY(double y, double x_min, double x_max,
                            const std::vector<std::pair<double, double>>& pieces) {
    JoistLine row;
    row.line = Segment(Coord(x_min - 0.5, y), Coord(x_max + 0.5, y));
    row.row_line = Segment(Coord(x_min, y), Coord(x_max, y));
    for (const auto& p : pieces) row.pieces.push_back(MakeJoist(Coord(p.first, y), Coord(p.second, y)));
    return row;
}

// A floor board of the strip at x, from top to bottom, as the layout lays it.
inline Board MakeBoardAlongY(double x, double top, double bottom, double width = 0.195) {
    Board board;
    board.line = Segment(Coord(x, top), Coord(x, bottom));
    const double h = width / 2;
    board.outline = {Coord(x + h, top), Coord(x - h, top), Coord(x - h, bottom), Coord(x + h, bottom)};
    return board;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.SetupErrors(), "");
        m_host.Connect();
        UseSettings(1, BoardVertical);
    }

    // The settings as the deck dialog leaves them, as the only run so far.
    void UseSettings(int line, int board_direction) {
        DeckSet set = hollvik_test::ProductLineSettings(line, board_direction);
        set.pillar_spec = FindPillarSpecs(line * 10 + set.joist_type);
        g_deckset = set;
        g_deckset_history.assign(1, g_deckset);
    }

    // --- Layouts by hand

    // A rectangle from (0, 0) to (w, d) as outline and offset outline.
    void UseRectangle(double w, double d) {
        m_deck = DeckArea();
        m_deck.m_shape_points = {Coord(0, 0), Coord(w, 0), Coord(w, d), Coord(0, d)};
        m_hollvik.m_offset_points = m_deck.m_shape_points;
    }

    // The strips of a deck w wide, one full-length board each.
    void LayBoards(double w, double top, double bottom) {
        for (double x = 0.0975; x + 0.0975 <= w + 1e-9; x += 0.2)
            m_hollvik.m_out_board.push_back(MakeBoardAlongY(x, top, bottom));
    }

    int Draw() { return m_hollvik.DrawDeck(m_deck); }

    // --- What the plan holds

    std::vector<const planhost::PlanElement*> Objects(const std::string& part) {
        return m_host.Objects(part);
    }
    std::vector<const planhost::PlanElement*> Boards() { return Objects("Hollvikボード"); }
    std::vector<const planhost::PlanElement*> Joists() { return Objects("Hollvik大引"); }
    std::vector<const planhost::PlanElement*> Pillars() { return Objects("Hollvik束柱"); }

    static double Number(const planhost::PlanElement& e, const std::string& name) {
        const planhost::ParamValue* p = hollvik_test::TestHost::Param(e, name);
        EXPECT_NE(p, nullptr) << name;
        return p != nullptr ? p->value : 0.0;
    }
    static int Flags(const planhost::PlanElement& e) { return static_cast<int>(Number(e, "flags")); }
    // The outline an object carries in "coords".
    static std::vector<Coord> Coords(const planhost::PlanElement& e) {
        std::vector<Coord> points;
        const planhost::ParamValue* p = hollvik_test::TestHost::Param(e, "coords");
        const int n = static_cast<int>(Number(e, "num_coords"));
        if (p == nullptr) return points;
        for (int i = 0; i < n && i < p->dim1; ++i)
            points.emplace_back(p->Cell(size_t(i) * 2), p->Cell(size_t(i) * 2 + 1));
        return points;
    }

    std::vector<PlanLine> Lines(short pen) {
        std::vector<PlanLine> lines;
        for (const planhost::PlanElement* e : m_host.Elements(API_ELEM_LINE)) {
            if (e->record.attr[0] != pen) continue;
            lines.push_back({e->record.attr[0], e->record.attr[1], e->record.head.head_byte,
                             Segment(Coord(e->record.line.begin.x, e->record.line.begin.y),
                                     Coord(e->record.line.end.x, e->record.line.end.y))});
        }
        return lines;
    }
    std::vector<PlanChain> Chains() {
        std::vector<PlanChain> chains;
        for (const planhost::PlanElement* e : m_host.Elements(API_ELEM_DIMENSION)) {
            PlanChain chain{Coord(e->record.dim.ref_point.x, e->record.dim.ref_point.y),
                            Coord(e->record.dim.direction.x, e->record.dim.direction.y),
                            {},
                            e->record.dim,
                            e->record.head.head_byte};
            for (const ApiDimPoint& p : e->memo->dim_points) chain.points.emplace_back(p.pos.x, p.pos.y);
            chains.push_back(chain);
        }
        return chains;
    }

    hollvik_test::SavedSettings m_saved;
    hollvik_test::TestHost m_host;
    Hollvik m_hollvik;
    DeckArea m_deck;
};

inline int Packed(int start, int end) { return start + end * 65536; }

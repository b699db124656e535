// Shared set-up of the layout-stage tests: the deck settings as the deck
// dialog leaves them, a system table that records message boxes, deck areas
// built by hand and measures computed apart from the stages.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/ProductTables.h"
#include "platform/HostServices.h"
#include "support/CoordTestSupport.h"

// Message boxes shown since the fixture started, as "caption|text".
std::vector<std::string>& ShownMessages();

// The fixture of every layout-stage test: a fresh main object, the deck
// settings of one product line with the product rows the dialog points to,
// and the message boxes recorded.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings as the deck dialog leaves them for this line and direction.
    void UseSettings(int deck_line, int board_direction, int board_gap = 5);

    Hollvik m_hollvik;
    DeckSet m_saved;
};

// Builds outline points from corners, optionally with quarter (or other)
// arcs expanded into chords of about 0.01 m, the way sketches are read.
class OutlineBuilder {
public:
    OutlineBuilder& Point(double x, double y);
    // Chord points of the arc from the last point to (x, y) around its centre,
    // sweeping angle radians (positive counter-clockwise); (x, y) follows.
    OutlineBuilder& Arc(double cx, double cy, double angle, double x, double y);
    DeckArea Build() const;

private:
    std::vector<Coord> m_points;
    std::vector<int> m_arc_begin;
    std::vector<int> m_arc_end;
    std::vector<Coord> m_arc_center;
};

// A deck area of the closed point list, without sketch lines.
DeckArea MakeDeck(const std::vector<Coord>& outline);
// The edges of a closed point list.
std::vector<Segment> EdgesOf(const std::vector<Coord>& pts);
// Fascia lines on every edge of the outline, chords tagged with their arc.
void AddFasciaOnEveryEdge(DeckArea& deck);

// Distance from p to the boundary of the closed point list.
double DistanceToBoundary(const std::vector<Coord>& poly, const Coord& p);
// Inside by the even-odd ray rule, computed here (not by the kernel).
bool IsInside(const std::vector<Coord>& poly, const Coord& p);
// Signed area of a closed point list (positive counter-clockwise).
double Area(const std::vector<Coord>& poly);
// Bounding corners of a non-empty point list.
void GetBox(const std::vector<Coord>& pts, Coord& min, Coord& max);
// The boards as the strips should lay them: each one board wide on its
// strip line, and every sampled point of the deck (inside the offset
// outline, outside the opening, not in a gap) on exactly one board, every
// other point on none.
void ExpectBoardsCoverDeck(const std::vector<Board>& boards, const std::vector<Coord>& offset,
                           const std::vector<Coord>& opening, bool along_y, double width, double gap);

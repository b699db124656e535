// The records of the deck layout: deck areas read from the sketches, boards,
// joist pieces and joist rows. Plain values held in standard vectors.
#pragma once

#include "geometry/Geometry.h"

#include <vector>

// One deck area read from the sketches.
struct DeckArea {
    std::vector<Coord> m_shape_points;   // outline, counter-clockwise, arcs as chord points
    std::vector<Coord> m_open_points;    // opening, clockwise; empty when none
    std::vector<Segment> m_build_lines;  // building-body lines on this outline
    std::vector<Segment> m_panel_lines;  // outline and opening edges under a fascia line
    std::vector<int> m_panel_rindex;     // per panel line its arc number, negative when straight
    std::vector<Segment> m_slant_lines;  // slanted edges of the offset outline
    std::vector<int> m_arc_begin;        // per outline arc: index of its first chord edge
    std::vector<int> m_arc_end;          // per outline arc: index of its last chord edge
    std::vector<Coord> m_arc_center;     // per outline arc: its centre
    // The outline and the fascia lines as the layout left them, edges moved
    // to whole boards; empty until the deck area is laid out. The members
    // stand on these, the sketches on the fields above.
    std::vector<Coord> m_laid_shape_points;
    std::vector<Segment> m_laid_panel_lines;

    // The first arc whose chord range holds edge v, or -1 when v is straight.
    int FindArcRange(int v) const {
        const size_t arcs = m_arc_begin.size() < m_arc_end.size() ? m_arc_begin.size() : m_arc_end.size();
        for (size_t a = 0; a < arcs; ++a) {
            if (m_arc_begin[a] <= v && v <= m_arc_end[a]) return static_cast<int>(a);
        }
        return -1;
    }
};

// A floor board or a panel (fascia) board.
struct Board {
    Segment line{};          // strip line of a floor board, panel line of a panel board
    int start_flags = 0;     // end-flag word at line.c1
    int end_flags = 0;       // end-flag word at line.c2
    int start_closed = 0;    // 1 when another panel board was closed against the start corner
    int end_closed = 0;
    std::vector<Coord> outline;  // board polygon
};

// One joist piece.
struct Joist {
    Segment joist{};         // centre line
    int start_flags = 0;
    int end_flags = 0;
    std::vector<Coord> pillars;  // pillar positions on this piece
};

// One joist row across the deck.
struct JoistLine {
    Segment line{};          // row line, 0.5 m beyond the offset outline's box on both sides
    Segment row_line{};      // the same line cut to the box
    std::vector<Joist> pieces;   // the row clipped to the outline
};

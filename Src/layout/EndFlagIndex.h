// Grids over what the end flags of a deck's members are tested against
// (its outline edges, opening edges, building-body, fascia and slanted
// lines), so that a stage that asks for the end flags of hundreds of members
// does not scan every edge of a long curved outline for each of them.
//
// While an index of a deck lives, Hollvik::GetEndFlags on that deck answers
// from it; the answers are those of the plain scan. The deck must not change
// while the index lives (no layout stage changes the deck it lays out).
#pragma once

#include <vector>

#include "Hollvik/LayoutRecords.h"
#include "geometry/SegmentSet.h"

class EndFlagIndex {
public:
    explicit EndFlagIndex(const DeckArea& deck);
    ~EndFlagIndex();
    EndFlagIndex(const EndFlagIndex&) = delete;
    EndFlagIndex& operator=(const EndFlagIndex&) = delete;

    // The index living for this deck, or null.
    static const EndFlagIndex* For(const DeckArea& deck);

    // The flags of a point: on a fascia line, on an opening edge, on a
    // slanted line (EndFlag bits).
    int PointFlags(const Coord& p) const;
    // Sets bit in flags[0] or flags[1] for every building-body line and
    // every outline edge that the extended line crosses, as MarkCrossing does.
    void MarkCrossings(const Segment& extended, int building_bit, int outline_bit, int flags[2],
                       void (*mark)(const Segment&, const Segment&, int, int[2])) const;

private:
    static std::vector<Segment> ClosedEdges(const std::vector<Coord>& points);

    const DeckArea& m_deck;
    const EndFlagIndex* m_outer;
    SegmentSet m_panel;
    SegmentSet m_opening;
    SegmentSet m_slant;
    SegmentSet m_building;
    SegmentSet m_outline;
    mutable std::vector<int> m_near;
};

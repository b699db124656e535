// Grids over what the end flags of a deck's members are tested against
// (its outline edges, opening edges, building-body, fascia and slanted
// lines), so that a stage that asks for the end flags of hundreds of members
// does not scan every edge of a long curved outline for each of them.
//
// While an index of a deck lives, Hollvik::GetEndFlags on that deck answers
// from it; the answers are those of the plain scan. The deck must not change
// while the index lives (no layout stage changes the deck it lays out). An
// index made while another one of the same deck lives shares its grids: the
// layout holds one over the stages that lay members out, and each of them
// makes its own for when it runs alone.
#pragma once

#include <memory>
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
    // Calls visit(line) for every building-body line the extended line may
    // cross, then visit_outline(edge) for every outline edge, in no
    // particular order (the flags do not depend on it): every line when the
    // extended line is no finite segment.
    template <class Visit, class VisitOutline>
    void ForEachLineNear(const Segment& extended, Visit&& visit, VisitOutline&& visit_outline) const {
        VisitNear(m_grids->building, extended, visit);
        VisitNear(m_grids->outline, extended, visit_outline);
    }

private:
    template <class Visit>
    void VisitNear(const SegmentSet& lines, const Segment& extended, Visit& visit) const {
        if (!IsFinite(extended)) {
            for (const Segment& s : lines.Segments()) visit(s);
            return;
        }
        // A crossing lies on the line: only the cells it passes are asked.
        lines.NearAlong(extended, m_near, false);
        for (int i : m_near) visit(lines.Segments()[size_t(i)]);
    }
    static bool IsFinite(const Segment& s);
    static std::vector<Segment> ClosedEdges(const std::vector<Coord>& points);

    struct Grids {
        explicit Grids(const DeckArea& deck);
        SegmentSet panel;
        SegmentSet opening;
        SegmentSet slant;
        SegmentSet building;
        SegmentSet outline;
    };

    const DeckArea& m_deck;
    const EndFlagIndex* m_outer;
    std::shared_ptr<const Grids> m_grids;
    mutable std::vector<int> m_near;
};

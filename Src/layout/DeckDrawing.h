// The working lists of one deck drawing, shared by the member drawing
// (DeckDrawing.cpp) and the annotation (DeckAnnotation.cpp), and the
// annotation steps the drawing calls in its order.
#pragma once

#include <vector>

#include "Hollvik/Hollvik.h"
#include "geometry/Geometry.h"

struct DeckDrawing {
    Coord min;  // extent of the deck outline
    Coord max;
    std::vector<Segment> board_joint;   // rows under a floor-board joint
    std::vector<Segment> board_joint2;  // the staggered second set
    std::vector<Segment> joint_lines;   // joint lines of the even columns
    std::vector<Segment> joint_lines2;  // of the odd columns
    std::vector<Coord> dm1;             // board-joint chain of the even boards
    std::vector<Coord> dm2;             // of the odd boards
    std::vector<Coord> dim;             // joist-row chain, then pillar-row chain
    std::vector<Coord> dm0;             // joist-joint chain
};

// Board-joint chains: the points, once the joint-row sets are final, and the
// chains.
void CollectBoardJointChains(const Hollvik& hollvik, DeckDrawing& drawing);
void CreateBoardJointChains(Hollvik& hollvik, const DeckDrawing& drawing);

// Joist-row chain: one point per row while the rows are drawn, then the
// chain across the floor boards.
void AddJoistRowPoint(const JoistLine& row, DeckDrawing& drawing);
void CreateJoistRowChain(Hollvik& hollvik, DeckDrawing& drawing);

// Pillar-row chain: the starts of the pillar lines (before the pillars are
// placed), then, after the joist-joint chain, the chain itself.
void CollectPillarRowPoints(const Hollvik& hollvik, DeckDrawing& drawing);
void CreateJoistJointChain(Hollvik& hollvik, DeckDrawing& drawing);
void CreatePillarRowChain(Hollvik& hollvik, DeckDrawing& drawing);

// The closing annotation: building-body notation, floor-level text, slab and
// the overall width and depth chains.
void PlaceBuildingNotations(Hollvik& hollvik, const DeckArea& deck);
void PlaceFloorLevelText(const DeckDrawing& drawing);
void PlaceDeckSlab(Hollvik& hollvik, const DeckArea& deck);
void CreateOverallChains(Hollvik& hollvik, const DeckArea& deck);

// The gap between a building-body line and its notation, in metres.
double GetNotationGap(const Segment& line, const Coord& deck_min, const Coord& deck_max);

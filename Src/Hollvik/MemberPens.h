// How the deck members are drawn: the deck's own joists, pillars and boards
// and the reinforcement joist and its pillars take the same pens.
#pragma once

constexpr int kPillarPen = 1;
constexpr int kJoistPen = 2;
constexpr int kJoistLineType = 25;
constexpr int kBoardPen = 3;
constexpr int kBoardLineType = 1;

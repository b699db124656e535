// How the add-on's dimension chains look: the deck's own chains, the fence's
// and the reinforcement joist's are drawn alike.
#pragma once

// Point form of a chain's points (an overall dimension uses its own).
constexpr int kChainPointForm = 2;
// Marker of the chains (the deck's board-joint chains take another).
constexpr int kChainMarker = 11;
constexpr double kChainMarkerSize = 1.0;
constexpr double kChainTextFactor = 1.0;

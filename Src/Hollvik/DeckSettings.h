// The deck settings the user confirms in the deck settings dialog, read by
// the layout, the drawing and the take-off. Sizes and levels in millimetres.
#pragma once

#include <cstdint>

#include "Hollvik/ProductTables.h"

enum DeckLine { DeckLine1 = 1, DeckLine2 = 2 };     // "オルテウッド", "ネイラウッド"
enum Color { Color1 = 1, Color2 = 2, Color3 = 3 };  // within the product line
enum DimensionMode { DimensionShown = 0, DimensionNone = 1 };
enum BoardDirection { BoardVertical = 0, BoardHorizontal = 1 };  // "縦", "横"
enum JointPattern { JointStaggered = 0, JointStandard = 1 };     // "千鳥", "標準"
enum EndFixing { EndFixingScrew = 0, EndFixingAnchor = 1 };      // "ビス", "Vアンカー"
enum JoistType { JoistAluminium = 1, JoistSteel = 2, JoistWood = 3 };
enum PillarLayout { PillarEven = 0, PillarFixedPitch = 1 };                // "均等", "任意"
enum DeckBase { DeckBaseStones = 0, DeckBaseSlab = 1, DeckBaseNone = 2 };  // "束石", "スラブ", "なし"

struct DeckSet {
    int16_t deck_line = DeckLine1;
    int surface_level = 450;
    int place_level = 0;
    int16_t color = Color1;
    int dimension_mode = DimensionShown;
    int board_direction = BoardVertical;
    int joint_pattern = JointStaggered;
    int board_gap = 5;
    int end_fixing = EndFixingAnchor;
    int16_t joist_type = JoistAluminium;
    int16_t pillar_type = 1;  // 1-based row among those the dialog offers
    int pillar_size = 335;
    int pillar_layout = PillarEven;
    int pillar_pitch = 1650;
    int deck_base = DeckBaseStones;

    // Rows of the product tables. A fresh record has none: only a record the
    // deck settings dialog has shown (or a copy of one) carries them.
    const LineSpec* line_spec = nullptr;
    const MemberSpec* board_spec = nullptr;
    const MemberSpec* panel_spec = nullptr;
    const MemberSpec* joist_spec = nullptr;
    const PillarSpec* pillar_spec = nullptr;  // null when no pillar row fits
};

// The current settings; built with the defaults at load.
extern DeckSet g_deckset;

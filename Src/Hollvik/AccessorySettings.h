// The settings the accessory dialogs edit and the accessory placements read,
// with the code tables whose texts the placed objects carry (the take-off
// compares against the same tables). Levels and sizes in millimetres.
#pragma once

#include <cstdint>

enum FenceType {  // 1-based into the fence table of the line
    FenceLattice = 1,
    FencePrivacyLattice = 2,
    FenceSquare = 3,
    FencePrivacySquare = 4,
    FenceCross = 5,
    FenceVerticalBars = 6
};
enum HeightType { Height800 = 1, Height1000 = 2 };
enum FenceLayout { FenceStandardModules = 0, FenceEqualDivision = 1 };  // "定番追い", "均等"
enum EndPost { EndPostEnd = 1, EndPostGateHinge = 2, EndPostNone = 3 };
enum GateType { GateSquare = 1, GateLattice = 2, GateCross = 3 };
enum StepType { StepSingle = 1, StepDouble = 2 };
enum CutKind { CutNone = 0, CutMiddle = 1, Cut45 = 2, CutMinus45 = 3 };
enum HandrailPostKind { PostEnd = 0, PostCentre = 1, PostCorner = 2, PostGateEnd = 3, PostGateHinge = 4 };
enum HingeSide { HingeLeft = 0, HingeRight = 1 };

struct FenceSettings {
    int line_index = 0;  // deck_line - 1
    int16_t fence_type = FenceLattice;
    int16_t height_type = Height800;
    int16_t color = 1;
    int layout = FenceStandardModules;
    int level = 450;
    int16_t start_post = EndPostEnd;
    int16_t end_post = EndPostEnd;
};

struct GateSettings {
    int16_t gate_type = GateSquare;
    int16_t height_type = Height800;
    int16_t color = 1;
    int level = 450;
    int16_t door_stop = 1;  // 1 = place the door-stop post, 2 = none
};

struct HatchSettings {
    int width = 400;
    int depth = 395;
    int level = 450;
};

struct StepSettings {
    int line_index = 0;
    int16_t step_type = StepSingle;  // never 0: the placement indexes its table by it
    int level = 0;
};

// The last confirmed settings; built at load.
extern FenceSettings g_fence_settings;
extern GateSettings g_gate_settings;
extern HatchSettings g_hatch_settings;
extern StepSettings g_step_settings;

extern const char* const g_fence_type_texts[6];     // TYPE of line-1 fence panels
extern const char* const g_handrail_type_texts[2];  // TYPE of line-2 handrails
extern const char* const g_height_type_texts[2];    // HTYPE
extern const char* const g_cut_kind_texts[4];       // STA_OP / END_OP
extern const char* const g_post_type_texts[5];      // TYPE of handrail posts
extern const char* const g_gate_type_texts[3];      // TYPE of gates
extern const char* const g_hinge_side_texts[2];     // TSURI
extern const char* const g_step_type_texts[2];      // TYPE of steps
extern const char* const g_gate_opening_text;       // HIRAKI

// Lookups answer null for an index outside the table.
const char* FenceTypeText(int line_index, int fence_type);
const char* HeightTypeText(int height_type);
const char* CutKindText(int kind);
const char* PostTypeText(int kind);
const char* GateTypeText(int gate_type);
const char* HingeSideText(int side);
const char* StepTypeText(int step_type);

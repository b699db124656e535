// The maker's product tables: per product line, joist type and pillar kind
// the member sizes in millimetres. DeckSet points into them; they never
// change at run time.
#pragma once

#include <cstdint>

// Per product line: joist-layout offsets, the largest joist/pillar spacing
// and the panel-line gaps.
struct LineSpec {
    double offset;
    double offset2;
    double offset3;
    double max_pitch;
    double gap_a;
    double gap_b;
};

// A floor board, fascia board or joist: plan width and height (the height
// is the ZZYZX of its object).
struct MemberSpec {
    const char* name;
    double width;
    double height;
};

// One pillar row: offered for pillar lengths min_len..max_len; offset is
// added to surface_level - place_level to give the pillar length.
struct PillarSpec {
    const char* name;
    int16_t index;  // selects the pillar object's TYPE2 text
    int min_len;
    int max_len;
    int offset;
    double std_pitch;
};

// Indexed by deck_line - 1.
extern const LineSpec g_line_specs[2];
// Indexed by deck_line - 1; a row with a null name ends each table.
extern const MemberSpec g_board_specs[3];
extern const MemberSpec g_panel_specs[3];
// Indexed by joist_type - 1; a row with a null name ends the table.
extern const MemberSpec g_joist_specs[4];

// The pillar tables by key deck_line * 10 + joist_type, each ended by a row
// with a null name.
extern const PillarSpec g_pillar_specs_11[2];
extern const PillarSpec g_pillar_specs_12[6];
extern const PillarSpec g_pillar_specs_21[2];
extern const PillarSpec g_pillar_specs_22[6];
extern const PillarSpec g_pillar_specs_23[2];

// The pillar table of a key, or null when the key has none (line 1 offers no
// wood joists, so 13 has none).
const PillarSpec* FindPillarSpecs(int key);

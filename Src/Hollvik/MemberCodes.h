// The texts the deck members' objects carry in their code parameters. The
// take-off reads the same texts back, so these tables are the one source.
// Every lookup answers null for an index outside its table; a null text
// leaves the parameter at the library part's default.
#pragma once

// DTYPE, by deck_line (1-based).
extern const char* const g_dtype_texts[2];
// TYPE1, by deck_line then joist_type (1-based); line 1 has no wood joist.
extern const char* const g_type1_texts[2][3];
// TYPE2, by joist_type (1-based) then the pillar row's index (0-based).
extern const char* const g_type2_texts[3][5];
// IRO, by product line then color (1-based); shared with the accessories.
extern const char* const g_iro_texts[2][3];

const char* DeckTypeText(int deck_line);
const char* JoistTypeText(int deck_line, int joist_type);
const char* PillarTypeText(int joist_type, int pillar_index);
const char* ColorText(int deck_line, int color);

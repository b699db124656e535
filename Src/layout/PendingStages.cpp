// Stages not built yet. These placeholders only keep the add-on linking:
// each does nothing and answers 0. Whoever builds a stage deletes its line
// here in the same change.
#include "Hollvik/Hollvik.h"

int Hollvik::CalcEstimate() { return 0; }
int Hollvik::ReplaceTakeoffTable() { return 0; }

// Deck members as objects of the maker's parts: boards, joists, the slab,
// pillars and the building-body notation.
#include <cmath>

#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberCodes.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ObjectPlacement.h"
#include "platform/HostServices.h"

namespace {

// The parameters every outline member (board, joist, slab) carries.
ParamValues OutlineValues(int n, const Coord* points, int pen, int line_type, double zzyzx, int flags) {
    // Board, joist and slab share these values; what differs between them is added by the caller
    // to the returned set.
    ParamValues values;
    values.Number("ZZYZX", zzyzx);
    // Takes only the parameter's name; the number of points is given once, with the points
    // themselves.
    values.CoordCount("num_coords");
    values.Coords("coords", points, n);
    values.Number("pen_color", pen);
    values.Number("ltype", line_type);
    values.Number("flags", flags);
    return values;
}

ObjectFields OutlineFields(double level, unsigned char head_byte) {
    ObjectFields fields;
    // The object stands at the plan origin, so the outline points alone decide where the member
    // lies. Another position here would come on top of them.
    fields.position = Coord(0.0, 0.0);
    fields.level = level;
    fields.head_byte = head_byte;
    return fields;
}

// An empty outline passes even with a null pointer; a negative count, or points missing for a
// positive count, does not.
bool ValidOutline(int n, const Coord* points) { return n >= 0 && (n == 0 || points != nullptr); }

}  // namespace

int Hollvik::PlaceBoard(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                        unsigned char head_byte, int flags, int* out_id, int* out_type) {
    // Returns before anything is placed, leaving out_id and out_type untouched.
    if (!ValidOutline(n, points)) return API_ERR_BADPARS;
    ParamValues values = OutlineValues(n, points, pen, line_type, zzyzx, flags);
    values.Text("IRO", ColorText(g_deckset.deck_line, g_deckset.color));
    values.Number("dsno", CurrentRunNumber());
    return PlaceLibPartObject(g_libpart_names[LibPartBoard], OutlineFields(level, head_byte), values, out_id,
                              out_type);
}

int Hollvik::PlaceJoist(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                        unsigned char head_byte, int flags, int* out_id, int* out_type) {
    if (!ValidOutline(n, points)) return API_ERR_BADPARS;
    ParamValues values = OutlineValues(n, points, pen, line_type, zzyzx, flags);
    // Joists get the run number but, unlike boards, no colour text.
    values.Number("dsno", CurrentRunNumber());
    return PlaceLibPartObject(g_libpart_names[LibPartJoist], OutlineFields(level, head_byte), values, out_id,
                              out_type);
}

// A slab carries only the shared outline values, with neither colour nor run number.
int Hollvik::PlaceSlab(int n, const Coord* points, int pen, int line_type, double level, double zzyzx,
                       unsigned char head_byte, int flags, int* out_id, int* out_type) {
    if (!ValidOutline(n, points)) return API_ERR_BADPARS;
    ParamValues values = OutlineValues(n, points, pen, line_type, zzyzx, flags);
    return PlaceLibPartObject(g_libpart_names[LibPartSlab], OutlineFields(level, head_byte), values, out_id,
                              out_type);
}

// The level callers pass is not used: a pillar stands at level 0.
int Hollvik::PlacePillar(const Coord& position, int pen, double zzyzx, double /*level*/, double rotation,
                         unsigned char head_byte, int flags, int* out_id, int* out_type) {
    const DeckSet& d = g_deckset;
    ParamValues values;
    values.Number("pen_color", pen);
    values.Number("ZZYZX", zzyzx);
    values.Number("flags", flags);
    values.Text("DTYPE", DeckTypeText(d.deck_line));
    values.Text("TYPE1", JoistTypeText(d.deck_line, d.joist_type));
    // pillar_spec is null when no pillar row fits or the deck settings dialog has not shown the
    // record, so it is tested before its index is read. A null text then leaves TYPE2 at the
    // part's default.
    values.Text("TYPE2",
                d.pillar_spec != nullptr ? PillarTypeText(d.joist_type, d.pillar_spec->index) : nullptr);
    values.Number("ISHI", d.deck_base == DeckBaseStones ? 1.0 : 0.0);
    // The rotation reaches the part as a parameter; the object's own angle is not set here.
    values.Number("RAD", rotation);
    values.Number("dsno", CurrentRunNumber());

    ObjectFields fields;
    fields.position = position;
    fields.level = 0.0;
    fields.head_byte = head_byte;
    return PlaceLibPartObject(g_libpart_names[LibPartPillar], fields, values, out_id, out_type);
}

// The band p0..p3 along a building-body line: the object stands on p3 and
// reaches p0. Its parameters stay the part's; only creation can fail it.
int Hollvik::PlaceBuildingNotation(int /*unused1*/, int /*unused2*/, const Coord& p0, const Coord& /*p1*/,
                                   const Coord& /*p2*/, const Coord& p3, unsigned char head_byte, int* out_id,
                                   int* out_type) {
    int32_t index = 0;
    SearchPartIndex(g_notation_part_name, &index);
    double part_a = 0.0, part_b = 0.0;
    ApiHandle params = nullptr;
    HostGetLibPartParams(index, &part_a, &part_b, &params);

    ApiElement element{};
    element.head.type = API_ELEM_OBJECT;
    ApiMemo memo{};
    // The defaults call gets the whole element and may fill the memo with parameters of the
    // default object. Those are disposed of and the memo cleared before the part's own parameters
    // go in; otherwise the old handle would be lost.
    HostGetElementDefaults(&element, &memo);
    if (memo.params != nullptr) {
        HostDisposeMemo(&memo);
        memo = ApiMemo{};
    }
    memo.params = params;

    // Type, head byte and library index are set after the defaults call, so the defaults cannot
    // override them.
    element.head.type = API_ELEM_OBJECT;
    element.head.head_byte = head_byte;
    element.object.libpart_index = index;
    element.object.pos = ApiCoord{p3.x, p3.y};
    // Angle and length both run from p3 to p0: with p3 at (0, 0) and p0 at (0, 3), the angle is a
    // quarter turn and a is 3. The b size stays the part's own.
    element.object.angle = std::atan2(p0.y - p3.y, p0.x - p3.x);
    element.object.a = (p0 - p3).GetLength();
    element.object.b = part_b;

    ApiErr err = HostCreateElement(&element, &memo);
    // Disposed of whether or not creation succeeded; from the assignment above, the memo holds the
    // part's parameters too.
    HostDisposeMemo(&memo);
    // Both outputs are written even on failure, so callers must check the returned error before
    // using them.
    if (out_id != nullptr) *out_id = element.head.id;
    if (out_type != nullptr) *out_type = element.head.type;
    return err;
}

// Fences, handrails, their posts, gates, steps and inspection hatches, one
// object at a time, with the settings last confirmed in their dialogs.
#include "Hollvik/AccessorySettings.h"
#include "Hollvik/DeckSettings.h"
#include "Hollvik/Hollvik.h"
#include "Hollvik/MemberCodes.h"
#include "Hollvik/ModuleState.h"
#include "Hollvik/ObjectPlacement.h"

namespace {

constexpr int kLineOneIndex = 0;
// Gate posts take their colour from the gate, which exists on line 1 only.
constexpr int kGateColorLine = 1;

int ProductLine(int line_index) { return line_index + 1; }

// Fills only what the accessories share. Members not set here keep the ObjectFields defaults;
// PlaceFence then sets a and b on the result, because its part has a length.
ObjectFields TurnedFields(const Coord& position, double angle, double level, unsigned char head_byte) {
    ObjectFields fields;
    fields.position = position;
    fields.angle = angle;
    fields.level = level;
    fields.head_byte = head_byte;
    return fields;
}

}  // namespace

// cut_code packs the two end cuts as decimal digits, the start in the tens and the end in the
// units. A line-1 fence ignores it.
int Hollvik::PlaceFence(int cut_code, const Coord& position, double angle, double length_a, double level,
                        unsigned char head_byte, int flags, int* out_id, int* out_type) {
    const FenceSettings& s = g_fence_settings;
    const bool line_one = s.line_index == kLineOneIndex;
    ParamValues values;
    values.Number("flags", flags);
    values.Number("A", length_a);
    values.Text("TYPE", FenceTypeText(s.line_index, s.fence_type));
    values.Text("HTYPE", HeightTypeText(s.height_type));
    values.Text("IRO", ColorText(ProductLine(s.line_index), s.color));
    if (!line_one) {
        // A line-2 handrail is cut at its ends to meet the next panel.
        values.Text("STA_OP", CutKindText(cut_code / 10));
        // Code 23 gives 23 / 10 = 2, Cut45, at the start and 23 % 10 = 3, CutMinus45, at the end.
        // Code 0 means CutNone at both ends.
        values.Text("END_OP", CutKindText(cut_code % 10));
    }
    ObjectFields fields = TurnedFields(position, angle, level, head_byte);
    fields.a = length_a;
    fields.b = 1.0;
    const char* part = g_libpart_names[line_one ? LibPartFence : LibPartHandrail];
    return PlaceLibPartObject(part, fields, values, out_id, out_type);
}

int Hollvik::PlaceHandrailPost(int post_kind, const Coord& position, double angle, double level,
                               unsigned char head_byte, int flags, int* out_id, int* out_type) {
    const FenceSettings& s = g_fence_settings;
    const bool gate_post = post_kind == PostGateEnd || post_kind == PostGateHinge;
    ParamValues values;
    values.Number("flags", flags);
    values.Text("TYPE", PostTypeText(post_kind));
    values.Text("HTYPE", HeightTypeText(s.height_type));
    values.Text("IRO", gate_post ? ColorText(kGateColorLine, g_gate_settings.color)
                                 : ColorText(ProductLine(s.line_index), s.color));
    // Gate posts are line-1 products whatever line the fence is: a gate
    // exists for line 1 only.
    const bool line_one_part = gate_post || s.line_index == kLineOneIndex;
    const char* part = g_libpart_names[line_one_part ? LibPartHandrailPost : LibPartHandrailPost90];
    return PlaceLibPartObject(part, TurnedFields(position, angle, level, head_byte), values, out_id,
                              out_type);
}

// The caller decides the hinge side for each gate; type, height and colour come from the confirmed
// gate settings, so they must be stored before this runs.
int Hollvik::PlaceGate(int hinge_side, const Coord& position, double angle, double level,
                       unsigned char head_byte, int flags, int* out_id, int* out_type) {
    const GateSettings& s = g_gate_settings;
    ParamValues values;
    values.Number("flags", flags);
    values.Text("TYPE", GateTypeText(s.gate_type));
    values.Text("HTYPE", HeightTypeText(s.height_type));
    values.Text("IRO", ColorText(kGateColorLine, s.color));
    values.Text("HIRAKI", g_gate_opening_text);
    values.Text("TSURI", HingeSideText(hinge_side));
    return PlaceLibPartObject(g_libpart_names[LibPartGate], TurnedFields(position, angle, level, head_byte),
                              values, out_id, out_type);
}

int Hollvik::PlaceStep(const Coord& position, double angle, double level, unsigned char head_byte,
                       int* out_id, int* out_type) {
    const StepSettings& s = g_step_settings;
    ParamValues values;
    values.Text("DTYPE", DeckTypeText(ProductLine(s.line_index)));
    // StepSettings holds no colour, so the deck's colour number is used, looked up under the
    // step's own product line.
    values.Text("IRO", ColorText(ProductLine(s.line_index), g_deckset.color));
    values.Text("TYPE", StepTypeText(s.step_type));
    return PlaceLibPartObject(g_libpart_names[LibPartStep], TurnedFields(position, angle, level, head_byte),
                              values, out_id, out_type);
}

// Reads nothing from g_hatch_settings: the object is placed unrotated with level 0, and dsno
// records the run number current at the time of placing.
int Hollvik::PlaceInspectionHatch(const Coord& position, unsigned char head_byte, int flags, int* out_id,
                                  int* out_type) {
    ParamValues values;
    values.Number("flags", flags);
    values.Number("dsno", CurrentRunNumber());
    return PlaceLibPartObject(g_libpart_names[LibPartHatch], TurnedFields(position, 0.0, 0.0, head_byte),
                              values, out_id, out_type);
}

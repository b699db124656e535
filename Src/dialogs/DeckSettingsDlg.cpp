/*
 * Edits a deck's settings in m_deckset and keeps the dependent choices consistent while the user
 * changes them. UpdateData(true) reads the items into the record; UpdateData(false) writes them
 * back and also looks up the spec rows behind the popup positions and forces the values a line
 * prescribes. A handler therefore reads first, then corrects the height or relists the pillar
 * types where its change calls for it, and writes last. The popups must be filled before a write,
 * because the rows are found through their entries.
 */
#include "dialogs/DeckSettingsDlg.h"

#include <cstring>

#include "dialogs/DataExchange.h"
#include "dialogs/DialogItems.h"
#include "platform/HostServices.h"
#include "platform/SystemServices.h"

namespace {

constexpr int16_t kDeckSettingsDialog = 32600;

// Items of the dialog resource.
constexpr int16_t kLinePopup = 4;
constexpr int16_t kSurfaceLevelEdit = 6;
constexpr int16_t kPlaceLevelEdit = 9;
constexpr int16_t kColorPopup = 12;
// The radio constants come as a group number and the group's first item; the record holds the
// offset, so value 1 here is item 15.
constexpr int16_t kDimensionRadios = 1, kDimensionFirst = 14;
constexpr int16_t kDirectionRadios = 2, kDirectionFirst = 18;
constexpr int16_t kJointRadios = 3, kJointFirst = 21;
constexpr int16_t kBoardGapEdit = 24;
// The screw radio is also the group's first item, so screw is stored as 0 and anchor as 1.
constexpr int16_t kEndFixingRadios = 4, kScrewRadio = 27, kAnchorRadio = 28;
constexpr int16_t kJoistPopup = 31;
constexpr int16_t kPillarPopup = 33;
constexpr int16_t kPillarSizeEdit = 35;
constexpr int16_t kPillarLayoutRadios = 5, kPillarLayoutFirst = 38;
constexpr int16_t kPillarPitchEdit = 41;
constexpr int16_t kDeckBaseRadios = 6, kDeckBaseFirst = 44;

// Line 1 boards are always laid 5 mm apart.
constexpr int kLine1BoardGap = 5;

// Rows of g_joist_specs before its end row.
constexpr int kJoistRows = 3;

const char* const kLineNames[] = {"オルテウッド", "ネイラウッド"};
const char* const kLine1Colors[] = {"ナチュラル", "ダークブラウン", "ホワイト"};
// Listed in the reverse of the colour order: position p is colour 4 - p.
const char* const kLine2Colors[] = {"無塗装", "ライトオーク", "アジアンブラウン"};
// One more than the number of colours, so the same subtraction converts both ways: position 1
// gives colour 3, and colour 3 gives position 1.
constexpr int kLine2ColorBase = 4;

const char* const kNoPillarTableMessage = "デッキ種類と大引きタイプの整合性がとれません！";
const char* const kNoPillarRowMessage = "束柱タイプが選択されていません！";
const char* const kPitchTooSmallMessage = "束柱ピッチは100mm以上で入力してください。";

// A fixed pitch below this would stand the pillars closer than their own
// size: thousands of them on a small deck, for minutes.
constexpr int kMinFixedPillarPitch = 100;

// The deck height S - P each line and joist type can be built at, and the
// height a deck outside that range is set to.
struct HeightRule {
    int key;  // deck_line * 10 + joist_type
    int min_height;
    int max_height;
    int reset_height;
    bool by_pillar_row;  // steel joists: the reset height depends on the pillar row
};

// The general reset height equals the minimum in every row, so a deck that is too high also drops
// to the lowest height unless a pillar row decides otherwise.
constexpr HeightRule kHeightRules[] = {
    {11, 190, 650, 190, false}, {12, 130, 650, 130, true},  {21, 170, 650, 170, false},
    {22, 116, 650, 116, true},  {23, 140, 650, 140, false},
};

// Steel joists: the reset height per pillar row, for line 1 and line 2.
struct RowHeight {
    // Compared byte for byte with the name in the pillar table; a different spelling falls back to
    // the general reset height.
    const char* row_name;
    int line1;
    int line2;
};

// These heights all lie within the steel joists' ranges above, so a deck reset to one of them
// passes the next height check.
const RowHeight kSteelRowHeights[] = {
    {"束柱Ｓタイプ", 145, 131},
    {"束柱Ｌタイプ", 451, 437},
    {"調整機能付束柱Ｓタイプ", 200, 186},
    {"調整機能付束柱Ｌタイプ", 516, 502},
};

// Null for a pair without a rule, such as 13; CheckHeight then leaves the levels alone.
const HeightRule* FindHeightRule(int key) {
    for (const HeightRule& rule : kHeightRules) {
        if (rule.key == key) return &rule;
    }
    return nullptr;
}

// Without a chosen row the line's general reset height applies.
int ResetHeight(const HeightRule& rule, int deck_line, const PillarSpec* row) {
    if (!rule.by_pillar_row || row == nullptr || row->name == nullptr) return rule.reset_height;
    for (const RowHeight& height : kSteelRowHeights) {
        if (std::strcmp(height.row_name, row->name) == 0) {
            return deck_line == DeckLine2 ? height.line2 : height.line1;
        }
    }
    return rule.reset_height;
}

// Row of the per-line tables; anything but line 2 reads as line 1.
int LineRow(int deck_line) { return deck_line == DeckLine2 ? 1 : 0; }

// Selects both the height rule and the pillar table, so the two must keep the same numbering.
int PillarKey(const DeckSet& deckset) { return deckset.deck_line * 10 + deckset.joist_type; }

int DeckHeight(const DeckSet& deckset) { return deckset.surface_level - deckset.place_level; }

// The row's offset turns the deck height into a pillar length, and both limits count as fitting.
// With an offset of -30 and limits of 100 to 200, a height of 130 fits and one of 231 does not.
bool FitsRow(const PillarSpec& row, int height) {
    const int length = height + row.offset;
    return row.min_len <= length && length <= row.max_len;
}

// The user value of the entry at a 1-based position, or -1 when the popup
// has no such entry.
intptr_t ChosenUserValue(int16_t dialog_id, int16_t item, int position) {
    // A position kept in the record can exceed a list that has since been refilled with fewer
    // entries. Rows start at 0, so callers can tell -1 from a row.
    if (position < 1 || position > PopupEntryCount(dialog_id, item)) return -1;
    return PopupUserValue(dialog_id, item, position);
}

// Items without an entry, such as the board gap, are picked up by the UpdateData(true) that starts
// each handler, at the latest in OnOK.
const MessageEntry kDeckSettingsEntries[] = {
    {kItemChanged, kLinePopup, DialogHandler(&DeckSettingsDlg::OnDeckLineChanged)},
    {kItemChanged, kSurfaceLevelEdit, DialogHandler(&DeckSettingsDlg::OnSurfaceLevelChanged)},
    {kItemChanged, kPlaceLevelEdit, DialogHandler(&DeckSettingsDlg::OnPlaceLevelChanged)},
    {kItemChanged, kJoistPopup, DialogHandler(&DeckSettingsDlg::OnJoistTypeChanged)},
    {kItemChanged, kPillarPopup, DialogHandler(&DeckSettingsDlg::OnPillarTypeChanged)},
    {kItemChanged, kPillarLayoutFirst, DialogHandler(&DeckSettingsDlg::OnPillarLayoutEven)},
    {kItemChanged, kPillarLayoutFirst + 1, DialogHandler(&DeckSettingsDlg::OnPillarLayoutFixed)},
    {0, 0, nullptr},
};

}  // namespace

const MessageMap DeckSettingsDlg::s_message_map = {&Dialog::s_message_map, kDeckSettingsEntries};

DeckSettingsDlg::DeckSettingsDlg() : Dialog(kDeckSettingsDialog) {}

DeckSettingsDlg::~DeckSettingsDlg() = default;

const MessageMap* DeckSettingsDlg::GetMessageMap() const { return &s_message_map; }

void DeckSettingsDlg::DoDataExchange(DataExchange& exchange) {
    DeckSet& d = m_deckset;
    ExchangeInt(exchange, kSurfaceLevelEdit, d.surface_level);
    ExchangeInt(exchange, kPlaceLevelEdit, d.place_level);
    ExchangeRadio(exchange, kDimensionRadios, kDimensionFirst, d.dimension_mode);
    ExchangeRadio(exchange, kDirectionRadios, kDirectionFirst, d.board_direction);
    ExchangeRadio(exchange, kJointRadios, kJointFirst, d.joint_pattern);
    ExchangeInt(exchange, kBoardGapEdit, d.board_gap);
    ExchangeRadio(exchange, kEndFixingRadios, kScrewRadio, d.end_fixing);
    ExchangeInt(exchange, kPillarSizeEdit, d.pillar_size);
    ExchangeRadio(exchange, kPillarLayoutRadios, kPillarLayoutFirst, d.pillar_layout);
    ExchangeInt(exchange, kPillarPitchEdit, d.pillar_pitch);
    ExchangeRadio(exchange, kDeckBaseRadios, kDeckBaseFirst, d.deck_base);

    if (exchange.save) {
        // The line is read before the colour because it decides how the colour position is
        // converted. Reading leaves joist_spec and pillar_spec as the last write set them.
        ExchangePopup(exchange, kLinePopup, d.deck_line);
        int16_t position = 0;
        ExchangePopup(exchange, kColorPopup, position);
        d.color = d.deck_line == DeckLine2 ? static_cast<int16_t>(kLine2ColorBase - position) : position;
        ExchangePopup(exchange, kJoistPopup, d.joist_type);
        ExchangePopup(exchange, kPillarPopup, d.pillar_type);
        return;
    }

    ExchangePopup(exchange, kLinePopup, d.deck_line);
    int16_t color_position =
        d.deck_line == DeckLine2 ? static_cast<int16_t>(kLine2ColorBase - d.color) : d.color;
    ExchangePopup(exchange, kColorPopup, color_position);
    ExchangePopup(exchange, kJoistPopup, d.joist_type);
    const intptr_t joist_row = ChosenUserValue(m_resource_id, kJoistPopup, d.joist_type);
    // The user value is the row in g_joist_specs; the bound keeps the end row from being taken for
    // a joist.
    d.joist_spec = joist_row >= 0 && joist_row < kJoistRows ? &g_joist_specs[joist_row] : nullptr;
    ExchangePopup(exchange, kPillarPopup, d.pillar_type);
    const intptr_t pillar_row = ChosenUserValue(m_resource_id, kPillarPopup, d.pillar_type);
    // Null when no pillar type fits the height, since the popup is then empty; OnOK refuses to
    // confirm in that state.
    d.pillar_spec = pillar_row >= 0 && m_pillar_rows != nullptr ? &m_pillar_rows[pillar_row] : nullptr;

    if (d.deck_line == DeckLine2) {
        SetItemEnabled(m_resource_id, kBoardGapEdit, true);
        // The radios were already filled from the old value further up, so the forced one goes
        // into both the record and the item.
        d.end_fixing = EndFixingScrew;
        HostSetItemValue(m_resource_id, kScrewRadio, 1);
        SetItemEnabled(m_resource_id, kScrewRadio, false);
        SetItemEnabled(m_resource_id, kAnchorRadio, false);
    } else {
        // Here too the edit was filled before the override and has to be set again.
        d.board_gap = kLine1BoardGap;
        HostSetItemValue(m_resource_id, kBoardGapEdit, d.board_gap);
        SetItemEnabled(m_resource_id, kBoardGapEdit, false);
        SetItemEnabled(m_resource_id, kScrewRadio, true);
        SetItemEnabled(m_resource_id, kAnchorRadio, true);
    }
    SetItemEnabled(m_resource_id, kPillarPitchEdit, d.pillar_layout == PillarFixedPitch);

    const int line_row = LineRow(d.deck_line);
    d.line_spec = &g_line_specs[line_row];
    d.board_spec = &g_board_specs[line_row];
    d.panel_spec = &g_panel_specs[line_row];
    // Shown by the next exchange to the items.
    if (d.pillar_spec != nullptr) d.pillar_pitch = static_cast<int>(d.pillar_spec->std_pitch);
}

void DeckSettingsDlg::FillLinePopup() {
    ClearPopup(m_resource_id, kLinePopup);
    for (int k = 0; k < 2; ++k) AppendPopupEntry(m_resource_id, kLinePopup, kLineNames[k], k);
}

void DeckSettingsDlg::FillColorPopup() {
    const char* const* names = m_deckset.deck_line == DeckLine2 ? kLine2Colors : kLine1Colors;
    ClearPopup(m_resource_id, kColorPopup);
    for (int k = 0; k < 3; ++k) AppendPopupEntry(m_resource_id, kColorPopup, names[k], k);
}

// Line 1 offers aluminium and steel, line 2 also wood.
void DeckSettingsDlg::FillJoistPopup() {
    // LineRow gives 0 or 1, hence 2 or 3 rows; 3 is all that g_joist_specs holds before its end
    // row.
    const int rows = LineRow(m_deckset.deck_line) + 2;
    ClearPopup(m_resource_id, kJoistPopup);
    for (int k = 0; k < rows; ++k) AppendPopupEntry(m_resource_id, kJoistPopup, g_joist_specs[k].name, k);
}

const PillarSpec* DeckSettingsDlg::ChoosePillarTable() {
    const PillarSpec* table = FindPillarSpecs(PillarKey(m_deckset));
    if (table == nullptr) ShowWarning(kNoPillarTableMessage);
    return table;
}

// The table must not be null and must end with a nameless row; callers return early when
// ChoosePillarTable finds none.
void DeckSettingsDlg::FillPillarPopup(const PillarSpec* table) {
    ClearPopup(m_resource_id, kPillarPopup);
    // The entries' user values index this table, so the popup and the pointer must change
    // together.
    m_pillar_rows = table;
    const int height = DeckHeight(m_deckset);
    for (int k = 0; table[k].name != nullptr; ++k) {
        // Rows that do not fit are left out, so a position is not a row number: if only rows 0 and
        // 2 fit, position 2 carries user value 2.
        if (FitsRow(table[k], height)) AppendPopupEntry(m_resource_id, kPillarPopup, table[k].name, k);
    }
}

// Moves the surface level and leaves the place level. For key 11 with levels 800 and 100, the
// height of 700 exceeds 650, so the surface level becomes 100 + 190 = 290.
void DeckSettingsDlg::CheckHeight() {
    const HeightRule* rule = FindHeightRule(PillarKey(m_deckset));
    if (rule == nullptr) return;
    const int height = DeckHeight(m_deckset);
    if (rule->min_height <= height && height <= rule->max_height) return;
    m_deckset.surface_level =
        m_deckset.place_level + ResetHeight(*rule, m_deckset.deck_line, m_deckset.pillar_spec);
    // The edit is updated as well, otherwise the next read of the items would bring the old level
    // back.
    HostSetItemValue(m_resource_id, kSurfaceLevelEdit, m_deckset.surface_level);
}

// Changes only the record, and relies on pillar_spec matching the chosen entry: call it after one
// UpdateData(false) and before another that shows the result.
void DeckSettingsDlg::UpdatePillarSize() {
    const int offset = m_deckset.pillar_spec != nullptr ? m_deckset.pillar_spec->offset : 0;
    m_deckset.pillar_size = DeckHeight(m_deckset) + offset;
}

int16_t DeckSettingsDlg::RefillPillars() {
    const PillarSpec* table = ChoosePillarTable();
    if (table == nullptr) return -1;
    FillPillarPopup(table);
    // The old position may mean another row in the new list, so the choice returns to the first
    // type that fits.
    m_deckset.pillar_type = 1;
    // The first write finds the pillar row for the new position, the size is computed from its
    // offset, and the second write shows that size.
    UpdateData(false);
    UpdatePillarSize();
    UpdateData(false);
    return 0;
}

void DeckSettingsDlg::OnInit() {
    FillLinePopup();
    FillColorPopup();
    FillJoistPopup();
    const PillarSpec* table = ChoosePillarTable();
    if (table == nullptr) return;
    // Unlike RefillPillars, opening the dialog keeps the pillar position already in the record.
    FillPillarPopup(table);
    // The size follows from the height and the pillar row, so the user cannot type it.
    SetItemEnabled(m_resource_id, kPillarSizeEdit, false);
    UpdateData(false);
    UpdatePillarSize();
    UpdateData(false);
}

int16_t DeckSettingsDlg::OnDeckLineChanged(intptr_t) {
    // Saved before the read overwrites it; choosing the same line again then keeps the joist and
    // pillar choices.
    const int16_t previous_line = m_deckset.deck_line;
    UpdateData(true);
    if (m_deckset.deck_line == previous_line) return 0;
    FillColorPopup();
    FillJoistPopup();
    m_deckset.joist_type = JoistAluminium;
    CheckHeight();
    return RefillPillars();
}

int16_t DeckSettingsDlg::OnSurfaceLevelChanged(intptr_t) {
    UpdateData(true);
    CheckHeight();
    // Comes after the height check because the height decides which pillar types are listed.
    return RefillPillars();
}

int16_t DeckSettingsDlg::OnPlaceLevelChanged(intptr_t) {
    UpdateData(true);
    // The place level is part of the deck height, so other pillar types may fit now.
    return RefillPillars();
}

int16_t DeckSettingsDlg::OnJoistTypeChanged(intptr_t) {
    UpdateData(true);
    CheckHeight();
    return RefillPillars();
}

int16_t DeckSettingsDlg::OnPillarTypeChanged(intptr_t) {
    // The list stays as it is, since the height has not changed; the read and first write only
    // find the newly chosen row for the size.
    UpdateData(true);
    UpdateData(false);
    UpdatePillarSize();
    UpdateData(false);
    return 0;
}

int16_t DeckSettingsDlg::OnPillarLayoutEven(intptr_t) {
    // The read takes in the chosen radio, and the write then locks the pitch edit, which is open
    // only for a fixed pitch.
    UpdateData(true);
    UpdateData(false);
    return 0;
}

int16_t DeckSettingsDlg::OnPillarLayoutFixed(intptr_t) {
    UpdateData(true);
    UpdateData(false);
    return 0;
}

// Without a pillar row, or with a fixed pitch too small to build, the
// estimation must not start: the dialog closes as cancelled.
int16_t DeckSettingsDlg::OnOK() {
    UpdateData(true);
    if (m_deckset.pillar_spec == nullptr) {
        ShowWarning(kNoPillarRowMessage);
        return kCancelButton;
    }
    // The pitch limit applies to the fixed layout alone: 100 passes and 99 closes the dialog as
    // cancelled.
    if (m_deckset.pillar_layout == PillarFixedPitch && m_deckset.pillar_pitch < kMinFixedPillarPitch) {
        ShowWarning(kPitchTooSmallMessage);
        return kCancelButton;
    }
    CheckHeight();
    return Dialog::OnOK();
}

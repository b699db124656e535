// Moving values between a dialog's settings record and its items.
#pragma once

#include <cstdint>

class Dialog;

struct DataExchange {
    bool save;  // true: items to record; false: record to items
    Dialog* dialog;
    int16_t resource_id;
};

// Integer edit.
void ExchangeInt(DataExchange& exchange, int16_t item, int& field);
// Radio group: the field is the checked item's distance from the first item.
void ExchangeRadio(DataExchange& exchange, int16_t group, int16_t first_item, int& field);
// Popup: the field is the 1-based position of the chosen entry.
void ExchangePopup(DataExchange& exchange, int16_t item, int& field);
// The same for a 16-bit record field.
void ExchangePopup(DataExchange& exchange, int16_t item, int16_t& field);

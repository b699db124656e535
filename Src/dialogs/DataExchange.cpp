/*
 * Moves one value at a time between a record field and a dialog item, in the direction
 * exchange.save gives.
 */
#include "dialogs/DataExchange.h"

#include "platform/HostServices.h"

void ExchangeInt(DataExchange& exchange, int16_t item, int& field) {
    if (exchange.save) {
        field = HostGetItemValue(exchange.resource_id, item);
    } else {
        HostSetItemValue(exchange.resource_id, item, field);
    }
}

void ExchangeRadio(DataExchange& exchange, int16_t group, int16_t first_item, int& field) {
    if (exchange.save) {
        // With first_item 14, checked item 16 is stored as 2; the other branch turns 2 back into
        // item 16.
        field = HostGetRadioChecked(exchange.resource_id, group) - first_item;
    } else {
        HostSetItemValue(exchange.resource_id, static_cast<int16_t>(first_item + field), 1);
    }
}

void ExchangePopup(DataExchange& exchange, int16_t item, int& field) {
    if (exchange.save) {
        field = HostGetItemValue(exchange.resource_id, item);
    } else {
        HostSetItemValue(exchange.resource_id, item, field);
    }
}

void ExchangePopup(DataExchange& exchange, int16_t item, int16_t& field) {
    // The int overload needs an int reference, so a 16-bit field goes through a local.
    int value = field;
    ExchangePopup(exchange, item, value);
    field = static_cast<int16_t>(value);
}

// The take-off table object: the booked rows of the estimate in master-file
// order with unit price, quantity and amount, and the total.
#include <cstring>
#include <string>
#include <vector>

#include "Hollvik/Hollvik.h"
#include "Hollvik/NumberText.h"
#include "Hollvik/ObjectPlacement.h"

namespace {

// 0x5C is the yen sign in the Japanese code page.
constexpr char kYenSign = '\x5C';

}  // namespace

int Hollvik::PlaceTakeoffTable(const Coord& position, unsigned char head_byte, int* out_id, int* out_type) {
    std::vector<std::string> names, prices, quantities, amounts;
    long total = 0;
    for (const auto& booked : m_takeoff) {
        const TakeoffRow& row = booked.second;
        names.emplace_back(row.name, strnlen(row.name, sizeof row.name));
        prices.push_back(FormatAmount(row.unit_price));
        quantities.push_back(FormatAmount(row.qty));
        amounts.push_back(FormatAmount(row.amount));
        total += row.amount;
    }
    std::string total_text = std::string(1, kYenSign) + FormatAmount(total);

    ParamValues values;
    values.TextArray("No", std::move(names));
    values.TextArray("Const_Name", std::move(prices));
    values.TextArray("Maker", std::move(quantities));
    values.TextArray("Item", std::move(amounts));
    values.Text("Total", total_text.c_str());

    ObjectFields fields;
    fields.position = position;
    fields.head_byte = head_byte;
    return PlaceLibPartObject(g_libpart_names[LibPartTakeoffTable], fields, values, out_id, out_type);
}

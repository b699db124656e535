/*
 * Works out the length of a cp932 text line in plan metres from its character height and a count
 * of half-width units.
 */
#include "TextMetrics.h"

#include "Encoding.h"

namespace planhost {

double TextHeightInPlan(double size_mm) { return size_mm * kDrawingScale / 1000.0; }

int TextWidthUnits(const std::string& line) {
    int units = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        // A lead byte at the very end has no second byte and counts as 1.
        if (IsCp932LeadByte(static_cast<unsigned char>(line[i])) && i + 1 < line.size()) {
            units += 2;
            ++i;
        } else {
            units += 1;
        }
    }
    return units;
}

double TextLineLength(const std::string& line, double size_mm) {
    return TextWidthUnits(line) * kHalfWidthShare * TextHeightInPlan(size_mm);
}

}  // namespace planhost

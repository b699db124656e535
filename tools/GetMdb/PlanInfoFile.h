// The exchange file "planinfo.txt" that the CSV export reads: empty when no
// plan information was found, else one line (cp932, CR LF):
//
//   0,P-2026-0147,山田 太郎,山田邸,
//
// a status mark that the add-on drops, then every field behind a comma, and
// a comma at the end, because the add-on writes the deck text straight
// after the line. A field is quoted as CSV wants it, so that each row of the
// estimate opens as the same columns in a spreadsheet.
#pragma once

#include <string>
#include <vector>

namespace getmdb {

inline constexpr char kFoundMark = '0';

// A field as one CSV column: in double quotes, its own quotes doubled, when
// it holds a comma or a quote. A line break becomes a blank: the add-on
// reads the first line only.
std::string CsvField(const std::string& text);

// UTF-8 as cp932; a character without a cp932 form, or a byte that is not
// UTF-8, becomes '?'.
std::string ToCp932Replacing(const std::string& utf8);

// The line for a found plan, from its fields (UTF-8), in cp932 with CR LF.
std::string PlanInfoLine(const std::vector<std::string>& fields);

// Writes the bytes through a temporary file in the same folder and a rename,
// so that a reader never sees a half-written file. False with *error set.
bool WriteFileAtomically(const std::string& path, const std::string& bytes, std::string* error);

}  // namespace getmdb

// Texts in plan files. The add-on may store any bytes in a text (a product
// master that is not cp932 gives such names); the plan keeps them all.
// A cp932 character that converts to UTF-8 and back to the same bytes is
// written as its UTF-8 character; every other byte stands as the private-use
// character U+F700 + byte (0xFF is U+F7FF), which no cp932 character maps to.
#pragma once

#include <optional>
#include <string>

namespace planhost {

std::string PlanTextFromCp932(const std::string& cp932);

// The bytes back; nullopt for a character without a cp932 form, or for a
// text with escapes that is not the form PlanTextFromCp932 writes (an escape
// of a byte that stands as a character), so that loading and saving keeps
// the file.
std::optional<std::string> Cp932FromPlanText(const std::string& utf8);

}  // namespace planhost

// The conference line: one listed conference as a text line of TEMPHOLD.
//
// Network code, "-", the name in 74 characters, a blank, the type letter
// (a blank for "P"), a blank and the number text right-aligned in 5
// characters: 86 characters with a three-character code.
#pragma once

#include <string>
#include <string_view>

namespace generator {

// The type letter as a conference line shows it: "P" (public) is a blank.
char ConferenceLineType(std::string_view type);

// `name` is padded with blanks (or cut) to the name field; `number_text`
// is right-aligned in the number field and never cut.
std::string ConferenceLine(std::string_view code, std::string_view name,
                           std::string_view type, std::string_view number_text);

}  // namespace generator

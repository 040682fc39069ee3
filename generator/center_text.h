// CenterText: a text with equal runs of blanks before and after it.
#pragma once

#include <string>
#include <string_view>

namespace generator {

// The text with centre - length / 2 blanks (never fewer than 0) on each
// side. The trailing blanks are part of the result: on the screen they take
// the background colour, in the listing they fill the field.
std::string CenterText(std::string_view text, int centre);

}  // namespace generator

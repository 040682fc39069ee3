// NumericValue: the value of the decimal number at the start of a text.
//
// Leading blanks are skipped, a sign is allowed, and reading stops at the
// first character that cannot continue the number ("12AB" is 12, "5.5" is
// 5.5); a text that does not begin with a number is 0. Configuration
// number texts (ranges, conference numbers, COLUMNS=) are read this way.
#pragma once

#include <string_view>

namespace generator {

double NumericValue(std::string_view text);

}  // namespace generator

// The mark that ends a text cut short to fit its room: an echoed
// configuration line, a file name on the stop line, a report line.
#pragma once

#include <string_view>

namespace generator {

inline constexpr std::string_view kCutMark = "...";

}  // namespace generator

// The generator's title screen: the title block and the rule line below it.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace generator {

// The version and date the title screen shows.
inline constexpr std::string_view kVersionText = "2.6";
inline constexpr std::string_view kDateText = "05/22/95";


// "Version: 2.6   Date: 05/22/95"
std::string VersionLine();

// Rows 2, 5, 7 and 9, each centred and painted from column 1.
void PaintTitleBlock(platform::Console& console);

// The rule across row 14 and the empty row 15; progress lines follow from
// row 16 in light grey on black.
void PaintRuleLine(platform::Console& console);

}  // namespace generator

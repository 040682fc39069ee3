// The end of a complete run on the screen: the closing bar and a line
// telling the operator how to see the listing as callers will.
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"

namespace generator {

inline constexpr std::string_view kClosingText = "Conference Listing Generated ---- Thank You";
// The viewer that shows a listing with its colour codes and box characters.
inline constexpr std::string_view kViewerProgram = "tmview";

// "Preview it as callers see it: tmview LIST.BBS". A name that the shell
// would split or expand is put in single quotes; control characters show
// as "?".
std::string PreviewLine(std::string_view output_file);

// Prints the closing bar (two line ends and the centred text on blue) and
// the preview line.
void ShowClosing(platform::Console& console, std::string_view output_file);

}  // namespace generator

// Screen pages: a display file laid out on the 80-column screen, one page
// per "@CLS@", for output that cannot be paged with keys (a web page).
//
// The layout is the console's: text at the cursor in the colours of the
// last code, a wrap after column 80, a byte 7 (the bell) taking no cell.
// A page is at least a screen tall; text that would scroll the screen
// makes the page taller instead, so nothing is lost off its top. A clear
// before anything was shown on the page (the usual first line of a
// listing) repaints that page instead of adding an empty one. "@MORE@"
// leaves nothing on the page.
#pragma once

#include <array>
#include <vector>

#include "platform/console.h"
#include "viewer/display_codes.h"

namespace viewer {

struct PageCell {
  char character = ' ';
  int foreground = platform::kLightGrey;
  int background = platform::kBlack;
  bool operator==(const PageCell&) const = default;
};

using PageRow = std::array<PageCell, platform::kScreenColumns>;

struct ScreenPage {
  PageCell fill;               // what the clear painted the page with
  std::vector<PageRow> rows;   // kScreenRows or more
};

std::vector<ScreenPage> LayOutPages(const std::vector<DisplayEvent>& events);

}  // namespace viewer

// HtmlPage: a display file as one self-contained web page.
//
// One <pre class="page"> block per screen page (screen_pages.h), 80
// monospace columns down to the page's last row that shows anything, under
// a small label ("page 3 of 12"); the 16 text colours as CSS classes, the
// blinking forms blinking through a CSS animation. The font shrinks to fit
// a narrow screen. No script and no outside resource. Characters are the Unicode forms of code page 437, escaped for
// HTML; the markup is also well-formed XML, so strict tools can read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/display_codes.h"

namespace viewer {

// The page's title is the text in the header box at the top of the first
// screen page (the board's name in a listing); without one, `file_name`,
// its bytes outside printable ASCII as "?", since a file name need not be
// valid UTF-8.
std::string HtmlPage(const std::vector<DisplayEvent>& events, std::string_view file_name);

}  // namespace viewer

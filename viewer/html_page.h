// HtmlPage: a display file as one self-contained web page.
//
// One <pre class="page"> block per screen page (screen_pages.h), 80
// monospace columns, the 16 text colours as CSS classes, the blinking
// forms blinking through a CSS animation. No script and no outside
// resource. Characters are the Unicode forms of code page 437, escaped for
// HTML; the markup is also well-formed XML, so strict tools can read it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "viewer/display_codes.h"

namespace viewer {

// `title` is shown as the page's title; bytes outside printable ASCII
// become "?", since a file name need not be valid UTF-8.
std::string HtmlPage(const std::vector<DisplayEvent>& events, std::string_view title);

}  // namespace viewer

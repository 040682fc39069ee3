// Plain text: a display file for a pipe, a log or a colourless terminal.
//
// The text as the file holds it, in UTF-8, with every board code taken
// out: colours and pauses leave nothing, "@CLS@" leaves nothing (and its
// own line goes with it), and line ends become "\n". Text that only looks
// like a code stays, so a broken code is still there to be found.
#pragma once

#include <string>
#include <vector>

#include "viewer/display_codes.h"

namespace viewer {

std::string PlainText(const std::vector<DisplayEvent>& events);

}  // namespace viewer

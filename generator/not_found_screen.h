// The screen of a run that finds no TMARK.CFG in the current directory.
#pragma once

#include <string>

#include "platform/console.h"

namespace generator {

// "Configuration File: TMARK.CFG Not Found!!!"
std::string ConfigNotFoundMessage();

// Clears the screen and shows the message on row 4 between bells, with a
// one-second pause (ended early by a key) after the first and third bell.
void ShowConfigNotFound(platform::Console& console);

}  // namespace generator

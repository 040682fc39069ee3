// Control characters in text that came from outside (a file name, a
// configuration line, an argument, the sort program's output): printed as
// they are they would steer the terminal, so they are shown as '?'.
#pragma once

#include <string>
#include <string_view>

namespace generator {

// True for the ASCII control characters: codes below 32, and DEL.
bool IsControlCharacter(char c);

// `c`, or '?' for a control character.
char ShownCharacter(char c);

// `text` with every control character shown as '?'.
std::string WithControlsShown(std::string_view text);

}  // namespace generator

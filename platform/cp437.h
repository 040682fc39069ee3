// Code page 437, the character set of the screen and of the files these
// programs write, turned into UTF-8 for a terminal or a log.
//
// The table has a glyph for every byte, the control range 1 to 31
// included (smiley faces, card suits, arrows), as the screen shows them.
// The console itself treats "\n" (line end) and BEL as controls before
// any byte reaches the table.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string_view Cp437Glyph(unsigned char byte);
std::string Cp437ToUtf8(std::string_view text);

}  // namespace platform

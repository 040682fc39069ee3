// The ANSI/VT control sequences the terminal console writes.
#pragma once

#include <string>
#include <string_view>

namespace platform {

inline constexpr std::string_view kAnsiClearScreen = "\x1b[2J\x1b[H";
inline constexpr std::string_view kAnsiScrollUp = "\x1b[S";
inline constexpr std::string_view kAnsiResetAttributes = "\x1b[0m";
inline constexpr std::string_view kAnsiBell = "\a";
// Attributes reset, cursor shown, and a fresh line for the shell's prompt:
// the terminal as the program found it, when a signal ends the program.
inline constexpr std::string_view kAnsiRestoreTerminal = "\x1b[0m\x1b[?25h\r\n";
// Written in full so that the layout holds whatever the terminal's output
// translation of a bare line feed.
inline constexpr std::string_view kAnsiLineEnd = "\r\n";

// The SGR parameter of a DOS text colour (0 to 15) as foreground or
// background. DOS numbers the colours blue-green-red (1 blue, 4 red), ANSI
// red-green-blue (1 red, 4 blue); 8 to 15 are the bright forms.
int AnsiForeground(int dos_color);
int AnsiBackground(int dos_color);

// "ESC [ fg ; bg m".
std::string AnsiColors(int dos_foreground, int dos_background);
// "ESC [ row ; column H", counted from 1.
std::string AnsiCursorTo(int row, int column);

}  // namespace platform

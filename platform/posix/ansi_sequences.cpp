/*
 * Converts DOS text colours to ANSI SGR parameters and builds the colour and cursor escape
 * sequences from them.
 */
#include "platform/posix/ansi_sequences.h"

#include <array>

namespace platform {

namespace {

constexpr int kBaseColors = 8;
// Keeps only the low four bits, so any int maps into the sixteen DOS colours.
constexpr int kColorMask = 15;
constexpr int kForegroundBase = 30;
constexpr int kBrightForegroundBase = 90;
constexpr int kBackgroundBase = 40;
constexpr int kBrightBackgroundBase = 100;

// ANSI index of DOS colours 0 to 7: black, blue, green, cyan, red,
// magenta, brown (ANSI yellow), light grey (ANSI white).
constexpr std::array<int, kBaseColors> kAnsiIndexOfDos = {0, 4, 2, 6, 1, 5, 3, 7};

// Bit 3 chooses the bright base, and the low three bits pick the hue, reordered from
// blue-green-red to red-green-blue. Example: DOS 12 is not below 8, so it is bright; 12 % 8 = 4
// gives index 1, and the foreground is 90 + 1 = 91.
int AnsiColor(int dos_color, int base, int bright_base) {
  const int color = dos_color & kColorMask;
  const int index = kAnsiIndexOfDos[static_cast<std::size_t>(color % kBaseColors)];
  return (color < kBaseColors ? base : bright_base) + index;
}

}  // namespace

int AnsiForeground(int dos_color) {
  return AnsiColor(dos_color, kForegroundBase, kBrightForegroundBase);
}

int AnsiBackground(int dos_color) {
  return AnsiColor(dos_color, kBackgroundBase, kBrightBackgroundBase);
}

std::string AnsiColors(int dos_foreground, int dos_background) {
  return "\x1b[" + std::to_string(AnsiForeground(dos_foreground)) + ";" +
         std::to_string(AnsiBackground(dos_background)) + "m";
}

std::string AnsiCursorTo(int row, int column) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace platform

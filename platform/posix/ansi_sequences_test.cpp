/*
 * Checks that each of the sixteen DOS colours maps to its ANSI foreground and background code, and
 * that the colour and cursor sequences come out byte for byte.
 */
#include "platform/posix/ansi_sequences.h"

#include <gtest/gtest.h>

#include "platform/console.h"

namespace platform {
namespace {

// One row per DOS colour, with its expected SGR code in the foreground and in the background
// position.
struct ColorCase {
  int dos;
  int foreground;
  int background;
};

// DOS numbers blue-green-red, ANSI red-green-blue; 8-15 are the bright forms.
constexpr ColorCase kColorCases[] = {
    {kBlack, 30, 40},        {kBlue, 34, 44},          {kGreen, 32, 42},
    {kCyan, 36, 46},         {kRed, 31, 41},           {kMagenta, 35, 45},
    {kBrown, 33, 43},        {kLightGrey, 37, 47},     {kDarkGrey, 90, 100},
    {kLightBlue, 94, 104},   {kLightGreen, 92, 102},   {kLightCyan, 96, 106},
    {kLightRed, 91, 101},    {kLightMagenta, 95, 105}, {kYellow, 93, 103},
    {kBrightWhite, 97, 107},
};

TEST(AnsiSequencesTest, EveryDosColorMapsToItsAnsiCodeInBothPositions) {
  for (const ColorCase& c : kColorCases) {
    // Names the failing colour in the message, since one loop checks all sixteen.
    SCOPED_TRACE("DOS colour " + std::to_string(c.dos));
    EXPECT_EQ(AnsiForeground(c.dos), c.foreground);
    EXPECT_EQ(AnsiBackground(c.dos), c.background);
  }
}

TEST(AnsiSequencesTest, SequencesAreWrittenInFull) {
  EXPECT_EQ(AnsiColors(kBrightWhite, kRed), "\x1b[97;41m");
  EXPECT_EQ(AnsiColors(kLightGrey, kBlack), "\x1b[37;40m");
  // Row and column pass through unchanged, both counted from 1.
  EXPECT_EQ(AnsiCursorTo(16, 33), "\x1b[16;33H");
}

}  // namespace
}  // namespace platform

/*
 * Checks the code page 437 table against UTF-8: double-line box characters, unchanged printable
 * ASCII, and sample glyphs from the control and high ranges. A small UTF-8 walker counts code
 * points, so that each of the 256 bytes can be shown to map to exactly one.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// The number of code points in well-formed UTF-8, or -1 when malformed.
int CodePoints(std::string_view utf8) {
  int count = 0;
  for (std::size_t i = 0; i < utf8.size(); ++count) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte sets the sequence length; 0x80 to 0xC1 are continuation or overlong leads and
    // give 0, which marks the text malformed.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3
                               : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || i + length > utf8.size()) return -1;
    for (std::size_t k = 1; k < length; ++k) {
      if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return -1;
    }
    i += length;
  }
  return count;
}

TEST(Cp437Test, BoxCharactersOfTheListingBecomeDoubleLineBoxDrawing) {
  EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\xBB"), "╔═╗");
  EXPECT_EQ(Cp437ToUtf8("\xBA\xC8\xBC"), "║╚╝");
}

// One code point per byte is what keeps each printed byte to one screen cell.
TEST(Cp437Test, EveryByteIsOneCharacterCell) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    EXPECT_EQ(CodePoints(Cp437Glyph(static_cast<unsigned char>(byte))), 1);
  }
}

TEST(Cp437Test, PrintableAsciiIsUnchangedAndTheOtherRangesShowTheirGlyphs) {
  for (int byte = 32; byte < 127; ++byte) {
    EXPECT_EQ(Cp437Glyph(static_cast<unsigned char>(byte)), std::string(1, static_cast<char>(byte)));
  }
  EXPECT_EQ(Cp437Glyph(0), " ");
  EXPECT_EQ(Cp437Glyph(1), "☺");
  EXPECT_EQ(Cp437Glyph(26), "→");
  EXPECT_EQ(Cp437Glyph(127), "⌂");
  EXPECT_EQ(Cp437Glyph(0x81), "ü");
  EXPECT_EQ(Cp437Glyph(0xE1), "ß");
  EXPECT_EQ(Cp437Glyph(0xFF), "\u00A0");
}

}  // namespace
}  // namespace platform

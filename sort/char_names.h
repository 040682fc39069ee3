// Names of delimiter characters and character pairs, as the evaluation
// report shows them.
#pragma once

#include <cstdint>
#include <string>

namespace sort {

// The name of one character: the character itself from 33 on, a word for
// SPACE, LINE FEED, CARRIAGE RETURN, TAB and FORM FEED, "??" for any other
// control character.
std::string char_name(unsigned char character);

// The name of a character pair (first character in the low byte, second or
// 0 in the high byte): the first name, then ", " and the second name when
// there is a second character. A pair of 0 stands for `newline`.
std::string sequence_name(std::uint16_t pair, std::uint16_t newline);

}  // namespace sort

// Names of delimiter characters and character pairs, as the evaluation
// report shows them.
#pragma once

#include <string>

#include "sort/newline.h"

namespace sort {

// The name of one character: the character itself from 33 on, a word for
// SPACE, LINE FEED, CARRIAGE RETURN, TAB and FORM FEED, "??" for any other
// control character.
std::string char_name(unsigned char character);

// The name of a one- or two-character sequence: the first name, then ", "
// and the second name when there is a second character. An empty sequence
// stands for `newline`.
std::string sequence_name(const Newline& sequence, const Newline& newline);

}  // namespace sort

/*
 * Turns a delimiter character into the word or symbol the evaluation report prints, and a one- or
 * two-character sequence into one or two such names joined by a comma.
 */
#include "sort/char_names.h"

namespace sort {

std::string char_name(unsigned char character) {
  switch (character) {
    case ' ': return "SPACE";
    case '\n': return "LINE FEED";
    case '\r': return "CARRIAGE RETURN";
    case '\t': return "TAB";
    case '\f': return "FORM FEED";
    default: break;
  }
  if (character < ' ') return "??";
  return std::string(1, static_cast<char>(character));
}

std::string sequence_name(const Newline& sequence, const Newline& newline) {
  const Newline& named = sequence.empty() ? newline : sequence;
  std::string name = char_name(named.first());
  if (named.extra() != 0) name += ", " + char_name(named.second());
  return name;
}

}  // namespace sort

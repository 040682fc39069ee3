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

std::string sequence_name(std::uint16_t pair, std::uint16_t newline) {
  if (pair == 0) pair = newline;
  const auto first = static_cast<unsigned char>(pair & 0xFF);
  const auto second = static_cast<unsigned char>(pair >> 8);
  std::string name = char_name(first);
  if (second != 0) name += ", " + char_name(second);
  return name;
}

}  // namespace sort

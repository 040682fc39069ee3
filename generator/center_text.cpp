/*
 * Pads a text with centre minus half its length blanks on each side, computed signed and clamped
 * at zero (length 90, centre 38 gives none).
 */
#include "generator/center_text.h"

#include <algorithm>

namespace generator {

std::string CenterText(std::string_view text, int centre) {
  const long half_length = static_cast<long>(text.size() / 2);
  const auto blanks =
      static_cast<std::size_t>(std::max(0L, static_cast<long>(centre) - half_length));
  std::string result(blanks, ' ');
  result.append(text);
  result.append(blanks, ' ');
  return result;
}

}  // namespace generator

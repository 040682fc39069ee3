/*
 * Scans leading blanks, an optional sign, whole digits, then fraction digits, adding them into a
 * double. There is no exponent, so "1e3" reads as 1.
 */
#include "generator/numeric_value.h"

namespace generator {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

double NumericValue(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == ' ') ++at;
  double sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    if (text[at] == '-') sign = -1;
    ++at;
  }
  double value = 0;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    value = value * 10 + (text[at] - '0');
  }
  if (at < text.size() && text[at] == '.') {
    // Each fraction digit weighs a tenth of the one before: "5.25" gives 5 + 0.2 + 0.05.
    double scale = 0.1;
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      value += (text[at] - '0') * scale;
      scale /= 10;
    }
  }
  return sign * value;
}

}  // namespace generator

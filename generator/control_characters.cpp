#include "generator/control_characters.h"

namespace generator {

namespace {

// Below it the ASCII control codes; DEL is the one above.
constexpr unsigned char kFirstPrintable = 32;
constexpr unsigned char kDelete = 127;

}  // namespace

bool IsControlCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < kFirstPrintable || code == kDelete;
}

char ShownCharacter(char c) { return IsControlCharacter(c) ? '?' : c; }

std::string WithControlsShown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) shown += ShownCharacter(c);
  return shown;
}

}  // namespace generator

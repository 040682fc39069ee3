#include "generator/control_characters.h"

#include "platform/dos_path.h"

namespace generator {

namespace {

// The one control character above the printable ASCII range.
constexpr unsigned char kDelete = 127;

}  // namespace

bool IsControlCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < platform::kFirstPrintable || code == kDelete;
}

char ShownCharacter(char c) { return IsControlCharacter(c) ? '?' : c; }

std::string WithControlsShown(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (char c : text) shown += ShownCharacter(c);
  return shown;
}

}  // namespace generator

#include "generator/closing_screen.h"

#include "generator/center_text.h"
#include "generator/generator_config.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr std::string_view preview_intro = "Preview it as callers see it: ";

bool IsShellSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '_' || c == '-' || c == '+' || c == ',';
}

std::string ShellWord(std::string_view name) {
  bool safe = !name.empty();
  std::string shown;
  for (char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code == 127) c = '?';
    if (!IsShellSafe(c)) safe = false;
    if (c == '\'') {
      shown += "'\\''";
    } else {
      shown += c;
    }
  }
  return safe ? shown : "'" + shown + "'";
}

}  // namespace

std::string PreviewLine(std::string_view output_file) {
  std::string line(preview_intro);
  line += viewer_program;
  line += ' ';
  line += ShellWord(output_file);
  return line;
}

void ShowClosing(platform::Console& console, std::string_view output_file) {
  SetColors(console, title_bar);
  console.Print("\n\n");
  console.PrintLine(CenterText(closing_text, screen_centre));
  SetColors(console, normal_text);
  console.PrintLine(PreviewLine(output_file));
}

}  // namespace generator

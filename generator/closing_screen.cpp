/*
 * Builds the end of a run on the screen. ShowClosing prints two line ends, the centred closing bar
 * in title colours and, in normal colours, the preview line, which quotes the output file name for
 * a shell.
 */
#include "generator/closing_screen.h"

#include "generator/center_text.h"
#include "generator/control_characters.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr std::string_view kPreviewIntro = "Preview it as callers see it: ";

bool IsShellSafe(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         c == '.' || c == '_' || c == '-' || c == '+' || c == ',';
}

// Quoting is all or nothing: one character outside the allowed set wraps the whole name in single
// quotes, and each quote inside becomes '\'' so the shell rejoins it. An empty name gives ''.
// Control characters are replaced first, so "A\x1b[2J" gives 'A?[2J'.
std::string ShellWord(std::string_view name) {
  bool safe = !name.empty();
  std::string shown;
  for (char c : WithControlsShown(name)) {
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
  std::string line(kPreviewIntro);
  line += kViewerProgram;
  line += ' ';
  line += ShellWord(output_file);
  return line;
}

void ShowClosing(platform::Console& console, std::string_view output_file) {
  SetColors(console, kTitleBar);
  console.Print("\n\n");
  console.PrintLine(CenterText(kClosingText, kScreenCentre));
  SetColors(console, kNormalText);
  console.PrintLine(PreviewLine(output_file));
}

}  // namespace generator

#include "generator/title_screen.h"

#include <string_view>

#include "generator/center_text.h"
#include "generator/generator_config.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr std::string_view program_title = "TIDEMARK";
constexpr std::string_view subtitle = " Automated Network/Conference Listing Generator ";
constexpr std::string_view purpose_line = "Conference Lists by Message Network";

void PaintCentred(platform::Console& console, int row, std::string_view text) {
  console.MoveTo(row, 1);
  console.PrintLine(CenterText(text, screen_centre));
}

}  // namespace

std::string VersionLine() {
  std::string line = "Version: ";
  line += version_text;
  line += "   Date: ";
  line += date_text;
  return line;
}

void PaintTitleBlock(platform::Console& console) {
  SetColors(console, title_bar);
  PaintCentred(console, program_title_row, program_title);
  SetColors(console, title_subtitle);
  PaintCentred(console, subtitle_row, subtitle);
  SetColors(console, title_text);
  PaintCentred(console, purpose_row, purpose_line);
  PaintCentred(console, version_row, VersionLine());
}

void PaintRuleLine(platform::Console& console) {
  console.MoveTo(rule_row, 1);
  SetColors(console, rule_line);
  console.PrintLine(std::string(rule_length, '_'));
  console.Print("\n");
  SetColors(console, normal_text);
}

}  // namespace generator

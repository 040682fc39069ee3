/*
 * Paints the title screen: centred rows in their own colours, then the rule that closes it before
 * the progress lines.
 */
#include "generator/title_screen.h"

#include <string_view>

#include "generator/center_text.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr std::string_view kProgramTitle = "TIDEMARK";
constexpr std::string_view kSubtitle = " Automated Network/Conference Listing Generator ";
constexpr std::string_view kPurposeLine = "Conference Lists by Message Network";

// The text is centred before it is printed, so each row is printed whole from column 1.
void PaintCentred(platform::Console& console, int row, std::string_view text) {
  console.MoveTo(row, 1);
  console.PrintLine(CenterText(text, kScreenCentre));
}

}  // namespace

std::string VersionLine() {
  std::string line = "Version: ";
  line += kVersionText;
  line += "   Date: ";
  line += kDateText;
  return line;
}

void PaintTitleBlock(platform::Console& console) {
  // Each colour is set before its row, since PaintCentred sets none; the last two rows share
  // kTitleText.
  SetColors(console, kTitleBar);
  PaintCentred(console, kProgramTitleRow, kProgramTitle);
  SetColors(console, kTitleSubtitle);
  PaintCentred(console, kSubtitleRow, kSubtitle);
  SetColors(console, kTitleText);
  PaintCentred(console, kPurposeRow, kPurposeLine);
  PaintCentred(console, kVersionRow, VersionLine());
}

void PaintRuleLine(platform::Console& console) {
  console.MoveTo(kRuleRow, 1);
  SetColors(console, kRuleLine);
  console.PrintLine(std::string(kRuleLength, '_'));
  // This leaves an empty row under the rule, and the normal colours are restored for the progress
  // lines.
  console.Print("\n");
  SetColors(console, kNormalText);
}

}  // namespace generator

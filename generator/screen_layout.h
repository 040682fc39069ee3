// The layout of the generator's screen: colour pairs (foreground on
// background) and the rows of the title screen.
#pragma once

#include <cstddef>

#include "platform/console.h"

namespace generator {

struct ScreenColors {
  int foreground;
  int background;
};

inline constexpr ScreenColors kNormalText{platform::kLightGrey, platform::kBlack};
inline constexpr ScreenColors kTitleBar{platform::kBrightWhite, platform::kBlue};
inline constexpr ScreenColors kTitleSubtitle{platform::kLightCyan, platform::kBlack};
inline constexpr ScreenColors kTitleText{platform::kLightRed, platform::kBlack};
inline constexpr ScreenColors kRuleLine{platform::kLightBlue, platform::kBlack};
inline constexpr ScreenColors kProgressNumber{platform::kLightMagenta, platform::kBlack};
inline constexpr ScreenColors kProgressComplete{platform::kYellow, platform::kBlack};
inline constexpr ScreenColors kErrorMessage{platform::kBrightWhite, platform::kRed};

// Rows of the title block and of the rule line below it; the progress
// lines follow the empty row after the rule.
inline constexpr int kProgramTitleRow = 2;
inline constexpr int kSubtitleRow = 5;
inline constexpr int kPurposeRow = 7;
inline constexpr int kVersionRow = 9;
inline constexpr int kRuleRow = 14;
// Underscores in the rule line.
inline constexpr std::size_t kRuleLength = 79;
// Empty lines above the message of a missing configuration file.
inline constexpr int kNotFoundBlankLines = 3;

// Centre column of every centred line on the generator's screen.
inline constexpr int kScreenCentre = 38;
// Widest stop line for a system failure: one row, without wrapping.
inline constexpr std::size_t kStopLineWidth = 79;


inline void SetColors(platform::Console& console, ScreenColors colors) {
  console.SetColor(colors.foreground, colors.background);
}

}  // namespace generator

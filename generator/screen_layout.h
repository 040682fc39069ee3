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

inline constexpr ScreenColors normal_text{platform::kLightGrey, platform::kBlack};
inline constexpr ScreenColors title_bar{platform::kBrightWhite, platform::kBlue};
inline constexpr ScreenColors title_subtitle{platform::kLightCyan, platform::kBlack};
inline constexpr ScreenColors title_text{platform::kLightRed, platform::kBlack};
inline constexpr ScreenColors rule_line{platform::kLightBlue, platform::kBlack};
inline constexpr ScreenColors progress_number{platform::kLightMagenta, platform::kBlack};
inline constexpr ScreenColors progress_complete{platform::kYellow, platform::kBlack};
inline constexpr ScreenColors error_message{platform::kBrightWhite, platform::kRed};

// Rows of the title block and of the rule line below it; the progress
// lines follow the empty row after the rule.
inline constexpr int program_title_row = 2;
inline constexpr int subtitle_row = 5;
inline constexpr int purpose_row = 7;
inline constexpr int version_row = 9;
inline constexpr int rule_row = 14;
// Underscores in the rule line.
inline constexpr std::size_t rule_length = 79;
// Empty lines above the message of a missing configuration file.
inline constexpr int not_found_blank_lines = 3;

inline void SetColors(platform::Console& console, ScreenColors colors) {
  console.SetColor(colors.foreground, colors.background);
}

}  // namespace generator

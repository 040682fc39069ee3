/*
 * Builds the missing-configuration message and shows it on a cleared screen between four bells.
 */
#include "generator/not_found_screen.h"

#include "generator/board_files.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

// Length of each of the two pauses.
constexpr int kBellPauseSeconds = 1;

}  // namespace

std::string ConfigNotFoundMessage() {
  std::string message = "Configuration File: ";
  message += kConfigFileName;
  message += " Not Found!!!";
  return message;
}

void ShowConfigNotFound(platform::Console& console) {
  console.Clear();
  // The blank lines push the message down the screen before the first bell.
  for (int i = 0; i < kNotFoundBlankLines; ++i) console.Print("\n");
  console.Bell();
  console.Pause(kBellPauseSeconds);
  console.Bell();
  console.PrintLine(ConfigNotFoundMessage());
  console.Bell();
  console.Pause(kBellPauseSeconds);
  console.Bell();
}

}  // namespace generator

#include "generator/not_found_screen.h"

#include "generator/generator_config.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr int bell_pause_seconds = 1;

}  // namespace

std::string ConfigNotFoundMessage() {
  std::string message = "Configuration File: ";
  message += config_file_name;
  message += " Not Found!!!";
  return message;
}

void ShowConfigNotFound(platform::Console& console) {
  console.Clear();
  for (int i = 0; i < not_found_blank_lines; ++i) console.Print("\n");
  console.Bell();
  console.Pause(bell_pause_seconds);
  console.Bell();
  console.PrintLine(ConfigNotFoundMessage());
  console.Bell();
  console.Pause(bell_pause_seconds);
  console.Bell();
}

}  // namespace generator

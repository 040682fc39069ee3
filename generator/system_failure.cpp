#include "generator/system_failure.h"

#include "generator/generator_config.h"
#include "generator/generator_stop.h"
#include "generator/screen_layout.h"

namespace generator {

namespace {

constexpr std::string_view cut_mark = "...";

bool IsControl(char c) {
  const auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

}  // namespace

std::string SystemFailureLine(const platform::Status& status, std::string_view name) {
  std::string line(status.DosText());
  line += ": \"";
  const std::size_t closing_quote = 1;
  const std::size_t room = stop_line_width - line.size() - closing_quote;
  std::string shown;
  for (char c : name) shown += IsControl(c) ? '?' : c;
  if (shown.size() > room) {
    shown.resize(room - cut_mark.size());
    shown += cut_mark;
  }
  line += shown;
  line += '"';
  return line;
}

std::string SystemFailureLine(const platform::Status& status) {
  return std::string(status.DosText());
}

void ShowSystemFailure(platform::Console& console, std::string_view line) {
  if (console.Cursor().column != 1) console.Print("\n");
  SetColors(console, error_message);
  console.PrintLine(line);
  SetColors(console, normal_text);
}

void StopForSystemFailure(platform::Console& console, const platform::Status& status,
                          std::string_view name) {
  ShowSystemFailure(console, SystemFailureLine(status, name));
  throw GeneratorStop{exit_system_failure};
}

}  // namespace generator

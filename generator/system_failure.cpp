/*
 * Builds and shows the red stop line for a failed file or process service, then ends the run by
 * throwing GeneratorStop with the system-failure code.
 */
#include "generator/system_failure.h"

#include "generator/control_characters.h"
#include "generator/cut_mark.h"
#include "generator/exit_codes.h"
#include "generator/generator_stop.h"
#include "generator/screen_layout.h"

namespace generator {

std::string SystemFailureLine(const platform::Status& status, std::string_view name) {
  std::string line(status.DosText());
  line += ": \"";
  const std::size_t closing_quote = 1;
  // This is the room left for the name after reserving the closing quote. Cutting to room minus
  // the cut mark, then appending the mark, makes a long line exactly kStopLineWidth.
  const std::size_t room = kStopLineWidth - line.size() - closing_quote;
  std::string shown = WithControlsShown(name);
  if (shown.size() > room) {
    shown.resize(room - kCutMark.size());
    shown += kCutMark;
  }
  line += shown;
  line += '"';
  return line;
}

std::string SystemFailureLine(const platform::Status& status) {
  return std::string(status.DosText());
}

void ShowSystemFailure(platform::Console& console, std::string_view line) {
  // A new row is started only when the cursor is mid-row, so a stop at column 1 leaves no empty
  // row.
  if (console.Cursor().column != 1) console.Print("\n");
  SetColors(console, kErrorMessage);
  console.PrintLine(line);
  SetColors(console, kNormalText);
}

void StopForSystemFailure(platform::Console& console, const platform::Status& status,
                          std::string_view name) {
  ShowSystemFailure(console, SystemFailureLine(status, name));
  throw GeneratorStop{kExitSystemFailure};
}

}  // namespace generator

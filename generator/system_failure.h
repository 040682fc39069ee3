// Stops for failures of the system's file and process services.
//
// The run ends with one red line naming the failure as the board operator
// knows it ("File not found", "Disk full", ...) and the file or command it
// concerns, e.g.  Disk full: "TEMP"
#pragma once

#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/status.h"

namespace generator {

// The stop line. The name is quoted so that an empty name or blanks at its
// ends stay visible; control characters become "?" so that nothing from a
// configuration file can steer the terminal; a long name is cut with "..."
// to keep the line on one row.
std::string SystemFailureLine(const platform::Status& status, std::string_view name);

// The stop line for a failure that concerns no one file: "Out of memory".
std::string SystemFailureLine(const platform::Status& status);

// Ends the progress line if one is under way and shows `line` as a red bar.
void ShowSystemFailure(platform::Console& console, std::string_view line);

// Shows the stop line (ShowSystemFailure) and throws GeneratorStop.
[[noreturn]] void StopForSystemFailure(platform::Console& console,
                                       const platform::Status& status,
                                       std::string_view name);

// Stops the run when `status` is a failure.
inline void StopIfFailed(platform::Console& console, const platform::Status& status,
                         std::string_view name) {
  if (!status.ok()) StopForSystemFailure(console, status, name);
}

}  // namespace generator

// ConfigError: the display of an error in TMARK.CFG, which ends the run.
//
// The offending line is echoed where the cursor stands (after the
// validation label, or at the top of the cleared screen for a header
// error), then the message lines follow as bright white on red bars. Some
// errors leave an empty line before the colour change, some after it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "generator/config_tables.h"
#include "platform/console.h"

namespace generator {

enum class ConfigErrorKind {
  kInvalidEntry,       // short header, unknown line, SORT= not A or N
  kEntryTooLong,       // NDESC= without ":" or a bad description length
  kInvalidRange,       // NETCONF= or CONF= invalid
  kInvalidColumns,     // COLUMNS= not 1, 3 or 4
  kBottomLineTooLong,  // BLINE= over its limit
  kNetLineTooLong,     // NETLINE= over its limit
  kInvalidColorCode,   // XCNF= and the other colour keys
  kInvalidNumberSide,  // NUMCOL= not LEFT or RIGHT
  kTooManyNetworks,    // an NDESC= line beyond the NetworkTable
  kTooManyRanges,      // a NETCONF= line beyond the RangeTable
  kBadFileName,        // OUTPUT= or, with SEPCNFN=Y, a network code that names no usable file
  kLineTooLong,        // a line longer than any valid one; its first characters are echoed
};

enum class EmptyLine { kNone, kBeforeColorChange, kAfterColorChange };

struct ConfigErrorText {
  EmptyLine empty_line;
  std::vector<std::string> lines;
};

ConfigErrorText ConfigErrorTextFor(ConfigErrorKind kind);

// Echoes `line`, shows the message of `kind` and throws GeneratorStop.
[[noreturn]] void ConfigError(platform::Console& console, std::string_view line,
                              ConfigErrorKind kind);

// The message for a required key ("SORT=") that no line gave.
std::string MissingKeyMessage(std::string_view keyword);

// Shows the missing-key message (no echo) and throws GeneratorStop.
[[noreturn]] void MissingKeyError(platform::Console& console, std::string_view keyword);

}  // namespace generator

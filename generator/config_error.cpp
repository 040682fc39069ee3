/*
 * Shows configuration errors and stops the run. ConfigErrorTextFor gives each kind its message
 * lines and the place of an empty line relative to the switch to error colours. ConfigError prints
 * the offending line, then the message in error colours, restores normal colours and throws
 * GeneratorStop with the configuration-error code. MissingKeyError does the same for a missing
 * keyword, with no line to show. Neither function returns normally.
 */
#include "generator/config_error.h"

#include "generator/config_limits.h"
#include "generator/config_tables.h"
#include "generator/exit_codes.h"
#include "generator/generator_stop.h"
#include "generator/screen_layout.h"
#include "platform/text_file.h"

namespace generator {

namespace {

void ShowMessageLines(platform::Console& console, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) console.PrintLine(line);
}

}  // namespace

ConfigErrorText ConfigErrorTextFor(ConfigErrorKind kind) {
  switch (kind) {
    case ConfigErrorKind::kInvalidEntry:
      return {EmptyLine::kBeforeColorChange,
              {"Invalid Entry in Configuration File", "Correct and Re-Run...."}};
    case ConfigErrorKind::kEntryTooLong:
      return {EmptyLine::kBeforeColorChange, {" Entry too long!!...... "}};
    case ConfigErrorKind::kInvalidRange:
      return {EmptyLine::kAfterColorChange, {" Invalid Entry !!...... "}};
    case ConfigErrorKind::kInvalidColumns:
      return {EmptyLine::kNone, {" Invalid Columns! Only 1, 3 or 4 is Valid "}};
    case ConfigErrorKind::kBottomLineTooLong:
      // The maxima in these messages come from the limit constants, so the text follows any change
      // to those limits.
      return {EmptyLine::kNone,
              {" Too Long! Maximum = " + std::to_string(kMaxBottomLine) + " Characters "}};
    case ConfigErrorKind::kNetLineTooLong:
      return {EmptyLine::kNone,
              {" Too Long! Maximum = " + std::to_string(kMaxNetLine) + " Characters "}};
    case ConfigErrorKind::kInvalidColorCode:
      return {EmptyLine::kNone, {" Invalid Color Codes... "}};
    case ConfigErrorKind::kInvalidNumberSide:
      return {EmptyLine::kNone, {" Valid Entries = LEFT or RIGHT "}};
    // Dropping the lines beyond a table would silently leave networks or
    // ranges out of the listing, so they stop the run like the limits above.
    case ConfigErrorKind::kTooManyNetworks:
      return {EmptyLine::kNone,
              {" Too Many Networks! Maximum = " + std::to_string(kMaxNetworks) + " "}};
    case ConfigErrorKind::kTooManyRanges:
      return {EmptyLine::kNone,
              {" Too Many Ranges! Maximum = " + std::to_string(kMaxRanges) + " "}};
    case ConfigErrorKind::kBadFileName:
      return {EmptyLine::kNone, {" Bad file name "}};
    case ConfigErrorKind::kLineTooLong:
      return {EmptyLine::kNone,
              {" Line Too Long! Maximum = " + std::to_string(platform::kMaxLineLength) +
               " Characters "}};
  }
  // Reached only for a value that is none of the listed kinds, such as a cast integer; it falls
  // back to the generic invalid-entry text.
  return {EmptyLine::kBeforeColorChange,
          {"Invalid Entry in Configuration File", "Correct and Re-Run...."}};
}

void ConfigError(platform::Console& console, std::string_view line, ConfigErrorKind kind) {
  const ConfigErrorText text = ConfigErrorTextFor(kind);
  // The offending line is printed first, in the colours already in effect, so the message that
  // follows sits directly under it.
  console.PrintLine(line);
  // Each kind decides whether its empty line is printed before the switch to error colours, after
  // it, or not at all.
  if (text.empty_line == EmptyLine::kBeforeColorChange) console.Print("\n");
  SetColors(console, kErrorMessage);
  if (text.empty_line == EmptyLine::kAfterColorChange) console.Print("\n");
  ShowMessageLines(console, text.lines);
  // Normal colours are restored before the throw, so any output after the stop is not in error
  // colours.
  SetColors(console, kNormalText);
  throw GeneratorStop{kExitConfigError};
}

// The keyword is quoted as given; for example, keyword OUTPUT gives "'OUTPUT' Entry Missing!".
std::string MissingKeyMessage(std::string_view keyword) {
  std::string message = "'";
  message += keyword;
  message += "' Entry Missing!";
  return message;
}

// Unlike ConfigError, this prints no configuration line and no empty line, only the one message in
// error colours.
void MissingKeyError(platform::Console& console, std::string_view keyword) {
  SetColors(console, kErrorMessage);
  console.PrintLine(MissingKeyMessage(keyword));
  SetColors(console, kNormalText);
  throw GeneratorStop{kExitConfigError};
}

}  // namespace generator

/*
 * Applies one upper-cased configuration line. ApplyKeywordLine finds the first keyword in a fixed
 * table that the line starts with, then calls that keyword's handler with the whole line and the
 * text after the keyword. A handler stores a value in ConfigBeingRead, appends an NDESC= or
 * NETCONF= entry to its table, or, for CONF=, returns a formatted conference line for the caller
 * to write. A failed rule comes back as a ConfigErrorKind, not an exception. Required keys set
 * flags in state.seen, which MissingKeys checks once every line has been applied.
 */
#include "generator/config_keywords.h"

#include <array>
#include <cmath>
#include <utility>

#include "generator/conference_line.h"
#include "generator/config_limits.h"
#include "generator/config_tables.h"
#include "generator/generator_config.h"
#include "generator/numeric_value.h"
#include "generator/record_format.h"

namespace generator {

namespace {

using Handler = KeywordLineResult (*)(std::string_view line, std::string_view value,
                                      ConfigBeingRead& state);

KeywordLineResult Ok() { return {}; }
KeywordLineResult Error(ConfigErrorKind kind) { return {kind, std::nullopt}; }

// Only capitals match; a type typed as "s" still passes because the whole line was upper-cased
// first.
bool IsTypeLetter(std::string_view type) {
  return type == "P" || type == "R" || type == "S" || type == "F";
}

// Splits a "KEY=a:b:c:d" line at the first "=" and the next three ":".
std::optional<std::array<std::string_view, 4>> SplitFourFields(std::string_view line) {
  // Colons are searched from the start of the line, and no keyword contains one, so the first
  // colon lies after "=". The fourth field takes the rest of the line, further colons included,
  // and any field may be empty. For example, "CONF=ABC:MAIN BOARD:0:P" gives ABC, MAIN BOARD, 0
  // and P.
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::size_t first = line.find(':');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = line.find(':', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::size_t third = line.find(':', second + 1);
  if (third == std::string_view::npos) return std::nullopt;
  return std::array<std::string_view, 4>{
      line.substr(equals + 1, first - equals - 1), line.substr(first + 1, second - first - 1),
      line.substr(second + 1, third - second - 1), line.substr(third + 1)};
}

KeywordLineResult ApplyNetworkDescription(std::string_view line, std::string_view,
                                          ConfigBeingRead& state) {
  // Capacity is checked before the line's shape, so a hundredth NDESC= line fails as
  // kTooManyNetworks whatever it holds.
  if (state.networks.network_count() >= kMaxNetworks) {
    return Error(ConfigErrorKind::kTooManyNetworks);
  }
  const std::size_t equals = line.find('=');
  const std::size_t colon = line.find(':');
  if (equals == std::string_view::npos || colon == std::string_view::npos) {
    return Error(ConfigErrorKind::kEntryTooLong);
  }
  const std::string_view code = line.substr(equals + 1, colon - equals - 1);
  // Everything after the first colon is the description, later colons included; the code may be
  // empty, as in NDESC=:XY.
  const std::string_view description = line.substr(colon + 1);
  if (description.size() < kMinNetworkDescription ||
      description.size() > kMaxNetworkDescription) {
    return Error(ConfigErrorKind::kEntryTooLong);
  }
  state.networks.entries.push_back({std::string(code), std::string(description)});
  return Ok();
}

KeywordLineResult ApplyNetworkRange(std::string_view line, std::string_view,
                                    ConfigBeingRead& state) {
  if (state.ranges.range_count() >= kMaxRanges) return Error(ConfigErrorKind::kTooManyRanges);
  const auto fields = SplitFourFields(line);
  if (!fields) return Error(ConfigErrorKind::kInvalidRange);
  const auto [code, low, high, type] = *fields;
  const double low_value = NumericValue(low);
  const double high_value = NumericValue(high);
  // Bounds are compared by value but stored as the typed text; the tests show that an empty low,
  // as in NETCONF=ABC::9:R, passes.
  if (low_value < 0 || high_value < 0 || low_value > high_value || !IsTypeLetter(type)) {
    return Error(ConfigErrorKind::kInvalidRange);
  }
  state.ranges.entries.push_back(
      {std::string(code), std::string(low), std::string(high), std::string(type)});
  return Ok();
}

KeywordLineResult ApplyConference(std::string_view line, std::string_view,
                                  ConfigBeingRead&) {
  const auto fields = SplitFourFields(line);
  if (!fields) return Error(ConfigErrorKind::kInvalidRange);
  const auto [code, name, number_text, type] = *fields;
  // The conference line has room for five characters of number; cutting a
  // longer text would list the conference under a different number.
  if (name.size() < kMinConfName || name.size() > kMaxConfName ||
      number_text.size() > kConferenceNumberWidth || NumericValue(number_text) < 0 ||
      !IsTypeLetter(type)) {
    return Error(ConfigErrorKind::kInvalidRange);
  }
  // CONF= changes no state; the caller writes the returned line to TEMPHOLD.
  return {std::nullopt, ConferenceLine(code, name, type, number_text)};
}

KeywordLineResult ApplyInput(std::string_view, std::string_view value, ConfigBeingRead& state) {
  // Any value is accepted, including an empty one, and a later INPUT= line replaces an earlier
  // one.
  state.config.input_file = value;
  state.seen.input = true;
  return Ok();
}

KeywordLineResult ApplyOutput(std::string_view, std::string_view value, ConfigBeingRead& state) {
  state.config.output_file = value;
  state.seen.output = true;
  return Ok();
}

KeywordLineResult ApplySort(std::string_view, std::string_view value, ConfigBeingRead& state) {
  // The whole value must be the single letter, so "SORT= N" and "SORT=" fail.
  if (value != "A" && value != "N") return Error(ConfigErrorKind::kInvalidEntry);
  state.config.sort_order = value == "A" ? SortOrder::kByName : SortOrder::kByNumber;
  state.seen.sort = true;
  return Ok();
}

KeywordLineResult ApplyNumberSide(std::string_view, std::string_view value,
                                  ConfigBeingRead& state) {
  if (value != "LEFT" && value != "RIGHT") return Error(ConfigErrorKind::kInvalidNumberSide);
  state.config.number_side = value == "LEFT" ? NumberSide::kLeft : NumberSide::kRight;
  state.seen.number_side = true;
  return Ok();
}

KeywordLineResult ApplyBottomLine(std::string_view, std::string_view value,
                                  ConfigBeingRead& state) {
  // The value is stored before its length is checked, so the config holds it even when the line
  // then fails.
  state.config.bottom_line = value;
  if (value.size() > kMaxBottomLine) return Error(ConfigErrorKind::kBottomLineTooLong);
  return Ok();
}

KeywordLineResult ApplyNetLine(std::string_view, std::string_view value,
                               ConfigBeingRead& state) {
  state.config.net_line = value;
  if (value.size() > kMaxNetLine) return Error(ConfigErrorKind::kNetLineTooLong);
  return Ok();
}

// The third character is not checked, so "@XZ0" passes. The last character passes if its byte is
// at most "F", which covers digits, a space, A to F and some punctuation. The unsigned cast stops
// a high byte such as 0xC8 from turning negative and passing.
bool IsValidColorCode(std::string_view value) {
  return value.size() == kColorCodeLength && value.starts_with("@X") &&
         static_cast<unsigned char>(value.back()) <= static_cast<unsigned char>('F');
}

// The member pointer picks the configuration field, which gives each colour key its own handler
// from one body.
template <std::string GeneratorConfig::*field>
KeywordLineResult ApplyColor(std::string_view, std::string_view value, ConfigBeingRead& state) {
  state.config.*field = value;
  if (!IsValidColorCode(value)) return Error(ConfigErrorKind::kInvalidColorCode);
  return Ok();
}

KeywordLineResult ApplyColumns(std::string_view line, std::string_view, ConfigBeingRead& state) {
  // Only the last character of the line counts: COLUMNS=13 gives 3.
  const int columns = static_cast<int>(std::lround(NumericValue(line.substr(line.size() - 1))));
  state.config.columns = columns;
  if (columns != 1 && columns != 3 && columns != 4) {
    return Error(ConfigErrorKind::kInvalidColumns);
  }
  return Ok();
}

KeywordLineResult ApplySeparateFiles(std::string_view, std::string_view value,
                                     ConfigBeingRead& state) {
  // Only a leading "Y" turns the option on, and no line turns it off again.
  if (value.starts_with('Y')) state.config.separate_files = true;
  return Ok();
}

// No keyword text in the table is a prefix of another, so at most one entry can match a line.
// Adding a keyword that prefixes another would make the table order decide which one applies.
struct Keyword {
  std::string_view text;
  Handler apply;
};

// The order of the tests: the first keyword a line begins with decides.
constexpr std::array<Keyword, 19> keywords = {{
    {"NDESC=", ApplyNetworkDescription},
    {"NETCONF=", ApplyNetworkRange},
    {"CONF=", ApplyConference},
    {"INPUT=", ApplyInput},
    {"OUTPUT=", ApplyOutput},
    {"SORT=", ApplySort},
    {"NUMCOL=", ApplyNumberSide},
    {"BLINE=", ApplyBottomLine},
    {"NETLINE=", ApplyNetLine},
    {"XCNF=", ApplyColor<&GeneratorConfig::color_conf_name>},
    {"XTYP=", ApplyColor<&GeneratorConfig::color_conf_type>},
    {"XCFN=", ApplyColor<&GeneratorConfig::color_conf_number>},
    {"XHDB=", ApplyColor<&GeneratorConfig::color_header_box>},
    {"XBBS=", ApplyColor<&GeneratorConfig::color_board_name>},
    {"XNET=", ApplyColor<&GeneratorConfig::color_network>},
    {"XBBG=", ApplyColor<&GeneratorConfig::color_bottom_line>},
    {"XMRE=", ApplyColor<&GeneratorConfig::color_more>},
    {"COLUMNS=", ApplyColumns},
    {"SEPCNFN=", ApplySeparateFiles},
}};

}  // namespace

std::string UpperCaseAscii(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    // Only ASCII a to z change; high bytes pass through unchanged whatever the locale.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

KeywordLineResult ApplyKeywordLine(std::string_view line, ConfigBeingRead& state) {
  for (const Keyword& keyword : keywords) {
    if (line.starts_with(keyword.text)) {
      // The value is passed separately for handlers that need only it; NDESC=, NETCONF=, CONF= and
      // COLUMNS= parse the whole line.
      return keyword.apply(line, line.substr(keyword.text.size()), state);
    }
  }
  // A line with no keyword is an error here, including empty lines and ";" lines; comments are
  // skipped only in the header.
  return Error(ConfigErrorKind::kInvalidEntry);
}

std::vector<std::string_view> MissingKeys(const RequiredKeysSeen& seen) {
  // The array order is the order reported, and FirstMissingKey takes the first entry of this list.
  const std::pair<bool, std::string_view> required[] = {
      {seen.sort, "SORT="}, {seen.number_side, "NUMCOL="}, {seen.input, "INPUT="}, {seen.output, "OUTPUT="}};
  std::vector<std::string_view> missing;
  for (const auto& [was_seen, key] : required) {
    if (!was_seen) missing.push_back(key);
  }
  return missing;
}

std::optional<std::string_view> FirstMissingKey(const RequiredKeysSeen& seen) {
  const std::vector<std::string_view> missing = MissingKeys(seen);
  if (missing.empty()) return std::nullopt;
  return missing.front();
}

}  // namespace generator

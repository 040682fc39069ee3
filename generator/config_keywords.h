// The keyword lines of TMARK.CFG: recognising a line and applying its rule.
//
// A line is upper-cased first; its keyword must start in column 1, and the
// first keyword of the fixed order that the line begins with decides. The
// value is everything after the keyword, verbatim.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/config_error.h"
#include "generator/config_tables.h"
#include "generator/generator_config.h"

namespace generator {

struct RequiredKeysSeen {
  bool sort = false;
  bool number_side = false;
  bool input = false;
  bool output = false;
};

// What the keyword lines fill, and which required keys they gave.
struct ConfigBeingRead {
  GeneratorConfig& config;
  NetworkTable& networks;
  RangeTable& ranges;
  RequiredKeysSeen seen;
};

struct KeywordLineResult {
  std::optional<ConfigErrorKind> error;
  // The conference line a valid CONF= entry adds to TEMPHOLD.
  std::optional<std::string> conference_line;
};

// Converts the letters a to z to capitals; every other byte stays.
std::string UpperCaseAscii(std::string_view text);

// Applies one upper-cased keyword line to `state`. On an error nothing
// further of the line is applied.
KeywordLineResult ApplyKeywordLine(std::string_view line, ConfigBeingRead& state);

// The required keywords that no line gave, in the order "SORT=",
// "NUMCOL=", "INPUT=", "OUTPUT="; a run stops on the first of them.
std::vector<std::string_view> MissingKeys(const RequiredKeysSeen& seen);
std::optional<std::string_view> FirstMissingKey(const RequiredKeysSeen& seen);

}  // namespace generator

// SortParameters and KeyField: what one run of the sort utility does.
//
// Filled once by the entry sequence and the argument parser, completed by
// complete_parameters and the key validation, and only read afterwards,
// except for what the run itself settles: the newline taken from the input
// and eof_mark_seen (the record reader), in_place and, for an in-place
// sort, output_name (sort_run).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sort/newline.h"

namespace sort {

// Most key fields one run can have.
inline constexpr std::size_t kMaxKeyFields = 30;
// A key length meaning "to the end of the record or field".
inline constexpr std::uint16_t kOpenLength = 65535;
// The default /D field delimiter.
inline constexpr Newline kDefaultFieldDelimiter{','};

// The five record formats, numbered as the design numbers them.
enum class RecordFormat : std::uint16_t {
  kPlainLines = 0,
  kKeyedLines = 1,
  kMultiLine = 2,
  kDelimited = 3,
  kFixedLength = 4,
  // No format switch yet; complete_parameters turns it into kPlainLines or
  // kKeyedLines. Kept apart from kPlainLines so that "not given" and "plain
  // lines" can never be mistaken for each other.
  kUnset = 0xFFFF,
};

enum class KeyType : std::uint16_t { kAscii = 0, kLexical = 1 };

// What /S asks for: nothing, the statistics report, or the statistics and
// the running status (/SV).
enum class ReportLevel : std::uint16_t { kNone = 0, kStatistics = 1, kRunningStatus = 2 };

// What the arguments amount to so far. An error is for good; otherwise
// any argument but /? alone asks for a sort (or, with /?, for the
// evaluation report instead of the help screen).
enum class ParameterState : std::uint8_t {
  kNoneGiven,  // nothing, or /? alone
  kGiven,
  kErrors,
};

// Compares the key of `a_length` bytes at `a` with the key of `b_length`
// bytes at `b` over at most `n` positions; the end of a key sorts below
// every byte: -1, 0 or 1.
using KeyCompare = int (*)(const unsigned char* a, std::size_t a_length,
                           const unsigned char* b, std::size_t b_length, std::size_t n);

struct KeyField {
  std::uint16_t field = 0;   // field number minus one
  std::uint16_t column = 0;  // starting column minus one
  std::uint16_t length = kOpenLength;
  KeyType type = KeyType::kAscii;
  bool ascending = true;
  KeyCompare compare = nullptr;  // set by the key validation

  bool operator==(const KeyField& other) const {
    return field == other.field && column == other.column &&
           length == other.length && type == other.type &&
           ascending == other.ascending;
  }
};

struct SortParameters {
  RecordFormat record_format = RecordFormat::kUnset;
  bool reverse_all = false;    // /R
  bool evaluate_only = false;  // /?
  ReportLevel report_level = ReportLevel::kNone;
  // Empty until /N names one or complete_parameters sets CR LF.
  Newline newline;
  // No /N was given: the record reader sets the newline from the input's
  // first line end (LF alone when no CR stands before it), so LF files are
  // lines too. Until then, and for input without any LF, it is CR LF.
  bool newline_from_input = false;
  // One character, or the newline (empty, for "\N", until
  // complete_parameters makes it the newline).
  Newline field_delimiter = kDefaultFieldDelimiter;
  // The /T end-of-record character; 0: an empty line ends a record.
  unsigned char end_line_char = 0;
  std::uint16_t last_field_index = 0;
  std::uint16_t fixed_length = 0;
  std::string input_name;
  std::string output_name;
  bool in_place = false;
  ParameterState parameter_state = ParameterState::kNoneGiven;
  bool eof_mark_seen = false;

  // In the order given; the first is the most important. Never more than
  // kMaxKeyFields.
  std::vector<KeyField> key_fields;
};

}  // namespace sort

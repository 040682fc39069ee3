// SortParameters and KeyField: what one run of the sort utility does.
//
// Filled once by the entry sequence and the argument parser, completed by
// complete_parameters and the key validation, and only read afterwards
// (except eof_mark_seen, which the record reader sets).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class ByteFile;
}

namespace sort {

// Most key fields one run can have.
inline constexpr std::size_t kMaxKeyFields = 30;
// A key length meaning "to the end of the record or field".
inline constexpr std::uint16_t kOpenLength = 65535;
// The default NEWLINE sequence, CR then LF, as a character pair.
inline constexpr std::uint16_t kCrLf = 0x0A0D;
// The default /D field delimiter.
inline constexpr std::uint16_t kDefaultFieldDelimiter = ',';
// The characters taken from one read of a command file.
inline constexpr std::size_t kCommandFilePiece = 79;

enum class RecordFormat : std::uint16_t {
  kUnset = 0,  // before complete_parameters; becomes PlainLines or KeyedLines
  kPlainLines = 0,
  kKeyedLines = 1,
  kMultiLine = 2,
  kDelimited = 3,
  kFixedLength = 4,
};

enum class KeyType : std::uint16_t { kAscii = 0, kLexical = 1 };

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
  std::uint16_t ascending = 1;
  KeyCompare compare = nullptr;  // set by the key validation

  bool operator==(const KeyField& other) const {
    return field == other.field && column == other.column &&
           length == other.length && type == other.type &&
           ascending == other.ascending;
  }
};

struct SortParameters {
  RecordFormat record_format = RecordFormat::kUnset;
  std::uint16_t reverse_all = 0;
  std::uint16_t evaluate_only = 0;
  std::uint16_t report_level = 0;
  // First character in the low byte, second (or 0) in the high byte.
  std::uint16_t newline = 0;
  std::uint16_t field_delimiter = kDefaultFieldDelimiter;
  std::uint16_t end_line_char = 0;
  std::uint16_t last_field_index = 0;
  std::uint16_t fixed_length = 0;
  std::string input_name;
  std::string output_name;
  std::uint16_t in_place = 0;
  std::int16_t parameter_state = 0;
  // Where every message and report goes; nullptr means none (silent mode,
  // or the redirection 2>&-).
  platform::ByteFile* message_stream = nullptr;
  // True when message_stream is a character device (the console).
  bool message_stream_is_console = false;
  std::uint16_t eof_mark_seen = 0;
  std::uint16_t newline_extra = 0;
  std::uint16_t delimiter_extra = 0;

  // In the order given; the first is the most important. Never more than
  // kMaxKeyFields.
  std::vector<KeyField> key_fields;
};

}  // namespace sort

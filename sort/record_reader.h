// RecordReader: the fill, which turns the input byte stream into records.
//
// Each fill reads the input in large blocks into the record buffer, finds
// where each record ends by the record format and appends one Record per
// record to the entries; the bytes stay as they were read (sort/record.h).
// Bytes that do not yet form a whole record are carried to the front of
// the buffer for the next fill. When not even one record fits, the buffer
// grows until it does.
//
// Without /N the first line end of the input sets the newline: LF alone
// when no CR stands before it, CR LF otherwise and for input without LF.
//
// After the input's end of file the input is never read again (on a
// terminal that would wait for a second end of file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"
#include "sort/record.h"
#include "sort/record_buffer.h"
#include "sort/sort_parameters.h"

namespace sort {

class Messages;

// The byte that ends a line in every newline the input can set.
inline constexpr unsigned char kLineFeed = '\n';
inline constexpr unsigned char kCarriageReturn = '\r';

// The Ctrl-Z end-of-file mark that old editors left at the end of a file.
inline constexpr unsigned char kEofMark = 26;

enum class FillStatus { kMoreInput, kInputEnded };

class RecordReader {
 public:
  // `parameters` gets eof_mark_seen set when the input ends at a Ctrl-Z
  // mark. Every reference must outlive the reader.
  RecordReader(SortParameters& parameters, Messages& messages, platform::ByteFile& input);

  // One fill. Clears `entries` and appends at most `entry_limit` records
  // in input order; their bytes lie in `buffer` until the next fill. The
  // buffer grows when not one record fits into it. A read error issues
  // message 17, memory refused for that growth message 16 (both fatal).
  FillStatus fill_buffer(RecordBuffer& buffer, std::vector<Record>* entries,
                         std::size_t entry_limit);

  // The largest stored record length of the last fill.
  std::uint64_t longest_in_fill() const { return longest_in_fill_; }

  // Fixed-length records: the bytes at the end of the input that make no
  // whole record, as read (known once the input has ended).
  const std::string& trailing_bytes() const { return trailing_bytes_; }

 private:
  struct Scan;
  void take_records(Scan& scan);
  void take_final_fragment(Scan& scan);
  void add_record(Scan& scan, std::size_t start, std::size_t next_start);
  bool settle_newline(const Scan& scan);

  SortParameters& parameters_;
  Messages& messages_;
  platform::ByteFile& input_;
  bool end_of_file_ = false;
  std::size_t carry_start_ = 0;
  std::size_t carry_count_ = 0;
  std::uint64_t longest_in_fill_ = 0;
  bool newline_settled_ = false;
  std::string trailing_bytes_;
};

// Makes `newline` the run's newline, and the field delimiter with it when
// the delimiter was the newline.
void adopt_newline(SortParameters& parameters, Newline newline);

}  // namespace sort

// RecordReader: the fill, which turns the input byte stream into records.
//
// Each fill reads the input in large blocks into the record buffer, finds
// where each record ends by the record format, writes the record's
// terminator and inner field marks in place (sort/record.h) and appends one
// Record per record to the entries. Bytes that do not yet form a whole
// record are carried to the front of the buffer for the next fill.
//
// After the input's end of file the input is never read again (on a
// terminal that would wait for a second end of file).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/file_system.h"
#include "platform/status.h"
#include "sort/record.h"
#include "sort/sort_parameters.h"

namespace sort {

class Messages;

// Bytes beyond the buffer's size that a fill may write: the final fragment
// of a multi-line record can get both its missing line end and the empty
// line that ends it, two newline sequences of up to two characters.
inline constexpr std::size_t kRecordBufferSpare = 4;

// The Ctrl-Z end-of-file mark that old editors left at the end of a file.
inline constexpr unsigned char kEofMark = 26;

enum class FillStatus { kMoreInput, kInputEnded };

// Reads up to `count` bytes into `destination`, reading again until `count`
// is reached or a read returns nothing. `*got` is what arrived.
platform::Status read_block(platform::ByteFile& file, unsigned char* destination,
                            std::size_t count, std::size_t* got);

class RecordReader {
 public:
  // `parameters` gets eof_mark_seen set when the input ends at a Ctrl-Z
  // mark. Every reference must outlive the reader.
  RecordReader(SortParameters& parameters, Messages& messages, platform::ByteFile& input);

  // One fill. `buffer` is the record buffer without its spare bytes; the
  // kRecordBufferSpare bytes after it must be writable. Clears `entries`
  // and appends at most `entry_limit` records in input order. A read error
  // issues message 17; a record that cannot fit the buffer while input
  // remains issues message 16 (both fatal).
  FillStatus fill_buffer(std::span<unsigned char> buffer, std::vector<Record>* entries,
                         std::size_t entry_limit);

  // The largest stored record length of the last fill.
  std::uint64_t longest_in_fill() const { return longest_in_fill_; }

 private:
  struct Scan;
  void take_records(Scan& scan);
  void take_final_fragment(Scan& scan);
  void add_record(Scan& scan, std::size_t start, std::size_t next_start);

  SortParameters& parameters_;
  Messages& messages_;
  platform::ByteFile& input_;
  bool end_of_file_ = false;
  std::size_t carry_start_ = 0;
  std::size_t carry_count_ = 0;
  std::uint64_t longest_in_fill_ = 0;
};

}  // namespace sort

// Text lines and fixed-length records on top of a ByteFile.
//
// Lines are read with CR LF or LF endings (a final line without an ending
// still counts) and written with CR LF. Fixed-length record files are read
// and written by record number counted from 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"

namespace platform {

// The line end of every text file these programs write.
inline constexpr std::string_view kLineEnd = "\r\n";

// Where a text file ends: at its last byte, or at a Ctrl-Z mark, which
// editors of the old system left at the end of the files they saved.
enum class TextEnd { kLastByte, kEofMark };

// The Ctrl-Z end-of-file mark.
inline constexpr char kEofMarkByte = 26;

// The longest line ReadLine takes whole, far above any valid line of a
// configuration or command file: a longer one is refused at once, so that
// a file without line ends cannot take memory or time without bound.
inline constexpr std::size_t kMaxLineLength = 64 * 1024;

class LineReader {
 public:
  // With `max_piece` set, a line longer than that is returned in pieces of
  // at most `max_piece` characters, each piece counting as one line.
  explicit LineReader(ByteFile& file, std::size_t max_piece = 0,
                      TextEnd text_end = TextEnd::kLastByte,
                      std::size_t max_line = kMaxLineLength)
      : file_(file), max_piece_(max_piece), text_end_(text_end), max_line_(max_line) {}

  // Reads the next line without its ending. At the end of the file returns
  // ok with `*at_end` true and `*line` empty. Without `max_piece`, a line
  // longer than `max_line` fails with kLineTooLong as soon as its byte
  // after the limit is read; `*line` then holds its first `max_line` bytes
  // and the reader is not to be used further.
  Status ReadLine(std::string* line, bool* at_end);

  // Like ReadLine, but keeps at most `keep` bytes of the line and reads
  // past and drops the rest, so that a file without line ends (a line of
  // gigabytes) cannot take memory without bound. Ignores `max_piece`.
  Status ReadLineKeeping(std::size_t keep, std::string* line, bool* at_end);

  // True when no byte is left to read (a read error also counts as the end;
  // ReadLine then reports it).
  bool AtEnd();

 private:
  bool Fill();
  // What happens to the bytes of a line beyond `limit`.
  enum class LongLine { kSplit, kDrop, kRefuse };
  Status Read(std::size_t limit, LongLine long_line, std::string* line, bool* at_end);

  ByteFile& file_;
  std::size_t max_piece_;
  TextEnd text_end_;
  std::size_t max_line_;
  std::string buffer_;
  std::size_t position_ = 0;
  bool eof_ = false;
  Status error_;
};

// Writes `text` followed by CR LF.
Status WriteLine(ByteFile& file, std::string_view text);

class RecordFile {
 public:
  RecordFile(ByteFile& file, std::size_t record_length)
      : file_(file), record_length_(record_length) {}

  // Reads record `number` (from 1). A record past the end of the file, or
  // cut short by it, fails with kEndOfFile.
  Status Read(std::uint32_t number, std::string* record);

  // Writes record `number` (from 1): `record` padded with blanks or cut to
  // the record length.
  Status Write(std::uint32_t number, std::string_view record);

  std::size_t record_length() const { return record_length_; }

 private:
  ByteFile& file_;
  std::size_t record_length_;
};

}  // namespace platform

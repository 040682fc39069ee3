/*
 * Turns a ByteFile into lines and fixed-length records. LineReader keeps one chunk of the file in
 * buffer_ with position_ as its read point, and a failed file read is kept in error_ and handed
 * back by a later line read. ReadLine and ReadLineKeeping both run the one Read loop, differing
 * only in the limit and in what happens past it. RecordFile seeks to (number - 1) times the record
 * length before each read or write.
 */
#include "platform/text_file.h"

namespace platform {

namespace {
// Bytes taken from the file per read.
constexpr std::size_t kReadChunk = 4096;
}  // namespace

// Reads only when every buffered byte is used, so AtEnd consumes nothing; on a read error the
// bytes just read are dropped, the error goes to error_ and eof_ stops further reads.
bool LineReader::Fill() {
  if (position_ < buffer_.size()) return true;
  if (eof_) return false;
  buffer_.resize(kReadChunk);
  std::size_t got = 0;
  Status status = file_.Read(buffer_.data(), buffer_.size(), &got);
  buffer_.resize(got);
  position_ = 0;
  if (!status.ok()) {
    error_ = status;
    eof_ = true;
    buffer_.clear();
    return false;
  }
  // The mark is searched for in each freshly read chunk and everything from it on is cut; a mark
  // as the chunk's first byte makes Fill report the end at once.
  if (text_end_ == TextEnd::kEofMark) {
    const std::size_t mark = buffer_.find(kEofMarkByte);
    if (mark != std::string::npos) {
      buffer_.resize(mark);
      eof_ = true;  // nothing after the mark is read
      return !buffer_.empty();
    }
  }
  if (got == 0) {
    eof_ = true;
    return false;
  }
  return true;
}

bool LineReader::AtEnd() { return !Fill(); }

Status LineReader::ReadLine(std::string* line, bool* at_end) {
  if (max_piece_ == 0) return Read(max_line_, LongLine::kRefuse, line, at_end);
  return Read(max_piece_, LongLine::kSplit, line, at_end);
}

Status LineReader::ReadLineKeeping(std::size_t keep, std::string* line, bool* at_end) {
  return Read(keep, LongLine::kDrop, line, at_end);
}

Status LineReader::Read(std::size_t limit, LongLine long_line, std::string* line,
                        bool* at_end) {
  line->clear();
  *at_end = false;
  if (!Fill()) {
    *at_end = true;
    return error_;
  }
  while (true) {
    // A failing Fill here ends a last line that had no line end; error_ is ok unless the file read
    // itself failed.
    if (!Fill()) {
      // A final line without a line end still counts.
      return error_;
    }
    char c = buffer_[position_];
    if (c == '\n') {
      ++position_;
      return Status::Ok();
    }
    if (c == '\r') {
      ++position_;
      if (Fill() && buffer_[position_] == '\n') {
        ++position_;
        return Status::Ok();
      }
      // A CR that does not start a line end is ordinary text; it cannot
      // be put back, so it may make a piece one longer than the maximum.
      if (long_line == LongLine::kRefuse && line->size() >= limit) {
        return Status(StatusCode::kLineTooLong,
                      "line longer than " + std::to_string(limit) + " bytes");
      }
      if (long_line == LongLine::kSplit || line->size() < limit) line->push_back(c);
      continue;
    }
    // At the limit kSplit leaves c unread to start the next piece, kRefuse fails and kDrop skips
    // c: with limit 3, "abcdefg" splits into "abc", "def", "g".
    if (line->size() >= limit) {
      if (long_line == LongLine::kSplit) return Status::Ok();
      if (long_line == LongLine::kRefuse) {
        return Status(StatusCode::kLineTooLong,
                      "line longer than " + std::to_string(limit) + " bytes");
      }
      ++position_;
      continue;
    }
    line->push_back(c);
    ++position_;
  }
}

Status WriteLine(ByteFile& file, std::string_view text) {
  std::string line(text);
  line += kLineEnd;
  return file.Write(line);
}

Status RecordFile::Read(std::uint32_t number, std::string* record) {
  record->assign(record_length_, ' ');
  if (number == 0) return Status(StatusCode::kBadFileName, "record 0: records count from 1");
  // The offset is formed in 64 bits so the product cannot wrap; record 2 of length 4 starts at
  // byte 4.
  Status status = file_.Seek(static_cast<std::uint64_t>(number - 1) * record_length_);
  if (!status.ok()) return status;
  std::size_t filled = 0;
  // A read may return fewer bytes than asked, so the loop runs until the record is full; a
  // zero-byte read means the file ended before or inside the record.
  while (filled < record_length_) {
    std::size_t got = 0;
    status = file_.Read(record->data() + filled, record_length_ - filled, &got);
    if (!status.ok()) return status;
    if (got == 0) {
      return Status(StatusCode::kEndOfFile,
                    "record " + std::to_string(number) + ": past the end of the file");
    }
    filled += got;
  }
  return Status::Ok();
}

Status RecordFile::Write(std::uint32_t number, std::string_view record) {
  if (number == 0) return Status(StatusCode::kBadFileName, "record 0: records count from 1");
  std::string fixed(record.substr(0, record_length_));
  fixed.resize(record_length_, ' ');
  Status status = file_.Seek(static_cast<std::uint64_t>(number - 1) * record_length_);
  if (!status.ok()) return status;
  return file_.Write(fixed);
}

}  // namespace platform

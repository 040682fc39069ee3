/*
 * Gathers outgoing bytes in a buffer of kOutputBufferSize bytes and hands them to the target
 * ByteFile given to start. put_record counts each record; for a merge file it puts the prefix from
 * encode_record_length in front of the record. append flushes when the bytes would not fit, and it
 * writes a block at least as large as the buffer straight to the file. A failed write or close
 * issues the fatal write-error message, which does not return.
 */
#include "sort/output_writer.h"

#include <algorithm>
#include <cstring>

#include "sort/merge_file.h"
#include "sort/messages.h"

namespace sort {
OutputWriter::OutputWriter(Messages& messages, SortCounters& counters)
    : messages_(messages), counters_(counters),
      buffer_(kOutputBufferSize) {}

void OutputWriter::start(platform::ByteFile& file, OutputForm form) {
  file_ = &file;
  form_ = form;
  // Resetting used_ discards whatever is still buffered, so the previous target must have been
  // flushed first.
  used_ = 0;
}

void OutputWriter::write_out(const unsigned char* bytes, std::size_t count) {
  if (count == 0) return;
  // ByteFile::Write continues short writes itself and fails only when it
  // could not place every byte.
  if (file_ == nullptr ||
      !file_->Write(reinterpret_cast<const char*>(bytes), count).ok()) {
    messages_.issue_fatal_message(MessageId::kWriteError);
  }
}

void OutputWriter::append(const unsigned char* bytes, std::size_t count) {
  // A block as large as the whole buffer or larger bypasses it: the buffered bytes are written
  // first to keep their order.
  if (count >= buffer_.size()) {
    flush_output();
    write_out(bytes, count);
    return;
  }
  // With 65,000 of the 65,536 bytes used and a count of 1,000, the 65,000 bytes are written first
  // and the 1,000 go to the start of the buffer.
  if (count > buffer_.size() - used_) flush_output();
  std::memcpy(buffer_.data() + used_, bytes, count);
  used_ += count;
}

void OutputWriter::put_bytes(const unsigned char* bytes, std::size_t count) {
  append(bytes, count);
}

void OutputWriter::put_record(const Record& record) {
  ++counters_.records_written;
  if (form_ == OutputForm::kMergeFile) {
    const auto prefix = encode_record_length(record.length);
    if (prefix.size() + record.length <= buffer_.size() - used_) {
      // Both fit: one check instead of two.
      unsigned char* out = buffer_.data() + used_;
      std::memcpy(out, prefix.data(), prefix.size());
      std::memcpy(out + prefix.size(), record.bytes, record.length);
      used_ += prefix.size() + record.length;
      return;
    }
    append(prefix.data(), prefix.size());
    append(record.bytes, record.length);
    return;
  }
  // Records lie as they were read, newline and all.
  append(record.bytes, record.length);
}

void OutputWriter::flush_output() {
  const std::size_t count = used_;
  // used_ is cleared before the write, so the buffer is already empty if the write fails and the
  // fatal message ends the program.
  used_ = 0;
  write_out(buffer_.data(), count);
}

void OutputWriter::close_output() {
  flush_output();
  if (file_ != nullptr && !file_->Close().ok()) {
    messages_.issue_fatal_message(MessageId::kWriteError);
  }
  // With file_ cleared, a later write without a new start goes to write_out's null check and
  // becomes a write error.
  file_ = nullptr;
}

}  // namespace sort

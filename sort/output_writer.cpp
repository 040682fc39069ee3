#include "sort/output_writer.h"

#include <algorithm>
#include <cstring>

#include "sort/merge_file.h"
#include "sort/messages.h"

namespace sort {
namespace {


bool has_field_marks(RecordFormat format) {
  return format == RecordFormat::kMultiLine || format == RecordFormat::kDelimited;
}

}  // namespace

OutputWriter::OutputWriter(const SortParameters& parameters, Messages& messages,
                           SortCounters& counters)
    : parameters_(parameters), messages_(messages), counters_(counters),
      buffer_(kOutputBufferSize) {}

void OutputWriter::start(platform::ByteFile& file, OutputForm form) {
  file_ = &file;
  form_ = form;
  used_ = 0;
}

void OutputWriter::write_out(const unsigned char* bytes, std::size_t count) {
  if (count == 0) return;
  // ByteFile::Write continues short writes itself and fails only when it
  // could not place every byte.
  if (file_ == nullptr ||
      !file_->Write(reinterpret_cast<const char*>(bytes), count).ok()) {
    messages_.issue_message(MessageId::kWriteError);
  }
}

void OutputWriter::append(const unsigned char* bytes, std::size_t count) {
  if (count >= buffer_.size()) {
    flush_output();
    write_out(bytes, count);
    return;
  }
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
  if (parameters_.record_format == RecordFormat::kFixedLength) {
    append(record.bytes, record.length);
    return;
  }
  // The external form is made piece by piece in the output buffer, so the
  // record in the record buffer stays as the comparisons expect it.
  if (record.length < 1u + parameters_.newline_extra) {
    messages_.issue_message(MessageId::kInternalError);
  }
  const std::uint32_t terminator = record.length - 1 - parameters_.newline_extra;
  const unsigned char newline_first = static_cast<unsigned char>(parameters_.newline & 0xFF);
  const unsigned char delimiter_first =
      static_cast<unsigned char>(parameters_.field_delimiter & 0xFF);
  const bool marks = has_field_marks(parameters_.record_format);
  std::uint32_t done = 0;
  while (done < record.length) {
    if (used_ == buffer_.size()) flush_output();
    const std::size_t piece = std::min<std::size_t>(record.length - done, buffer_.size() - used_);
    unsigned char* out = buffer_.data() + used_;
    std::memcpy(out, record.bytes + done, piece);
    if (marks && done < terminator) {
      const std::size_t inner = std::min<std::size_t>(piece, terminator - done);
      std::replace(out, out + inner, kFieldMark, delimiter_first);
    }
    if (terminator >= done && terminator - done < piece) out[terminator - done] = newline_first;
    used_ += piece;
    done += static_cast<std::uint32_t>(piece);
  }
}

void OutputWriter::flush_output() {
  const std::size_t count = used_;
  used_ = 0;
  write_out(buffer_.data(), count);
}

void OutputWriter::close_output() {
  flush_output();
  if (file_ != nullptr && !file_->Close().ok()) messages_.issue_message(MessageId::kWriteError);
  file_ = nullptr;
}

}  // namespace sort

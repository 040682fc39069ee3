// OutputWriter: put_record and flush_output, through which every record of
// the sort and merge phases is written.
//
// Records go through a buffer of kOutputBufferSize bytes to the current
// target file: to the final output as they were read, to a merge file
// behind their length prefix (sort/merge_file.h). The record in the buffer
// is never changed. A failed write or close issues message 19, which is
// fatal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/file_system.h"
#include "sort/record.h"
#include "sort/sort_counters.h"

namespace sort {

class Messages;

// The output buffer: large writes, whatever the entries of a fill leave.
inline constexpr std::size_t kOutputBufferSize = 64 * 1024;

enum class OutputForm {
  kExternal,   // the final output: records as they were read
  kMergeFile,  // a merge file: length prefix and in-buffer form
};

class OutputWriter {
 public:
  // Every reference must outlive the writer.
  OutputWriter(Messages& messages, SortCounters& counters);

  // Makes `file` the target; what was buffered for the previous target
  // must have been flushed.
  void start(platform::ByteFile& file, OutputForm form);

  // Counts the record in records_written and appends it to the buffer.
  void put_record(const Record& record);
  // Appends bytes as they are (a merge file header, trailing input bytes).
  void put_bytes(const unsigned char* bytes, std::size_t count);
  // Writes what is buffered to the target.
  void flush_output();
  // Flushes, then closes the target; a failed close is a write error.
  void close_output();

 private:
  void write_out(const unsigned char* bytes, std::size_t count);
  void append(const unsigned char* bytes, std::size_t count);

  Messages& messages_;
  SortCounters& counters_;
  platform::ByteFile* file_ = nullptr;
  OutputForm form_ = OutputForm::kExternal;
  std::vector<unsigned char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace sort

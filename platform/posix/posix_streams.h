// PosixStreams: descriptors 0, 1 and 2 as ByteFiles.
//
// They are never closed by destruction (the process keeps them to its
// end); a program that calls Close on one closes the descriptor.
#pragma once

#include "platform/posix/posix_byte_file.h"
#include "platform/standard_streams.h"

namespace platform {

class PosixStreams : public StandardStreams {
 public:
  PosixStreams();
  ByteFile& Get(StreamId id) override;
  // A terminal only: /dev/null is a character device too, but a prompt
  // written there would wait for a key that nobody sees the need to press.
  bool IsCharacterDevice(StreamId id) override;
  std::string_view LineEnd() const override { return "\n"; }

 private:
  PosixByteFile& File(StreamId id);

  PosixByteFile input_;
  PosixByteFile output_;
  PosixByteFile error_;
};

}  // namespace platform

// StandardStreams: the process's standard input, output and error.
//
// They are always in binary mode here: no translation of line ends or of
// Ctrl-Z. Redirecting one of them is done by the program opening a file
// through FileSystem and using that file in its place.
#pragma once

#include "platform/file_system.h"

namespace platform {

enum class StreamId { kInput, kOutput, kError };

class StandardStreams {
 public:
  virtual ~StandardStreams() = default;
  virtual ByteFile& Get(StreamId id) = 0;
  // True when the stream is a character device (a terminal), as opposed to
  // a file or a pipe.
  virtual bool IsCharacterDevice(StreamId id) = 0;
  // How text written for a person ends its lines on this system: LF here,
  // CR LF on a DOS console. Data files keep their own bytes whatever this is.
  virtual std::string_view LineEnd() const = 0;
};

}  // namespace platform

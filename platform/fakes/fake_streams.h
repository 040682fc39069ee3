// FakeStreams: standard streams in memory, for tests. Input is set
// beforehand; what the program writes is read back as text.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/fakes/string_file.h"
#include "platform/standard_streams.h"

namespace platform {

class FakeStreams : public StandardStreams {
 public:
  ByteFile& Get(StreamId id) override;
  bool IsCharacterDevice(StreamId id) override;
  // CR LF unless set: the fake stands for a DOS console, whose line ends
  // the message texts of the tests spell out.
  std::string_view LineEnd() const override { return line_end_; }
  void SetLineEnd(std::string line_end) { line_end_ = std::move(line_end); }

  void SetInput(std::string data) { input_.set_contents(std::move(data)); }
  const std::string& output() const { return output_.contents(); }
  const std::string& error() const { return error_.contents(); }
  void SetCharacterDevice(StreamId id, bool is_device);

 private:
  StringFile input_;
  StringFile output_;
  StringFile error_;
  std::map<StreamId, bool> devices_;
  std::string line_end_ = "\r\n";
};

}  // namespace platform

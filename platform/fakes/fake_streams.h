// In-memory standard streams, a string-backed file, a recording process
// runner, a map environment and a settable clock, for tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/environment.h"
#include "platform/process.h"
#include "platform/standard_streams.h"

namespace platform {

// A ByteFile over a string. Reads start at the beginning.
class StringFile : public ByteFile {
 public:
  explicit StringFile(std::string contents = "") : data_(std::move(contents)) {}
  Status Read(char* buffer, std::size_t n, std::size_t* got) override;
  Status Write(const char* data, std::size_t n) override;
  Status Seek(std::uint64_t offset) override;
  Status Size(std::uint64_t* size) override;
  Status Close() override { return Status::Ok(); }
  const std::string& contents() const { return data_; }
  void set_contents(std::string contents) { data_ = std::move(contents); position_ = 0; }

 private:
  std::string data_;
  std::size_t position_ = 0;
};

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

class FakeProcessRunner : public ProcessRunner {
 public:
  using Handler = std::function<Status(std::string_view command_line, ProcessResult* result)>;
  // Without a handler every command "runs" and exits with code 0.
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  using ProcessRunner::Run;
  // The handler may fill result->output, which is kept for kCaptured only.
  Status Run(std::string_view command_line, ChildOutput output, ProcessResult* result) override;
  const std::vector<std::string>& commands() const { return commands_; }

 private:
  Handler handler_;
  std::vector<std::string> commands_;
};

class FakeEnvironment : public Environment {
 public:
  std::optional<std::string> Get(std::string_view name) const override;
  void Set(std::string name, std::string value) { values_[std::move(name)] = std::move(value); }
  void Unset(const std::string& name) { values_.erase(name); }
  std::uint32_t ProcessId() const override { return process_id_; }
  void SetProcessId(std::uint32_t id) { process_id_ = id; }

 private:
  std::map<std::string, std::string, std::less<>> values_;
  std::uint32_t process_id_ = 1;
};

class FakeClock : public Clock {
 public:
  std::int32_t TimeOfDaySeconds() override { return time_of_day_; }
  double MonotonicSeconds() override { return monotonic_; }
  void SetTimeOfDay(std::int32_t seconds) { time_of_day_ = seconds; }
  void Advance(double seconds) { monotonic_ += seconds; time_of_day_ += static_cast<std::int32_t>(seconds); }

 private:
  std::int32_t time_of_day_ = 0;
  double monotonic_ = 0;
};

}  // namespace platform

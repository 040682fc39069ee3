// FakeProcessRunner: a ProcessRunner that starts nothing, for tests. It
// records every command line and lets a handler play the program.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace platform {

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

}  // namespace platform

/*
 * Records each command line, lets the handler fill a result reset to defaults, and drops any
 * output unless it is captured.
 */
#include "platform/fakes/fake_process_runner.h"

namespace platform {

Status FakeProcessRunner::Run(std::string_view command_line, ChildOutput output,
                              ProcessResult* result) {
  commands_.emplace_back(command_line);
  *result = ProcessResult{};
  Status status = handler_ ? handler_(command_line, result) : Status::Ok();
  if (output == ChildOutput::kShared) result->output.clear();
  return status;
}

}  // namespace platform

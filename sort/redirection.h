// Redirection of the message stream by "2>" arguments.
//
// The scan is pure: it takes the command line and gives back the arguments
// left for the parser, the redirection that takes effect (only the first
// one, and only when it is valid) and the problems found, in the order in
// which they were found. Opening the chosen file and reporting the problems
// are separate steps of the entry sequence.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sort/messages.h"

namespace sort {

enum class RedirectionKind {
  kCreate,   // 2>name: the file is created or emptied
  kAppend,   // 2>>name: messages are added to the end of the file
  kSilence,  // 2>&-: no message is written at all
};

struct Redirection {
  RedirectionKind kind = RedirectionKind::kCreate;
  std::string file_name;  // empty for kSilence

  bool operator==(const Redirection&) const = default;
};

enum class RedirectionProblem {
  kInvalid,       // 2>& with anything but "-", or 2> / 2>> without a name
  kMultiple,      // a second or later redirection
  kCannotCreate,  // the first redirection's file cannot be created
};

struct RecordedProblem {
  RedirectionProblem problem;
  std::string file_name;  // for kCannotCreate only

  bool operator==(const RecordedProblem&) const = default;
};

struct RedirectionScan {
  std::vector<std::string> arguments;      // the arguments left to parse
  std::optional<Redirection> redirection;  // the one that takes effect
  std::vector<RecordedProblem> problems;   // in the order found
};

// Removes every "2>" argument (and the name argument after a bare 2> or
// 2>>) from `arguments` and records what they asked for. The scan stops at
// "--": what follows it is kept for the parser as it is.
RedirectionScan scan_redirections(std::span<const std::string> arguments);

// Standard error, the redirection's file or none. When the file cannot be
// created, messages stay on standard error and kCannotCreate is recorded
// in `problems`.
MessageStream open_message_stream(const std::optional<Redirection>& redirection,
                                  platform::Platform& platform,
                                  std::vector<RecordedProblem>& problems);

// Issues one message per problem, the most recent first. The message for
// kCannotCreate is fatal, so problems recorded before it are not reported.
void report_redirection_problems(const std::vector<RecordedProblem>& problems,
                                 Messages& messages);

}  // namespace sort

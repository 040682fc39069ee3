#include "sort/entry_sequence.h"

#include <new>
#include <string_view>

#include "sort/argument_parser.h"
#include "sort/evaluation_report.h"
#include "sort/help_screen.h"
#include "sort/key_validation.h"
#include "sort/messages.h"
#include "sort/redirection.h"
#include "sort/sort_parameters.h"
#include "sort/sort_run.h"

namespace sort {
namespace {

// A first argument starting with ESC switches every message off; a program
// that starts the sort can then run it without any text.
constexpr char kSilentModeMark = 27;
constexpr std::string_view kVersionSwitch = "--version";
// Set by the build from the project's version.
constexpr std::string_view kProgramVersion = TIDEMARK_VERSION;

bool starts_silent_mode(const std::vector<std::string>& arguments) {
  return !arguments.empty() && arguments.front().starts_with(kSilentModeMark);
}

void issue_sign_on(Messages& messages) {
  messages.issue_message(MessageId::kSignOnFirst);
  messages.issue_message(MessageId::kSignOnSecond);
  messages.issue_message(MessageId::kSignOnThird);
}

// Steps before parsing: the redirection, the sign-on and the redirection
// problems. Returns the arguments left for the parser. The sign-on clears
// a band of the screen; in a file, a pipe or a log it would only be
// blanks, so it is written to a terminal alone.
std::vector<std::string> start_messages(const std::vector<std::string>& arguments,
                                        platform::Platform& platform,
                                        SortParameters& parameters,
                                        Messages& messages) {
  RedirectionScan scan = scan_redirections(arguments);
  messages.set_stream(open_message_stream(scan.redirection, platform, scan.problems));
  if (messages.stream_is_console()) issue_sign_on(messages);
  report_redirection_problems(scan.problems, messages);
  if (!scan.problems.empty()) parameters.parameter_state = ParameterState::kErrors;
  return std::move(scan.arguments);
}

// "--version" before any "--" asks for the version line alone.
bool asks_for_version(const std::vector<std::string>& arguments) {
  for (const std::string& argument : arguments) {
    if (argument == kEndOfSwitches) return false;
    if (argument == kVersionSwitch) return true;
  }
  return false;
}

// The version line goes to standard output, where scripts look for it,
// not to the message stream.
int print_version(platform::Platform& platform, Messages& messages) {
  std::string line = "TMARKSRT ";
  line += kProgramVersion;
  line += platform.streams.LineEnd();
  if (!platform.streams.Get(platform::StreamId::kOutput).Write(line).ok()) {
    messages.issue_fatal_message(MessageId::kWriteError);
  }
  return kExitSorted;
}

void parse_all(const std::vector<std::string>& arguments, ArgumentParser& parser,
               SortParameters& parameters) {
  for (const std::string& argument : arguments) {
    parameters.parameter_state =
        add_to_parameter_state(parameters.parameter_state, parser.parse_argument(argument));
  }
  parser.complete_parameters();
}

int run(const std::vector<std::string>& arguments, platform::Platform& platform,
        SortParameters& parameters, Messages& messages) {
  std::vector<std::string> to_parse;
  if (starts_silent_mode(arguments)) {
    to_parse.assign(arguments.begin() + 1, arguments.end());
  } else {
    to_parse = start_messages(arguments, platform, parameters, messages);
  }
  if (asks_for_version(to_parse)) return print_version(platform, messages);
  // Lives for the whole run: the handles that /X opens must stay open.
  ArgumentParser parser(parameters, messages, platform.files);
  parse_all(to_parse, parser, parameters);
  validate_keys(parameters, messages);

  if (parameters.evaluate_only) {
    return parameters.parameter_state == ParameterState::kNoneGiven
               ? help_screen(messages, platform.console)
               : evaluation_report(parameters, messages);
  }
  if (parameters.parameter_state == ParameterState::kErrors) {
    messages.issue_fatal_message(MessageId::kParameterErrors);
  }
  return sort_run(parameters, messages, platform);
}

}  // namespace

int RunSort(const std::vector<std::string>& arguments, platform::Platform& platform) {
  SortParameters parameters;
  // The merge work directory, and the removal that every fatal message runs
  // first, belong to the sort itself (sort_run): nothing before it makes one.
  Messages messages(nullptr, {});
  messages.set_line_end(platform.streams.LineEnd());
  try {
    try {
      return run(arguments, platform, parameters, messages);
    } catch (const std::bad_alloc&) {
      // The work files and directory went as the sort unwound.
      messages.issue_fatal_message(MessageId::kInsufficientMemory);
    }
  } catch (const ProgramExit& exit) {
    return exit.code;
  }
}

}  // namespace sort

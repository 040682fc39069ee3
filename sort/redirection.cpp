/*
 * Splits the "2>" message-stream redirections out of the command line, opens the stream they
 * choose and reports what went wrong with them. scan_redirections works only on strings and its
 * result feeds the other two steps. Its chosen redirection goes to open_message_stream, which may
 * add one more problem to the scan's list. report_redirection_problems is then called on that
 * list.
 */
#include "sort/redirection.h"

#include <cstddef>
#include <string_view>

#include "sort/argument_parser.h"


namespace sort {
namespace {

constexpr std::string_view kRedirectPrefix = "2>";
constexpr std::string_view kSilenceRest = "&-";

bool is_redirection(std::string_view argument) {
  return argument.starts_with(kRedirectPrefix);
}

}  // namespace

RedirectionScan scan_redirections(std::span<const std::string> arguments) {
  RedirectionScan scan;
  bool seen_one = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Only the argument equal to kEndOfSwitches stops the scan, and that argument is kept too, so
    // the parser still sees it.
    if (argument == kEndOfSwitches) {
      // Every argument after "--" is a file name, also one such as 2>x.
      scan.arguments.insert(scan.arguments.end(), arguments.begin() + static_cast<std::ptrdiff_t>(i),
                            arguments.end());
      break;
    }
    if (!is_redirection(argument)) {
      scan.arguments.push_back(arguments[i]);
      continue;
    }
    // After "2>", the rest picks the form: "&" is silence only when exactly "&-" follows, a
    // leading ">" means append, and any other text is the file name.
    std::string_view rest = argument.substr(kRedirectPrefix.size());
    std::optional<Redirection> found;
    if (rest.starts_with('&')) {
      if (rest == kSilenceRest) found = Redirection{RedirectionKind::kSilence, ""};
    } else {
      RedirectionKind kind = RedirectionKind::kCreate;
      if (rest.starts_with('>')) {
        kind = RedirectionKind::kAppend;
        rest.remove_prefix(1);
      }
      if (!rest.empty()) {
        found = Redirection{kind, std::string(rest)};
      } else if (i + 1 < arguments.size()) {
        found = Redirection{kind, arguments[++i]};
      }
    }
    // An invalid redirection also counts as seen. So after {"2>&x", "2>b"} nothing takes effect,
    // and the problems are kInvalid, then kMultiple.
    if (!found) scan.problems.push_back({RedirectionProblem::kInvalid, ""});
    if (seen_one) {
      scan.problems.push_back({RedirectionProblem::kMultiple, ""});
    } else if (found) {
      scan.redirection = std::move(found);
    }
    seen_one = true;
  }
  return scan;
}

MessageStream open_message_stream(const std::optional<Redirection>& redirection,
                                  platform::Platform& platform,
                                  std::vector<RecordedProblem>& problems) {
  MessageStream result;
  // A silenced stream keeps MessageStream's defaults, so it has no stream and no problem is
  // recorded.
  if (redirection && redirection->kind == RedirectionKind::kSilence) return result;
  if (redirection) {
    const platform::OpenMode mode = redirection->kind == RedirectionKind::kAppend
                                        ? platform::OpenMode::kAppend
                                        : platform::OpenMode::kCreate;
    if (platform.files.Open(redirection->file_name, mode, &result.file).ok()) {
      // is_console is left at its default for a file, even when standard error is a console.
      result.stream = result.file.get();
      return result;
    }
    result.file.reset();
    // Only the first redirection can take effect, so its failure is always
    // the earliest problem of the command line.
    problems.insert(problems.begin(),
                    {RedirectionProblem::kCannotCreate, redirection->file_name});
  }
  result.stream = &platform.streams.Get(platform::StreamId::kError);
  result.is_console = platform.streams.IsCharacterDevice(platform::StreamId::kError);
  return result;
}

void report_redirection_problems(const std::vector<RecordedProblem>& problems,
                                 Messages& messages) {
  // The kCannotCreate problem sits at the front, so it is issued last. With {kCannotCreate,
  // kMultiple}, the multiple-redirection message is issued first and then the fatal one.
  for (auto it = problems.rbegin(); it != problems.rend(); ++it) {
    switch (it->problem) {
      case RedirectionProblem::kInvalid:
        messages.issue_message(MessageId::kInvalidRedirection);
        break;
      case RedirectionProblem::kMultiple:
        messages.issue_message(MessageId::kMultipleRedirections);
        break;
      case RedirectionProblem::kCannotCreate:
        messages.issue_fatal_message(MessageId::kCannotCreateOutput,
                                     {std::string_view(it->file_name)});
    }
  }
}

}  // namespace sort

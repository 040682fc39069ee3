/*
 * Turns the arguments after the program name into one Invocation: none means a run, and exactly
 * one argument must match an option exactly. It also supplies the help, version and usage-error
 * texts. FirstUnexpectedArgument picks the argument that a usage error names.
 */
#include "generator/command_line.h"

#include "generator/control_characters.h"


#ifndef TIDEMARK_VERSION
#error "TIDEMARK_VERSION names the release; the build defines it"
#endif

namespace generator {

namespace {

constexpr std::string_view kCheckOption = "--check";
constexpr std::string_view kHelpOption = "--help";
constexpr std::string_view kVersionOption = "--version";

}  // namespace

// Matching is case-sensitive, so "--CHECK" counts as unexpected. For {"--check", "--help"}, index
// 0 is known and first, so index 1 is returned. An empty list or a single known option gives an
// empty view. Any other result points into `arguments`, which must outlive it.
std::string_view FirstUnexpectedArgument(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool known =
        argument == kCheckOption || argument == kHelpOption || argument == kVersionOption;
    if (!known || i > 0) return argument;
  }
  return {};
}

Invocation ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Invocation::kRun;
  // Two or more arguments are an error even when each one is a valid option.
  if (arguments.size() > 1) return Invocation::kUsageError;
  if (arguments[0] == kCheckOption) return Invocation::kCheck;
  if (arguments[0] == kHelpOption) return Invocation::kHelp;
  if (arguments[0] == kVersionOption) return Invocation::kVersion;
  return Invocation::kUsageError;
}

std::string HelpText() {
  return "Usage: TIDEMARK            write the conference listing\n"
         "       TIDEMARK --check    check TMARK.CFG and the INPUT= file, write nothing\n"
         "       TIDEMARK --help | --version\n"
         "\n"
         "Run it in the board's directory: it reads TMARK.CFG there and writes the\n"
         "listing file that OUTPUT= names. --check lists every problem it finds, one\n"
         "per line with its line number, and a summary.\n"
         "\n"
         "Exit codes: 0 done (for --check: a run would succeed), 1 TMARK.CFG not\n"
         "found, 2 an error in TMARK.CFG or a bad argument, 3 a file or process\n"
         "service failed, 4 the sort program failed, 5 another run holds the\n"
         "board, 128 plus the signal number when a signal ended the run.\n"
         "\n"
         "The manual: man TIDEMARK\n";
}

// The version is joined by literal concatenation, so the build must define TIDEMARK_VERSION as a
// string literal.
std::string VersionText() { return "TIDEMARK " TIDEMARK_VERSION "\n"; }

std::string UsageErrorText(std::string_view argument) {
  std::string text = "TIDEMARK: unknown argument \"";
  // The argument comes from the caller's command line, so its control characters are shown as
  // visible characters rather than sent to the terminal.
  text += WithControlsShown(argument);
  text += "\"; TIDEMARK --help shows the usage\n";
  return text;
}

}  // namespace generator

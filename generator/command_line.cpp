#include "generator/command_line.h"

#include "generator/generator_config.h"

#ifndef TIDEMARK_VERSION
#error "TIDEMARK_VERSION names the release; the build defines it"
#endif

namespace generator {

namespace {

constexpr std::string_view check_option = "--check";
constexpr std::string_view help_option = "--help";
constexpr std::string_view version_option = "--version";

}  // namespace

std::string_view FirstUnexpectedArgument(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool known =
        argument == check_option || argument == help_option || argument == version_option;
    if (!known || i > 0) return argument;
  }
  return {};
}

Invocation ParseCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Invocation::kRun;
  if (arguments.size() > 1) return Invocation::kUsageError;
  if (arguments[0] == check_option) return Invocation::kCheck;
  if (arguments[0] == help_option) return Invocation::kHelp;
  if (arguments[0] == version_option) return Invocation::kVersion;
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

std::string VersionText() { return "TIDEMARK " TIDEMARK_VERSION "\n"; }

std::string UsageErrorText(std::string_view argument) {
  std::string text = "TIDEMARK: unknown argument \"";
  for (char c : argument) {
    const auto code = static_cast<unsigned char>(c);
    text += code < 32 || code == 127 ? '?' : c;
  }
  text += "\"; TIDEMARK --help shows the usage\n";
  return text;
}

}  // namespace generator

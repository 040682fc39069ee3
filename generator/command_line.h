// The generator's command line: none for a run, or one of a few options.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace generator {

enum class Invocation {
  kRun,         // no arguments: write the listing
  kCheck,       // --check: report every problem of the configuration
  kHelp,        // --help
  kVersion,     // --version
  kUsageError,  // anything else
};

// What the arguments after the program name ask for.
Invocation ParseCommandLine(const std::vector<std::string>& arguments);

// The argument a usage error names: the first that is not an option, or
// the second of two options.
std::string_view FirstUnexpectedArgument(const std::vector<std::string>& arguments);

// The text of --help, with a line end after each line.
std::string HelpText();

// "TIDEMARK <version>" and a line end.
std::string VersionText();

// The line for an argument that is not understood; it names --help.
std::string UsageErrorText(std::string_view argument);

}  // namespace generator

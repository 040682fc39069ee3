// TMARKSRT: the external sort utility.
#include <string>
#include <vector>

#include "platform/platform.h"
#include "sort/entry_sequence.h"

namespace {
// The internal-error exit code: without its standard streams the program
// cannot even report what went wrong.
constexpr int kExitWithoutStandardStreams = 255;
}  // namespace

int main(int argc, char** argv) {
  if (!platform::PrepareProcess().ok()) return kExitWithoutStandardStreams;
  std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  // People on this system name the files: their names follow its rules.
  return sort::RunSort(arguments,
                       platform::DefaultPlatform(argc > 0 ? argv[0] : "", platform::NameRules::kPosix,
                                                 platform::TerminalModeOfThisProcess()));
}

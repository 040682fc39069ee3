// TIDEMARK: the conference listing generator.
#include "generator/driver.h"
#include "generator/exit_codes.h"
#include "platform/platform.h"

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
  // Without its standard streams the program has no screen to report on.
  if (!platform::PrepareProcess().ok()) return generator::kExitSystemFailure;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  platform::Platform& host = platform::DefaultPlatform(
      argc > 0 ? argv[0] : "", platform::NameRules::kDos, platform::TerminalModeOfThisProcess());
  return generator::RunTidemark(host, arguments);
}

// TIDEMARK: the conference listing generator.
#include "generator/driver.h"
#include "generator/generator_config.h"
#include "platform/platform.h"

int main(int argc, char* argv[]) {
  // Without its standard streams the program has no screen to report on.
  if (!platform::PrepareProcess().ok()) return generator::exit_system_failure;
  return generator::RunGenerator(platform::DefaultPlatform(argc > 0 ? argv[0] : ""));
}

// RunGenerator: the whole run of the listing generator, start to end.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace generator {

// Runs the generator in the current directory and returns the program's
// exit code (see generator_config.h). Every stop of the run ends here.
int RunGenerator(platform::Platform& platform);

// The program: `arguments` are those after the program's name. None runs
// the generator; --check, --help and --version do what they say; anything
// else is a usage error (exit code 2) that touches nothing.
int RunTidemark(platform::Platform& platform, const std::vector<std::string>& arguments);

}  // namespace generator

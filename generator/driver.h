// RunGenerator: the whole run of the listing generator, start to end.
#pragma once

#include "platform/platform.h"

namespace generator {

// Runs the generator in the current directory and returns the program's
// exit code (see generator_config.h). Every stop of the run ends here.
int RunGenerator(platform::Platform& platform);

}  // namespace generator

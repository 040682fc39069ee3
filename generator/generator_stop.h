// GeneratorStop: the end of a run from deep inside a stage.
//
// Every error of the generator is fatal. The code that finds it shows its
// message and throws GeneratorStop; only RunGenerator catches it, after the
// run's open files have been closed by unwinding, and returns the exit
// code. Tests can therefore run whole stages and look at the screen.
#pragma once

namespace generator {

struct GeneratorStop {
  int exit_code;
};

}  // namespace generator

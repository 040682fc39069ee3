// ValidateConfig: the validation stage of a run.
#pragma once

#include "generator/generator_run.h"

namespace generator {

// Reads every keyword line of TMARK.CFG (all lines after the first three),
// fills the configuration and tables of `run`, creates TEMPHOLD with one
// conference line per CONF= entry and leaves it open in run.temphold.
// The first error found stops the run.
void ValidateConfig(GeneratorRun& run);

}  // namespace generator

// sort_run: the back of the entry sequence, from opening the files to the
// exit code.
//
// Opens the input and the output (or uses the standard streams when no
// file was named), runs sort_and_merge and appends the Ctrl-Z mark when the
// input ended at one. A named output file, and the input of an in-place
// sort, is replaced by its sorted work file only after every byte was
// written and the file closed (replacement_file.h); on any failure it
// stays as it was and the work file is removed. Only a FIFO or a device
// named as the output is written directly.
#pragma once

#include "platform/platform.h"
#include "sort/messages.h"
#include "sort/sort_parameters.h"
#include "sort/sort_phase.h"

namespace sort {

// Sorts as `parameters` say and returns the exit code (kExitSorted); every
// failure ends the program through its message. REQUIRES: the parameters
// are complete and valid.
int sort_run(SortParameters& parameters, Messages& messages, platform::Platform& platform,
             const MemoryRequest& request = {});

}  // namespace sort

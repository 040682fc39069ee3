// sort_run: the back of the entry sequence, from opening the files to the
// exit code.
//
// Opens the input and the output (or uses the standard streams when no
// file was named), runs sort_file, appends the Ctrl-Z mark when the input
// ended at one and, for an in-place sort, replaces the input with the
// sorted work file. An in-place sort never loses the input: the work file
// is created under a free name, and it replaces the input in one step only
// after every byte was written and the file closed; on any failure the
// input stays as it was and the work file is removed.
#pragma once

#include "platform/platform.h"
#include "sort/messages.h"
#include "sort/sort_parameters.h"
#include "sort/sort_phase.h"

namespace sort {

// Work-file names tried for an in-place sort after "name.$$$": "name.$01"
// up to "name.$99".
inline constexpr int kInPlaceAlternateNames = 99;

// Sorts as `parameters` say and returns the exit code (kExitSorted); every
// failure ends the program through its message. REQUIRES: the parameters
// are complete and valid.
int sort_run(SortParameters& parameters, Messages& messages, platform::Platform& platform,
             const MemoryRequest& request = {});

}  // namespace sort

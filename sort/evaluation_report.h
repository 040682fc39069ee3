// The evaluation report: what a run with the given parameters would do,
// shown for /? with other parameters instead of sorting.
#pragma once

#include <string_view>

#include "sort/sort_parameters.h"

namespace sort {

class Messages;

// True when the two file names are the same text without regard to letter
// case: such a pair names one file, which is then sorted in place.
bool same_file_name(std::string_view a, std::string_view b);

// Writes the report to the message stream (nothing when there is none) from
// the completed and validated parameters, and returns the exit code for it.
// Never opens a file.
int evaluation_report(const SortParameters& parameters, Messages& messages);

}  // namespace sort

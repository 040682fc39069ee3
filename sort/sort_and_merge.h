// sort_and_merge: one input sorted into one output, stage by stage.
//
// The sort phase (sort/sort_phase.h) sorts the input into the output or
// into merge files; when it left merge files, the merge phase
// (sort/merge_phase.h) merges them into the output. Then come the bytes
// after the last whole fixed-length record, the removal of the merge work
// directory and, when asked for, the statistics report
// (sort/statistics_report.h). Every failure ends the program through its
// fatal message.
#pragma once

#include "platform/environment.h"
#include "platform/file_system.h"
#include "sort/sort_counters.h"
#include "sort/sort_parameters.h"
#include "sort/sort_phase.h"

namespace sort {

class Messages;
class WorkFiles;

// Sorts `io.input` into `io.output` and returns the run's counters. The
// work directory is gone when it returns.
SortCounters sort_and_merge(SortParameters& parameters, Messages& messages,
                            platform::FileSystem& files, WorkFiles& work_files,
                            platform::Clock& clock, const SortIo& io,
                            const MemoryRequest& request = {});

}  // namespace sort

// Merge phase: the sorted merge files of the sort phase into the final
// output.
//
// Each pass opens a stretch of neighbouring runs (sort/merge_plan.h), shares
// the record buffer among them and merges them, either into the final
// output or, when not all of them can be open or fit at once, into a new
// merge file that takes their place. Records that compare equal come out in
// the order of the input data, whatever the number of runs and passes.
// Merged files are deleted at the end of each pass; every merge file is
// named through WorkFiles, so a fatal message removes whatever is left.
#pragma once

#include <vector>

#include "platform/file_system.h"
#include "sort/merge_file.h"
#include "sort/messages.h"
#include "sort/record_buffer.h"
#include "sort/record_compare.h"
#include "sort/sort_counters.h"
#include "sort/sort_parameters.h"
#include "sort/merge_work_files.h"

namespace sort {

struct MergeContext {
  const SortParameters& parameters;
  Messages& messages;
  platform::FileSystem& files;
  WorkFiles& work_files;
  SortCounters& counters;
  RecordComparator& compare;
  RecordBuffer& record_buffer;  // grows when two runs' longest records need it
  std::vector<MergeRun> runs;              // in input order
  platform::ByteFile& final_output;
};

// Merges every run of `context` into final_output and deletes the merged
// files. The record buffer grows first when the two longest records of the
// runs do not fit into it together (memory refused: message 16); counts
// merge_passes, merge_files_created and (when a report is requested)
// merge_comparisons; issues the running status with /SV. Every failure
// goes through context.messages: the fatal ones end the program.
// REQUIRES: at least two runs; fewer is a fault of the program (message
// 23, fatal).
void merge_phase(MergeContext& context);

}  // namespace sort

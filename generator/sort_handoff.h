// SortConferenceRecords: has the conference lines sorted by the sort
// program and turns the sorted lines into the listing records of THOLD.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/generator_run.h"
#include "platform/process.h"

namespace generator {

// The command lines that start the sort program: TEMPHOLD into tempx for
// SORT=A, CONFSEQ in place for SORT=N.
inline constexpr std::string_view kSortByNameCommand = "TMARKSRT TEMPHOLD tempx";
// The file that command line makes, spelled as the sort program creates it.
inline constexpr std::string_view kSortedByNameFile = "tempx";
inline constexpr std::string_view kSortByNumberCommand = "TMARKSRT CONFSEQ";

// The stop line for a sort program that ended as `result` says, or nothing
// when it sorted (exit code 0).
std::optional<std::string> SortFailureLine(const platform::ProcessResult& result,
                                           std::string_view command_line);

// The lines of what the sort program wrote, for the screen: CR, LF and CR
// LF all end a line, lines of blanks are dropped (the sort's sign-on when
// it believed it wrote to a screen), trailing blanks go, and control
// characters become "?".
std::vector<std::string> SortMessageLines(std::string_view output);

// The sorting stage: runs the sort program on the conference lines of
// TEMPHOLD (rearranged into CONFSEQ first for SORT=N), checks that it
// sorted, and writes one listing record per sorted line into THOLD,
// run.conference_line_count records in all.
void SortConferenceRecords(GeneratorRun& run);

}  // namespace generator

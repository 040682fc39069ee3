// ReadConfigHeader: the board name from the header lines of TMARK.CFG.
#pragma once

#include <string_view>

#include "generator/generator_run.h"

namespace generator {

// Takes the first three lines that do not begin with ";": the board's
// name, kept as typed, and two reserved lines. Sets board_name and
// list_title, and header_physical_lines to the number of lines taken,
// comment lines included. A file with fewer such lines stops the run with a
// configuration error.
void ReadConfigHeader(GeneratorRun& run);

// A line that the header reader skips: one that begins with ";".
bool IsHeaderComment(std::string_view line);

}  // namespace generator

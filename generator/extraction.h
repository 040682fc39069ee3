// ExtractConferenceNames: the conference names of the board into TEMP.
//
// The board's conference definition file holds 33 lines per conference,
// the first of them the name. Each name goes to TEMP as a 74-byte record,
// record n holding conference n - 1.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "generator/generator_run.h"
#include "generator/record_format.h"

namespace generator {

// The name line as a TEMP record: cut or blank-padded to 74 characters,
// NUL bytes turned into blanks, everything else as read.
std::string ConferenceNameField(std::string_view line);

// The extraction stage. Reads the file named by INPUT=, writes TEMP and
// leaves it open in run.temp for random access. Returns the number of
// names extracted. The count is 32 bits wide: a file of more than 32767
// conferences is read to its end like any other, and record creation lists
// only those up to kMaxConferences.
std::int32_t ExtractConferenceNames(GeneratorRun& run);

}  // namespace generator

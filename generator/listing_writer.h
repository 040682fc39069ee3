// CreateConferenceListing: the listing stage, from THOLD to the listing
// file and, with SEPCNFN=Y, one file per network.
//
// The files are written under temporary names in the current directory and
// renamed into place only when the whole listing is written and closed, so
// a run that stops leaves the previous listing as it was.
#pragma once

#include <string>

#include "generator/config_tables.h"
#include "generator/generator_run.h"

namespace generator {

// The listing stage: one pass over THOLD per network of the NetworkTable.
// A failure stops the run and removes the temporary files.
void CreateConferenceListing(GeneratorRun& run);

}  // namespace generator

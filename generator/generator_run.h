// GeneratorRun: what one run of the generator carries from stage to stage.
//
// The configuration and tables are filled by the first stages and read by
// the later ones; the two work files that stay open across a stage
// boundary are owned here, so a stop anywhere closes them on its way out.
#pragma once

#include <memory>

#include "generator/config_limits.h"
#include "generator/config_tables.h"
#include "generator/generator_config.h"
#include "platform/platform.h"

namespace generator {

struct GeneratorRun {
  explicit GeneratorRun(platform::Platform& host) : platform(host) {}

  platform::Platform& platform;
  GeneratorConfig config;
  NetworkTable networks;
  RangeTable ranges;
  // Open for writing from validation to the end of record creation.
  std::unique_ptr<platform::ByteFile> temphold;
  // Open for random access from extraction to the end of record creation.
  std::unique_ptr<platform::ByteFile> temp;
  // Physical lines of TMARK.CFG that the header took, comments among
  // them: the keyword section begins after them.
  int header_physical_lines = kConfigHeaderLines;
  // Set once the start-up clean-up begins: from then on the run's end
  // removes the work files.
  bool makes_work_files = false;
  // Lines written to TEMPHOLD so far.
  int conference_line_count = 0;
};

}  // namespace generator

// TMARK.CFG validation and the extraction of conference names, through the
// whole generator run on the in-memory platform, with a stand-in for the
// sort program. Every run ends with one of the generator's exit codes, no
// file open, and after a complete run no work file left.
//
// Input: TMARK.CFG; after a section mark, CONFS.DAT (the INPUT= file of the
// seeds).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "generator/driver.h"
#include "generator/exit_codes.h"
#include "generator/generator_config.h"
#include "generator/run_files.h"
#include "generator/sort_stand_in_test_util.h"
#include "platform/fakes/disk_space_limit.h"
#include "platform/fakes/fake_platform.h"

namespace {

// Enough room for the sample board's listing, not for a runaway one.
constexpr std::size_t kDiskSpace = 4 * 1024 * 1024;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> sections = fuzz::Sections(data, size, 2);
  platform::FakePlatform fake;
  generator::InstallSortStandIn(fake);
  platform::DiskSpaceLimit disk(fake.files, kDiskSpace);
  platform::Platform with_disk = platform::WithFiles(fake.platform, disk);
  fake.files.SetFile("TMARK.CFG", sections[0]);
  fake.files.SetFile("CONFS.DAT", sections[1]);

  const int exit_code = generator::RunGenerator(with_disk);
  FUZZ_CHECK(exit_code == generator::kExitSuccess || exit_code == generator::kExitConfigMissing ||
                 exit_code == generator::kExitConfigError ||
                 exit_code == generator::kExitSystemFailure ||
                 exit_code == generator::kExitSortFailure,
             "exit code " + std::to_string(exit_code));
  FUZZ_CHECK(fake.files.open_files() == 0, "files left open");
  if (exit_code == generator::kExitSuccess) {
    for (const std::string& name : fake.files.FileNames()) {
      FUZZ_CHECK(!generator::IsLeftoverFileName(name), "work file left: " + name);
    }
  }
  return 0;
}

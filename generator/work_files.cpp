/*
 * Names, creates, opens and deletes the run's work files. Every failure goes through StopIfFailed,
 * so it shows a stop line and ends the run. Created files are registered for removal on interrupt,
 * and deletion unregisters them.
 */
#include "generator/work_files.h"

#include "generator/generator_config.h"
#include "generator/system_failure.h"

namespace generator {

std::string NetworkTempFile(std::size_t network_number) {
  std::string number = std::to_string(network_number);
  // The number always has at least two digits: 7 gives "07", 12 stays "12", and a three-digit
  // number is not cut.
  if (number.size() < 2) number.insert(0, 1, '0');
  return std::string(network_temp_prefix) + number + std::string(network_temp_suffix);
}

std::vector<std::string> LeftoverFileNames() {
  std::vector<std::string> names(work_files.begin(), work_files.end());
  names.emplace_back(confseq_backup_file);
  names.emplace_back(listing_temp_file);
  for (std::size_t k = 1; k <= max_networks; ++k) names.push_back(NetworkTempFile(k));
  return names;
}

void DeleteWorkFiles(platform::Platform& host) {
  // Stops at the first file that cannot be deleted; the list includes one temporary name for each
  // possible network.
  for (const std::string& name : LeftoverFileNames()) DeleteWorkFile(host, name);
}

std::unique_ptr<platform::ByteFile> CreateWorkFile(platform::Platform& host,
                                                   std::string_view name) {
  std::unique_ptr<platform::ByteFile> file;
  // The name is registered for removal on interrupt only after the open succeeded, since a failed
  // open throws first.
  StopIfFailed(host.console, host.files.Open(name, platform::OpenMode::kCreateNew, &file), name);
  host.interrupts.RemoveFileOnInterrupt(name);
  return file;
}

void DeleteWorkFile(platform::Platform& host, std::string_view name) {
  // Links and every letter-case spelling go; what a link points to stays.
  int removed = 0;
  StopIfFailed(host.console, host.files.DeleteEverySpelling(name, &removed), name);
  host.interrupts.Forget(name);
}

std::unique_ptr<platform::ByteFile> OpenInputFile(platform::Platform& host,
                                                  std::string_view name) {
  host.console.Flush();
  return OpenWorkFile(host, name);
}

std::unique_ptr<platform::ByteFile> OpenWorkFile(platform::Platform& host, std::string_view name) {
  std::unique_ptr<platform::ByteFile> file;
  StopIfFailed(host.console, host.files.OpenRegular(name, &file), name);
  return file;
}

}  // namespace generator

/*
 * Manages a run's files on the platform's file system. It names and deletes what a stopped run can
 * leave behind, creates new work and temporary files, and opens files for reading. Each file it
 * creates is registered with host.interrupts for removal on an interrupt, and each deletion passes
 * the name to Forget.
 */
#include "generator/run_files.h"

#include "generator/board_files.h"
#include "generator/system_failure.h"

namespace generator {

namespace {

// The work file names followed by the sort program's CONFSEQ backup, built afresh on each call.
std::vector<std::string> FixedLeftoverNames() {
  std::vector<std::string> names(kWorkFiles.begin(), kWorkFiles.end());
  names.emplace_back(kConfseqBackupFile);
  return names;
}

// The temporary listing files of stopped runs in the current directory.
platform::Status ListTempListings(platform::FileSystem& files, std::vector<std::string>* names) {
  names->clear();
  for (std::string_view pattern : kTempListingPatterns) {
    std::vector<std::string> found;
    // A failing pattern returns at once, leaving the names found by earlier patterns in *names.
    if (platform::Status status = files.List("", pattern, &found); !status.ok()) return status;
    names->insert(names->end(), found.begin(), found.end());
  }
  return platform::Status::Ok();
}

}  // namespace

std::string NetworkTempStem(std::size_t network_number) {
  std::string number = std::to_string(network_number);
  // Pads to two digits only: 7 gives "07", 12 gives "12", and 123 stays "123".
  if (number.size() < 2) number.insert(0, 1, '0');
  return std::string(kNetworkTempStem) + number;
}

bool IsLeftoverFileName(std::string_view name) {
  for (const std::string& leftover : FixedLeftoverNames()) {
    if (platform::SameIgnoringCase(leftover, name)) return true;
  }
  for (std::string_view pattern : kTempListingPatterns) {
    if (platform::MatchesWildcard(pattern, name)) return true;
  }
  return false;
}

void DeleteWorkFiles(platform::Platform& host) {
  for (const std::string& name : FixedLeftoverNames()) DeleteWorkFile(host, name);
  std::vector<std::string> temp_listings;
  // A failure to list the directory stops the run, reported against "." for the current directory.
  StopIfFailed(host.console, ListTempListings(host.files, &temp_listings), ".");
  for (const std::string& name : temp_listings) DeleteWorkFile(host, name);
}

void DeleteWorkFilesQuietly(platform::Platform& host) {
  std::vector<std::string> names = FixedLeftoverNames();
  std::vector<std::string> temp_listings;
  // If listing fails, only the fixed names are deleted, and the temporary listings wait for the
  // next start-up.
  if (ListTempListings(host.files, &temp_listings).ok()) {
    names.insert(names.end(), temp_listings.begin(), temp_listings.end());
  }
  for (const std::string& name : names) {
    int removed = 0;
    // Already ending: what cannot go now goes at the next start-up.
    (void)host.files.DeleteEverySpelling(name, &removed);
    host.interrupts.Forget(name);
  }
}

std::unique_ptr<platform::ByteFile> CreateUniqueTempFile(platform::Platform& host,
                                                         std::string_view directory,
                                                         std::string_view stem,
                                                         std::string* name) {
  std::unique_ptr<platform::ByteFile> file;
  platform::Status status;
  // Stops at the first status other than kAlreadyExists, whether success or another error. For
  // example, stem TMLIST with TMLIST-1.$$$ present opens TMLIST-2.$$$. If every number up to
  // kMaxTempNameAttempts is taken, the last kAlreadyExists status stops the run.
  for (int number = 1; number <= kMaxTempNameAttempts; ++number) {
    *name = std::string(directory) + std::string(stem) + std::string(kTempNumberMark) + std::to_string(number) +
             std::string(kTempSuffix);
    status = host.files.Open(*name, platform::OpenMode::kCreateNew, &file);
    if (status.code() != platform::StatusCode::kAlreadyExists) break;
  }
  StopIfFailed(host.console, status, *name);
  host.interrupts.RemoveFileOnInterrupt(*name);
  return file;
}

std::unique_ptr<platform::ByteFile> CreateWorkFile(platform::Platform& host,
                                                   std::string_view name) {
  std::unique_ptr<platform::ByteFile> file;
  // kCreateNew refuses any file already there under that name.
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

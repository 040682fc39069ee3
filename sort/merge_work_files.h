// WorkFiles: the merge work directory and the names of its numbered merge
// files.
//
// The directory is made lazily, under the first of VLTMP, TMP, TEMP and
// TMPDIR that is set (else in the current directory), on the first request
// for a merge file name, and removed with every file in it by remove() or
// on destruction: once, and only when this object made it. A directory that was already there is never touched, but for
// one that a killed run left (remove_abandoned). While the directory
// exists this run holds a lock on it. Constructing a WorkFiles makes every
// fatal message of `messages` remove the directory first; `messages` must
// outlive it. The directory and each merge file it names are registered
// with `interrupts` while they may exist, so that an interrupted run
// removes them too.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/environment.h"
#include "platform/file_system.h"
#include "platform/interrupts.h"

namespace sort {

class Messages;

// Environment variables naming the temporary directory, in order of
// preference.
// TMPDIR last: the name this system's programs look for, after the three
// that users of the sort have always set.
inline constexpr std::string_view kTemporaryDirectoryVariables[] = {"VLTMP", "TMP", "TEMP",
                                                                    "TMPDIR"};
// The work directory is "SRT" and a number of 15 bits: the first tried
// comes from the process id and the time, so that sorts started together
// start apart, and every number is tried before giving up.
inline constexpr std::string_view kWorkDirectoryStem = "SRT";
inline constexpr std::int32_t kWorkDirectoryNumberMask = 32767;
inline constexpr int kWorkDirectoryNumbers = kWorkDirectoryNumberMask + 1;
// Work directories of this program, for the removal of abandoned ones.
inline constexpr std::string_view kWorkDirectoryPattern = "SRT*";
// Merge files, for the same.
inline constexpr std::string_view kMergeFilePattern = "*.SRT";
// Merge file n is named n followed by this extension.
inline constexpr std::string_view kMergeFileExtension = ".SRT";
// Every ordinary file of the work directory, for the clean-up.
inline constexpr std::string_view kEveryFilePattern = "*.*";

class WorkFiles {
 public:
  WorkFiles(platform::FileSystem& files, const platform::Environment& environment,
            platform::Clock& clock, Messages& messages,
            platform::Interrupts& interrupts = platform::NoInterrupts());
  ~WorkFiles();
  WorkFiles(const WorkFiles&) = delete;
  WorkFiles& operator=(const WorkFiles&) = delete;

  // The path of merge file n, making the work directory first if needed
  // (message 22, fatal, when no name can be made). REQUIRES: n >= 1; any
  // other n is a fault of the program (message 23, fatal).
  std::string work_file_name(int n);

  // Removes the work directory and its files if this object made it and
  // they are still there; a directory that stays is named (message 90).
  void remove();

  // Removes every work directory under the temporary directory that no
  // living run holds (what a killed run left), with the merge files in it.
  void remove_abandoned();

 private:
  void create_work_directory();
  enum class Attempt { kMade, kTaken, kFailed };
  Attempt try_work_directory(const std::string& directory);
  std::string prefix_base() const;

  platform::FileSystem& files_;
  const platform::Environment& environment_;
  platform::Clock& clock_;
  Messages& messages_;
  platform::Interrupts& interrupts_;
  bool created_ = false;
  std::string directory_;
  std::unique_ptr<platform::FileLock> lock_;
  std::vector<std::string> registered_files_;
};

}  // namespace sort

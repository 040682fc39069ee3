// ReplacementFile: the work file that takes the place of a named file once
// it is complete.
//
// The sorted output is written under a work name beside the file it is to
// replace ("NAME.$$$", or "NAME.$01" to "NAME.$99" when that is taken), and
// only a complete one is moved into place: a failed or stopped sort leaves
// the named file as it was. A symbolic link is followed, so that its target
// is replaced and the link stays a link. A file with more than one hard
// link keeps its inode: the result is copied back into it (the one case
// that is not a single step).
//
// While the work file lives, this run holds a lock on it. Work files beside
// the target that no living run holds (a killed run's) are removed when a
// ReplacementFile is made; a held one is left alone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "platform/interrupts.h"
#include "sort/messages.h"

namespace sort {

// Work-file names tried after "name.$$$": "name.$01" up to "name.$99".
inline constexpr int kInPlaceAlternateNames = 99;

// The work-file name number `n` of `target` (0 is "name.$$$").
std::string work_file_name_for(std::string_view target, int n);

class ReplacementFile {
 public:
  // Makes the work file for `target` (a name as the user gave it; links
  // are followed here). Files whose identity is in `keep` are never taken
  // for abandoned work files (the input, when it has such a name). Fails
  // through message 13 with `name_in_messages` when no work file can be
  // made.
  ReplacementFile(std::string_view target, std::string_view name_in_messages,
                  platform::FileSystem& files,
                  platform::Interrupts& interrupts, Messages& messages,
                  const std::vector<platform::FileIdentity>& keep);
  // Removes the work file unless it was committed.
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  platform::ByteFile& file() { return *file_; }
  const std::string& work_name() const { return work_name_; }
  // The file that is replaced: the target with its links followed.
  const std::string& replaced_name() const { return replaced_name_; }

  // Closes the work file and puts it in the target's place; any failure is
  // a write error (message 19), and the target then stays as it was (but
  // for the copy into a file with several names).
  void commit();

 private:
  void remove_abandoned(const std::vector<platform::FileIdentity>& keep);
  bool try_create(const std::string& name);

  platform::FileSystem& files_;
  platform::Interrupts& interrupts_;
  Messages& messages_;
  std::string name_in_messages_;
  std::string replaced_name_;
  std::string work_name_;
  std::unique_ptr<platform::ByteFile> file_;
  std::unique_ptr<platform::FileLock> lock_;
  bool committed_ = false;
};

}  // namespace sort

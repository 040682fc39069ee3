#include "sort/replacement_file.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "sort/path_names.h"

namespace sort {
namespace {

// "$01" to "$99": room for the two digits, the "$" and the terminator.
constexpr std::size_t kAlternateExtensionSize = 8;

std::string alternate_extension(int n) {
  char extension[kAlternateExtensionSize];
  std::snprintf(extension, sizeof extension, "$%02d", n);
  return extension;
}

bool is_kept(platform::FileSystem& files, const std::string& name,
             const std::vector<platform::FileIdentity>& keep) {
  platform::FileIdentity identity;
  if (!files.Identify(name, &identity).ok()) return false;
  return std::find(keep.begin(), keep.end(), identity) != keep.end();
}

// The last component of a work name as work_file_name_for spells it.
std::string leaf_of(std::string_view work_name) {
  const PathParts parts = split_path(work_name);
  return parts.name + "." + parts.extension;
}

// The names of the target's directory that may be work names, from one
// listing: each look-up of a missing name would read the whole directory
// for another spelling, and there are a hundred names. Nothing when the
// directory cannot be listed.
std::optional<std::vector<std::string>> listed_work_names(platform::FileSystem& files,
                                                          const std::string& first_work_name) {
  const PathParts parts = split_path(first_work_name);
  std::vector<std::string> names;
  if (!files.List(parts.directory, parts.name + ".$??", &names).ok()) return std::nullopt;
  return names;
}

// Whether a work name stands for a file now. Listings leave hidden names
// out, so those, and every name when there is no listing, are looked up.
bool work_name_exists(platform::FileSystem& files, const std::string& name,
                      const std::optional<std::vector<std::string>>& listed) {
  const std::string leaf = leaf_of(name);
  if (!listed || leaf.starts_with('.')) return files.Exists(name);
  return std::any_of(listed->begin(), listed->end(), [&](const std::string& entry) {
    return platform::SameIgnoringCase(entry, leaf);
  });
}

}  // namespace

std::string work_file_name_for(std::string_view target, int n) {
  return replace_extension(target, n == 0 ? std::string(kInPlaceExtension)
                                          : alternate_extension(n));
}

ReplacementFile::ReplacementFile(std::string_view target, std::string_view name_in_messages,
                                 platform::FileSystem& files, platform::Interrupts& interrupts,
                                 Messages& messages,
                                 const std::vector<platform::FileIdentity>& keep)
    : files_(files), interrupts_(interrupts), messages_(messages),
      name_in_messages_(name_in_messages) {
  if (!files_.FollowLinks(target, &replaced_name_).ok()) {
    messages_.issue_fatal_message(MessageId::kCannotCreateOutput, {name_in_messages});
  }
  std::vector<platform::FileIdentity> kept = keep;
  platform::FileIdentity replaced;
  if (files_.Identify(replaced_name_, &replaced).ok()) kept.push_back(replaced);
  remove_abandoned(kept);
  for (int n = 0; n <= kInPlaceAlternateNames; ++n) {
    if (try_create(work_file_name_for(replaced_name_, n))) return;
  }
  messages_.issue_fatal_message(MessageId::kCannotCreateOutput, {name_in_messages});
}

ReplacementFile::~ReplacementFile() {
  if (committed_ || !file_) return;
  (void)file_->Close();
  (void)files_.Delete(work_name_);
  interrupts_.Forget(work_name_);
}

// A work file that no living run holds was left by a killed one; taking
// its lock first means that no run can be using it while it goes.
void ReplacementFile::remove_abandoned(const std::vector<platform::FileIdentity>& keep) {
  const std::optional<std::vector<std::string>> listed =
      listed_work_names(files_, work_file_name_for(replaced_name_, 0));
  for (int n = 0; n <= kInPlaceAlternateNames; ++n) {
    const std::string name = work_file_name_for(replaced_name_, n);
    if (!work_name_exists(files_, name, listed) || is_kept(files_, name, keep)) continue;
    std::unique_ptr<platform::FileLock> lock;
    if (files_.TryLock(name, platform::LockTarget::kExisting, &lock).ok()) {
      (void)files_.Delete(name);
    }
  }
}

// The file is made only where nothing is, then locked. Between the two
// another run may have taken the name for an abandoned file and removed
// it; the name then no longer leads to the file made here, and the next
// name is tried.
bool ReplacementFile::try_create(const std::string& name) {
  std::unique_ptr<platform::ByteFile> file;
  const platform::Status created = files_.Open(name, platform::OpenMode::kCreateNew, &file);
  if (!created.ok()) {
    if (created.code() != platform::StatusCode::kAlreadyExists) {
      messages_.issue_fatal_message(MessageId::kCannotCreateOutput,
                                    {std::string_view(name_in_messages_)});
    }
    return false;
  }
  interrupts_.RemoveFileOnInterrupt(name);
  std::unique_ptr<platform::FileLock> lock;
  platform::FileIdentity named;
  if (!files_.TryLock(name, platform::LockTarget::kExisting, &lock).ok() ||
      !files_.Identify(name, &named).ok() || !(named == file->Identity())) {
    interrupts_.Forget(name);
    return false;
  }
  work_name_ = name;
  file_ = std::move(file);
  lock_ = std::move(lock);
  return true;
}

void ReplacementFile::commit() {
  if (!file_->Close().ok()) messages_.issue_fatal_message(MessageId::kWriteError);
  std::uint64_t links = 1;
  const bool shared_inode = files_.CountLinks(replaced_name_, &links).ok() && links > 1;
  if (shared_inode) {
    if (!files_.CopyInto(work_name_, replaced_name_).ok()) {
      messages_.issue_fatal_message(MessageId::kWriteError);
    }
    (void)files_.Delete(work_name_);
  } else if (!files_.Replace(work_name_, replaced_name_).ok()) {
    messages_.issue_fatal_message(MessageId::kWriteError);
  }
  committed_ = true;
  interrupts_.Forget(work_name_);
}

}  // namespace sort

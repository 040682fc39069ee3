#include "sort/merge_work_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sort/messages.h"
#include "sort/path_names.h"

namespace sort {
namespace {

bool all_digits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "SRT" and digits, spelled as this program spells it.
bool is_work_directory_name(std::string_view name) {
  return name.starts_with(kWorkDirectoryStem) &&
         all_digits(name.substr(kWorkDirectoryStem.size()));
}

// A merge file: digits and ".SRT".
bool is_merge_file_name(std::string_view name) {
  const std::string_view extension = kMergeFileExtension;
  return name.size() > extension.size() && name.ends_with(extension) &&
         all_digits(name.substr(0, name.size() - extension.size()));
}

}  // namespace

WorkFiles::WorkFiles(platform::FileSystem& files, const platform::Environment& environment,
                     platform::Clock& clock, Messages& messages,
                     platform::Interrupts& interrupts)
    : files_(files),
      environment_(environment),
      clock_(clock),
      messages_(messages),
      interrupts_(interrupts) {
  messages_.set_remove_work_directory([this] { remove(); });
}

// Whatever way the sort ended (an exception too), the directory goes.
WorkFiles::~WorkFiles() {
  messages_.set_remove_work_directory(nullptr);
  try {
    remove();
  } catch (...) {
    // No memory left even for the note: the removal itself was done.
  }
}

std::string WorkFiles::work_file_name(int n) {
  if (n < 1) messages_.issue_fatal_message(MessageId::kInternalError);
  if (!created_) create_work_directory();
  std::string name =
      directory_ + kPathSeparator + std::to_string(n) + std::string(kMergeFileExtension);
  // Registered before the caller makes the file, so that no moment exists
  // in which an interrupt would leave it behind.
  if (std::find(registered_files_.begin(), registered_files_.end(), name) ==
      registered_files_.end()) {
    interrupts_.RemoveFileOnInterrupt(name);
    registered_files_.push_back(name);
  }
  return name;
}

// The value is used whole, however long: paths here are not held in a
// fixed buffer, and long temporary directories and file names simply work.
// An empty value counts as unset, since it would put the work directory in
// the root of the file system.
std::string WorkFiles::prefix_base() const {
  for (std::string_view variable : kTemporaryDirectoryVariables) {
    std::optional<std::string> value = environment_.Get(variable);
    if (!value || value->empty()) continue;
    if (!is_path_separator(value->back())) *value += kPathSeparator;
    return *value;
  }
  return {};
}

// Only what this program makes is touched: directories named "SRT" and
// digits, and in them files named by digits and ".SRT"; a directory
// holding anything else stays.
void WorkFiles::remove_abandoned() {
  const std::string base = prefix_base();
  std::vector<std::string> directories;
  if (!files_.ListDirs(base, kWorkDirectoryPattern, &directories).ok()) return;
  for (const std::string& name : directories) {
    if (!is_work_directory_name(name)) continue;
    const std::string directory = base + name;
    std::unique_ptr<platform::FileLock> lock;
    if (!files_.TryLock(directory, platform::LockTarget::kExisting, &lock).ok()) continue;
    std::vector<std::string> merge_files;
    (void)files_.List(directory, kMergeFilePattern, &merge_files);
    for (const std::string& file : merge_files) {
      if (is_merge_file_name(file)) (void)files_.Delete(directory + kPathSeparator + file);
    }
    (void)files_.RemoveDir(directory);
  }
}

// Made and then locked: a directory that another run removed as abandoned
// in between, or took first, is passed over for the next number. Only a
// taken name is worth another number; a missing or closed temporary
// directory fails for every one. An ending signal waits until the new
// directory is registered for removal, so none comes between the two.
WorkFiles::Attempt WorkFiles::try_work_directory(const std::string& directory) {
  platform::EndingSignalsHeld held(interrupts_);
  const platform::Status made = files_.CreateDir(directory);
  if (made.code() == platform::StatusCode::kAlreadyExists) return Attempt::kTaken;
  if (!made.ok()) return Attempt::kFailed;
  interrupts_.RemoveDirOnInterrupt(directory);
  if (!files_.TryLock(directory, platform::LockTarget::kExisting, &lock_).ok()) {
    interrupts_.Forget(directory);
    return Attempt::kTaken;
  }
  directory_ = directory;
  created_ = true;
  return Attempt::kMade;
}

void WorkFiles::create_work_directory() {
  const std::string base = prefix_base();
  const std::uint32_t start =
      environment_.ProcessId() ^ static_cast<std::uint32_t>(clock_.TimeOfDaySeconds());
  for (int attempt = 0; attempt < kWorkDirectoryNumbers; ++attempt) {
    const std::uint32_t number = (start + static_cast<std::uint32_t>(attempt)) &
                                 static_cast<std::uint32_t>(kWorkDirectoryNumberMask);
    const std::string directory =
        base + std::string(kWorkDirectoryStem) + std::to_string(number);
    const Attempt attempt_result = try_work_directory(directory);
    if (attempt_result == Attempt::kMade) return;
    if (attempt_result == Attempt::kFailed) break;
  }
  messages_.issue_fatal_message(MessageId::kCannotCreateWorkDirectory);
}

// Failures are not reported but for the directory itself: the clean-up
// goes on with what it can remove, and a directory left behind is named.
void WorkFiles::remove() {
  if (!created_) return;
  created_ = false;
  std::vector<std::string> names;
  (void)files_.List(directory_, kEveryFilePattern, &names);
  for (const std::string& name : names) {
    (void)files_.Delete(directory_ + kPathSeparator + name);
  }
  const bool removed = files_.RemoveDir(directory_).ok();
  lock_.reset();
  for (const std::string& name : registered_files_) interrupts_.Forget(name);
  registered_files_.clear();
  interrupts_.Forget(directory_);
  if (!removed) {
    messages_.issue_message(MessageId::kCannotRemoveWorkDirectory,
                            {std::string_view(directory_)});
  }
  directory_.clear();
}

}  // namespace sort

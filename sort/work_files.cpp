#include "sort/work_files.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sort/messages.h"
#include "sort/path_names.h"

namespace sort {
namespace {

constexpr int kMessageNoWorkDirectory = 22;

// The first digit of the number moves on by one, 9 wrapping to 0, so that
// successive attempts try different names.
void next_name(std::string& directory, std::size_t first_digit) {
  char& digit = directory[first_digit];
  digit = digit == '9' ? '0' : static_cast<char>(digit + 1);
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
  messages_.set_remove_work_directory([this] { work_file_name(0); });
}

WorkFiles::~WorkFiles() { messages_.set_remove_work_directory(nullptr); }

std::string WorkFiles::work_file_name(int n) {
  if (n == 0) {
    remove_work_directory();
    return {};
  }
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

void WorkFiles::create_work_directory() {
  std::string directory = prefix_base();
  const std::size_t first_digit = directory.size() + kWorkDirectoryStem.size();
  directory += kWorkDirectoryStem;
  directory += std::to_string(clock_.TimeOfDaySeconds() & kWorkDirectoryNumberMask);
  for (int attempt = 0; attempt < kWorkDirectoryAttempts; ++attempt) {
    if (attempt > 0) next_name(directory, first_digit);
    if (files_.CreateDir(directory).ok()) {
      directory_ = directory;
      created_ = true;
      interrupts_.RemoveDirOnInterrupt(directory_);
      return;
    }
  }
  messages_.issue_message(kMessageNoWorkDirectory);
}

// Failures are not reported: the clean-up goes on with what it can remove.
void WorkFiles::remove_work_directory() {
  if (!created_) return;
  created_ = false;
  std::vector<std::string> names;
  (void)files_.List(directory_, kEveryFilePattern, &names);
  for (const std::string& name : names) {
    (void)files_.Delete(directory_ + kPathSeparator + name);
  }
  (void)files_.RemoveDir(directory_);
  for (const std::string& name : registered_files_) interrupts_.Forget(name);
  registered_files_.clear();
  interrupts_.Forget(directory_);
  directory_.clear();
}

}  // namespace sort

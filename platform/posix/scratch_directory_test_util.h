// Test helper: a fresh directory that tests work in and that goes away.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {

class ScratchDirectory {
 public:
  // Makes the directory and, with `enter`, makes it the current one until
  // destruction, so that relative names resolve inside it.
  explicit ScratchDirectory(bool enter = true) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "platform_posix_XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : "";
    if (enter && !path_.empty()) {
      previous_ = std::filesystem::current_path();
      std::filesystem::current_path(path_);
    }
  }
  ~ScratchDirectory() {
    if (!previous_.empty()) std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }

  // Writes `contents` to `relative` (its directories are made first).
  void WriteFile(const std::string& relative, const std::string& contents) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
  }
  std::string ReadFile(const std::string& relative) const {
    std::ifstream in(std::filesystem::path(path_) / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool Has(const std::string& relative) const {
    return std::filesystem::exists(std::filesystem::path(path_) / relative);
  }

 private:
  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace platform

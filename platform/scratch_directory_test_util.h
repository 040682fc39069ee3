// Test helper: a fresh directory that tests work in and that goes away.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace platform {

class ScratchDirectory {
 public:
  // Makes the directory and, with `enter`, makes it the current one until
  // destruction, so that relative names resolve inside it.
  explicit ScratchDirectory(bool enter = true) {
    path_ = MakeUniqueDirectory();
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
  // A new directory under the system's temporary directory, made by this
  // call alone (create_directory fails on a name that exists); "" when no
  // name could be made.
  static std::string MakeUniqueDirectory() {
    constexpr int kAttempts = 100;
    std::random_device seed;
    std::mt19937_64 random(seed());
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) return "";
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      std::string name = "tidemark_test_";
      name += std::to_string(random());
      const std::filesystem::path candidate = base / name;
      if (std::filesystem::create_directory(candidate, error) && !error) return candidate.string();
    }
    return "";
  }

  std::string path_;
  std::filesystem::path previous_;
};

}  // namespace platform

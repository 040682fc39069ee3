#include "generator/work_files.h"

#include <string>
#include <vector>

#include "generator/generator_config.h"
#include "generator/system_failure.h"

namespace generator {

namespace {

constexpr std::string_view current_directory = "";

// Every spelling of `pattern` in the current directory: "tempx" and
// "TEMPX" are both left by earlier runs on a case-sensitive disk.
std::vector<std::string> Spellings(platform::Platform& host, std::string_view pattern) {
  std::vector<std::string> names;
  StopIfFailed(host.console, host.files.List(current_directory, pattern, &names), pattern);
  return names;
}

}  // namespace

void DeleteWorkFiles(platform::Platform& host) {
  for (std::string_view pattern : leftover_files) {
    for (const std::string& name : Spellings(host, pattern)) {
      StopIfFailed(host.console, host.files.Delete(name), name);
    }
  }
}

std::unique_ptr<platform::ByteFile> CreateWorkFile(platform::Platform& host,
                                                   std::string_view name) {
  host.console.Flush();
  std::unique_ptr<platform::ByteFile> file;
  StopIfFailed(host.console, host.files.Open(name, platform::OpenMode::kCreate, &file),
               name);
  return file;
}

void DeleteWorkFile(platform::Platform& host, std::string_view name) {
  for (const std::string& spelling : Spellings(host, name)) {
    StopIfFailed(host.console, host.files.Delete(spelling), spelling);
  }
}

}  // namespace generator

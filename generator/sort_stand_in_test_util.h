// A stand-in for the sort program in tests of whole runs: the fake process
// runner sorts the lines of the named file by byte value, as the sort
// program does with no switches, into the second name or in place.
#pragma once

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "platform/fakes/fake_platform.h"

namespace generator {

inline std::vector<std::string> SplitCrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Makes "TMARKSRT IN [OUT]" sort IN into OUT (or IN) and end with 0.
inline void InstallSortStandIn(platform::FakePlatform& fake) {
  platform::MemFileSystem& files = fake.files;
  fake.processes.SetHandler([&files](std::string_view command_line, platform::ProcessResult* result) {
    std::istringstream words{std::string(command_line)};
    std::string program, input, output;
    words >> program >> input >> output;
    if (output.empty()) output = input;
    std::vector<std::string> lines = SplitCrLfLines(files.FileContents(input).value_or(""));
    // By character code: bytes above 127 sort after the letters.
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
      return std::lexicographical_compare(
          a.begin(), a.end(), b.begin(), b.end(),
          [](char x, char y) { return static_cast<unsigned char>(x) < static_cast<unsigned char>(y); });
    });
    std::string sorted;
    for (const std::string& line : lines) sorted += line + "\r\n";
    files.SetFile(output, sorted);
    result->exit_code = 0;
    return platform::Status::Ok();
  });
}

}  // namespace generator

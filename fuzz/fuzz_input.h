// Helpers shared by the fuzz targets: one input split into the several
// files a run reads, and a check that stops the run where the fuzzer keeps
// the input that failed it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Separates the files inside one input. Two record-separator bytes: rare in
// the files themselves, and the seed corpus shows the fuzzer where they go.
inline constexpr std::string_view kSectionMark = "\x1e\x1e";

// The first `count` sections of the input; missing ones are empty, and the
// last one takes the rest, marks included.
inline std::vector<std::string> Sections(const std::uint8_t* data, std::size_t size,
                                         std::size_t count) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> sections;
  std::size_t start = 0;
  while (sections.size() + 1 < count) {
    const std::size_t mark = text.find(kSectionMark, start);
    if (mark == std::string_view::npos) break;
    sections.emplace_back(text.substr(start, mark - start));
    start = mark + kSectionMark.size();
  }
  sections.emplace_back(start <= text.size() ? text.substr(start) : std::string_view());
  sections.resize(count);
  return sections;
}

// Splits `text` at every `separator`: "a\nb\n" gives "a", "b" and "".
inline std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// A failed check is a finding: say which, and abort so that libFuzzer
// reports it and keeps the input.
[[noreturn]] inline void AbortFinding(const char* check, const std::string& detail) {
  std::fprintf(stderr, "\nfinding: %s\n%s\n", check, detail.c_str());
  std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition, detail) \
  do {                                \
    if (!(condition)) ::fuzz::AbortFinding(#condition, (detail)); \
  } while (false)

// RunViewer: the `tmview` program, from its arguments to its exit code.
//
//   tmview [--html FILE] LISTING
//   tmview --help | --version
//
// Shows the display file LISTING on the console, paged (screen_pager.h),
// when standard output is a terminal that understands escape sequences;
// otherwise writes its plain text to standard output (plain_text.h). With
// --html it writes the web page (html_page.h) to FILE and shows nothing.
// Messages go to standard error.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/platform.h"

namespace viewer {

// Exit codes, in the order of the sort utility's where they mean the same.
inline constexpr int kExitOk = 0;              // shown to the end, quit at a prompt, or written
inline constexpr int kExitUsage = 1;           // bad arguments; also the help text
inline constexpr int kExitCannotOpen = 2;      // the display file is missing or unusable
inline constexpr int kExitCannotCreate = 3;    // the web page's file cannot be created
inline constexpr int kExitReadError = 4;
inline constexpr int kExitWriteError = 5;      // the web page or standard output

// The largest display file shown. A board's display files are a few
// hundred kilobytes at most; the limit keeps a wrong file name (a disk
// image, a log) from filling memory.
inline constexpr std::size_t kMaxDisplayFileBytes = 16 * 1024 * 1024;

// What the program found of its standard output before it started.
struct StandardOutput {
  // The height of the terminal the pager shows on; one smaller than the
  // 80x25 screen makes the pager pause sooner.
  int terminal_rows = platform::kScreenRows;
  // Closed when the program started (the null device stands in for it, so
  // that no file takes its number): whatever would go there is lost.
  bool closed = false;
};

int RunViewer(const std::vector<std::string>& arguments, platform::Platform& platform,
              const StandardOutput& output = {});

}  // namespace viewer

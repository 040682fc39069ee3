// RunViewer: the `tmview` program, from its arguments to its exit code.
//
//   tmview [--html FILE] LISTING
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

int RunViewer(const std::vector<std::string>& arguments, platform::Platform& platform);

}  // namespace viewer

// The generator's exit codes.
#pragma once

namespace generator {

// Exit codes, so that batch files and scripts can tell the outcomes apart.
inline constexpr int kExitSuccess = 0;
// TMARK.CFG is not in the current directory.
inline constexpr int kExitConfigMissing = 1;
// TMARK.CFG holds an error (header, keyword line or missing key).
inline constexpr int kExitConfigError = 2;
// A file or process service of the system failed ("File not found", ...).
inline constexpr int kExitSystemFailure = 3;
// The sort program could not be started, failed or was stopped.
inline constexpr int kExitSortFailure = 4;
// Another run holds the board's lock.
inline constexpr int kExitBoardBusy = 5;
// An argument TIDEMARK does not know; nothing is touched.
inline constexpr int kExitUsageError = 2;

}  // namespace generator

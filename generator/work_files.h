// Work files: removing those of this or an earlier run, creating new ones.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace generator {

// The temporary name of network k's own listing file (k from 1): "TMNET07.$$$".
std::string NetworkTempFile(std::size_t network_number);

// Every file a run may leave behind when it is stopped: the work files,
// the sort program's CONFSEQ.$$$ and the listing's temporary files.
std::vector<std::string> LeftoverFileNames();

// Deletes every file a run may leave behind (THOLD, TEMPX, TEMPHOLD, TEMP,
// CONFSEQ, CONFSEQ.$$$ and the listing's temporary files), in every
// letter-case spelling, where they exist. A missing file is no error; one
// that exists but cannot be deleted stops the run, since a later stage
// would read its stale lines.
void DeleteWorkFiles(platform::Platform& platform);

// Creates the work file `name` for writing. It must be new: the start-up
// clean-up removed every file of that name, so anything there now (a
// symbolic link placed since) is refused rather than written through. An
// interrupted run removes the file. A failure stops the run.
std::unique_ptr<platform::ByteFile> CreateWorkFile(platform::Platform& host,
                                                   std::string_view name);

// Deletes every spelling of the work file `name`; a failure stops the run.
void DeleteWorkFile(platform::Platform& host, std::string_view name);

// Opens `name` for reading; it must be an ordinary file, so a directory,
// FIFO or device named in TMARK.CFG neither hangs the run nor feeds it
// without end. The screen is brought up to date first, in case the open
// waits (a file on a slow network drive). A failure stops the run with its
// true reason.
std::unique_ptr<platform::ByteFile> OpenInputFile(platform::Platform& host,
                                                  std::string_view name);

// Opens a work file that this run wrote for reading, as OpenInputFile does
// but without waiting for the screen: a plain file of the board directory.
std::unique_ptr<platform::ByteFile> OpenWorkFile(platform::Platform& host, std::string_view name);

}  // namespace generator

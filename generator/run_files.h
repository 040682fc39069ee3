// The files of a run: removing what this or an earlier run left behind,
// creating work and temporary files, opening the files it reads.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace generator {

// The stem of network k's temporary listing file (k from 1): "TMNET07".
std::string NetworkTempStem(std::size_t network_number);

// True when `name` (without directory) is one a run may leave behind when
// it is stopped: a work file, the sort program's CONFSEQ.$$$ or a
// temporary listing file. Letter case does not count.
bool IsLeftoverFileName(std::string_view name);

// Deletes every file a run may leave behind in the current directory
// (THOLD, TEMPX, TEMPHOLD, TEMP, CONFSEQ, CONFSEQ.$$$ and the temporary
// listing files), in every letter-case spelling, where they exist. A
// missing file is no error; one that exists but cannot be deleted stops
// the run, since a later stage would read its stale lines.
void DeleteWorkFiles(platform::Platform& platform);

// The same for a run that is already ending: what cannot be deleted is
// left for the next start-up, without a message.
void DeleteWorkFilesQuietly(platform::Platform& platform);

// Creates a new file `directory``stem`-n`.$$$` for writing, with n the
// first number from 1 whose name is free, so that two runs never share a
// temporary file. `*name` is the name made. Registered for removal on an
// interrupt; a failure stops the run. `directory` is empty (the current
// directory) or ends in a separator or a drive ("GEN\\", "C:").
std::unique_ptr<platform::ByteFile> CreateUniqueTempFile(platform::Platform& host,
                                                         std::string_view directory,
                                                         std::string_view stem,
                                                         std::string* name);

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

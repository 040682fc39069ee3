// Work files: removing those of this or an earlier run, creating new ones.
#pragma once

#include <memory>
#include <string_view>

#include "platform/platform.h"

namespace generator {

// Deletes every file a run may leave behind (THOLD, TEMPX, TEMPHOLD, TEMP,
// CONFSEQ, CONFSEQ.$$$ and the listing's temporary files), in every
// letter-case spelling, where they exist. A missing file is no error; one
// that exists but cannot be deleted stops the run, since a later stage
// would read its stale lines.
void DeleteWorkFiles(platform::Platform& platform);

// Creates the work file `name` for writing, replacing nothing: the start-up
// clean-up removed every file of that name. A failure stops the run.
std::unique_ptr<platform::ByteFile> CreateWorkFile(platform::Platform& host,
                                                   std::string_view name);

// Deletes the work file `name` where it exists; a failure stops the run.
void DeleteWorkFile(platform::Platform& host, std::string_view name);

}  // namespace generator

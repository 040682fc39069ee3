// DeleteWorkFiles: removes the work files of this or an earlier run.
#pragma once

#include "platform/platform.h"

namespace generator {

// Deletes THOLD, TEMPX, TEMPHOLD, TEMP and CONFSEQ, in this order, where
// they exist. A missing file is no error; one that exists but cannot be
// deleted stops the run, since a later stage would read its stale lines.
void DeleteWorkFiles(platform::Platform& platform);

}  // namespace generator

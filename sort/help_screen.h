// The help screen: the usage text shown for /? alone.
#pragma once

#include "platform/console.h"

namespace sort {

class Messages;

// Writes the usage text to the message stream and returns the exit code
// for it. On the console the text has two pages: after the first comes the
// prompt "     (more)", one key read from `console`, and the usage header
// again. Written to a file or a pipe it is one piece. Writes nothing when
// there is no message stream.
int help_screen(Messages& messages, platform::Console& console);

}  // namespace sort

// Moved to platform/terminal_mode.h; kept until every caller includes that.
#pragma once

#include "platform/terminal_mode.h"

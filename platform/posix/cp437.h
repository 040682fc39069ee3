// Moved to platform/cp437.h; kept until every caller includes that.
#pragma once

#include "platform/cp437.h"

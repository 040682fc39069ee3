// Forwards to scratch_directory_test_util.h for the tests not yet moved to
// that name; goes once none includes this one.
#pragma once

#include "platform/posix/scratch_directory_test_util.h"

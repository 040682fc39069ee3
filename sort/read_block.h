// read_block: a whole block from a file that may hand out less per read
// (a pipe, a terminal), for the record reader and the merge phase.
#pragma once

#include <cstddef>

#include "platform/file_system.h"

namespace sort {

// Reads up to `count` bytes into `destination`, reading again until `count`
// is reached or a read returns nothing. `*got` is what arrived.
platform::Status read_block(platform::ByteFile& file, unsigned char* destination,
                            std::size_t count, std::size_t* got);

}  // namespace sort

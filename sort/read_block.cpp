/*
 * Fills a block by repeated reads until the count is reached, a read fails, or a read returns
 * nothing.
 */
#include "sort/read_block.h"

namespace sort {

platform::Status read_block(platform::ByteFile& file, unsigned char* destination,
                            std::size_t count, std::size_t* got) {
  *got = 0;
  while (*got < count) {
    std::size_t piece = 0;
    platform::Status status =
        file.Read(reinterpret_cast<char*>(destination + *got), count - *got, &piece);
    if (!status.ok()) return status;
    // A read of zero bytes is the input's end.
    if (piece == 0) break;
    *got += piece;
  }
  return platform::Status::Ok();
}

}  // namespace sort

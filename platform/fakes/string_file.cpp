/*
 * Keeps the bytes in one string with a single position that reads and writes share; a seek past
 * the end only matters to the next read or write.
 */
#include "platform/fakes/string_file.h"

#include <algorithm>
#include <cstring>

namespace platform {

Status StringFile::Read(char* buffer, std::size_t n, std::size_t* got) {
  *got = std::min(n, data_.size() - std::min(position_, data_.size()));
  if (*got > 0) std::memcpy(buffer, data_.data() + position_, *got);
  position_ += *got;
  return Status::Ok();
}

Status StringFile::Write(const char* data, std::size_t n) {
  if (position_ > data_.size()) data_.resize(position_, '\0');
  // With "abcd" at position 2, writing "xyz" replaces "cd" and appends the rest, giving "abxyz".
  data_.replace(position_, std::min(n, data_.size() - position_), data, n);
  position_ += n;
  return Status::Ok();
}

Status StringFile::Seek(std::uint64_t offset) {
  position_ = static_cast<std::size_t>(offset);
  return Status::Ok();
}

Status StringFile::Size(std::uint64_t* size) {
  *size = data_.size();
  return Status::Ok();
}

}  // namespace platform

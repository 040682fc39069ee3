#include "platform/fakes/fake_streams.h"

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

ByteFile& FakeStreams::Get(StreamId id) {
  switch (id) {
    case StreamId::kInput: return input_;
    case StreamId::kOutput: return output_;
    case StreamId::kError: return error_;
  }
  return error_;
}

bool FakeStreams::IsCharacterDevice(StreamId id) {
  auto found = devices_.find(id);
  return found != devices_.end() && found->second;
}

void FakeStreams::SetCharacterDevice(StreamId id, bool is_device) { devices_[id] = is_device; }

Status FakeProcessRunner::Run(std::string_view command_line, ChildOutput output,
                              ProcessResult* result) {
  commands_.emplace_back(command_line);
  *result = ProcessResult{};
  Status status = handler_ ? handler_(command_line, result) : Status::Ok();
  if (output == ChildOutput::kShared) result->output.clear();
  return status;
}

std::optional<std::string> FakeEnvironment::Get(std::string_view name) const {
  auto found = values_.find(name);
  if (found == values_.end()) return std::nullopt;
  return found->second;
}

}  // namespace platform

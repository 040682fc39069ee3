#include "platform/fakes/fake_streams.h"

namespace platform {

// Hands out the three in-memory streams by id.
ByteFile& FakeStreams::Get(StreamId id) {
  switch (id) {
    case StreamId::kInput: return input_;
    case StreamId::kOutput: return output_;
    case StreamId::kError: return error_;
  }
  // Reached only for a value outside the enum; it falls back to the error stream.
  return error_;
}

bool FakeStreams::IsCharacterDevice(StreamId id) {
  auto found = devices_.find(id);
  // A stream never set with SetCharacterDevice is not a device.
  return found != devices_.end() && found->second;
}

void FakeStreams::SetCharacterDevice(StreamId id, bool is_device) { devices_[id] = is_device; }

}  // namespace platform

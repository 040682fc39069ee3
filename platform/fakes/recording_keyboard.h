// RecordingKeyboard: a Keyboard that records the pauses asked of it and
// answers every key read with `next_key`, for tests of the terminal console.
#pragma once

#include <vector>

#include "platform/posix/keyboard.h"

namespace platform {

class RecordingKeyboard : public Keyboard {
 public:
  void Pause(int seconds) override { pauses.push_back(seconds); }
  int ReadKey() override { return next_key; }

  std::vector<int> pauses;
  int next_key = 'y';
};

}  // namespace platform

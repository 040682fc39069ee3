// Test helpers for the terminal console: a keyboard that records.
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

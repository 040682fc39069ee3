// RecordingPlatform: a FakePlatform whose console is a RecordingConsole,
// for tests of whole stages that need the order of what was printed.
#pragma once

#include "platform/fakes/fake_platform.h"
#include "platform/fakes/recording_console.h"
#include "platform/platform.h"

namespace platform {

struct RecordingPlatform {
  FakePlatform fake;
  RecordingConsole console{fake.screen};
  Platform platform{console,          fake.files, fake.streams,    fake.processes,
                    fake.environment, fake.clock, fake.interrupts};
};

}  // namespace platform

// FakePlatform: a Platform made of the test doubles, ready to use.
#pragma once

#include "platform/fakes/fake_clock.h"
#include "platform/fakes/fake_environment.h"
#include "platform/fakes/fake_interrupts.h"
#include "platform/fakes/fake_process_runner.h"
#include "platform/fakes/fake_streams.h"
#include "platform/fakes/mem_file_system.h"
#include "platform/fakes/virtual_screen.h"
#include "platform/platform.h"

namespace platform {

struct FakePlatform {
  VirtualScreen screen;
  MemFileSystem files;
  FakeStreams streams;
  FakeProcessRunner processes;
  FakeEnvironment environment;
  FakeClock clock;
  FakeInterrupts interrupts;
  Platform platform{screen, files, streams, processes, environment, clock, interrupts};
};

// `base` with its file system replaced by `files`: most often a wrapper
// around base's own that injects faults.
inline Platform WithFiles(const Platform& base, FileSystem& files) {
  return Platform{base.console,     files,      base.streams,    base.processes,
                  base.environment, base.clock, base.interrupts};
}

}  // namespace platform

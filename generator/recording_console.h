// RecordingConsole: a test double that shows a VirtualScreen and also keeps
// the order of what was printed and of the colour changes between.
//
// The log is the printed text with "{f/b}" at each colour change, so a test
// can tell an empty line printed before a colour change from one printed
// after it, which the screen alone does not show.
#pragma once

#include <string>

#include "platform/fakes/fake_platform.h"

namespace generator {

class RecordingConsole : public platform::Console {
 public:
  explicit RecordingConsole(platform::VirtualScreen& screen) : screen_(screen) {}

  void Clear() override {
    log_ += "{clear}";
    screen_.Clear();
  }
  void MoveTo(int row, int column) override {
    log_ += "{at " + std::to_string(row) + "," + std::to_string(column) + "}";
    screen_.MoveTo(row, column);
  }
  platform::CursorPosition Cursor() const override { return screen_.Cursor(); }
  void SetColor(int foreground, int background) override {
    log_ += "{" + std::to_string(foreground) + "/" + std::to_string(background) + "}";
    screen_.SetColor(foreground, background);
  }
  void Print(std::string_view text) override {
    log_ += text;
    screen_.Print(text);
  }
  void Bell() override { screen_.Bell(); }
  void Pause(int seconds) override { screen_.Pause(seconds); }
  int ReadKey() override { return screen_.ReadKey(); }
  void Flush() override {}

  const std::string& log() const { return log_; }

 private:
  platform::VirtualScreen& screen_;
  std::string log_;
};

// A FakePlatform whose console records, for tests of whole stages.
struct RecordingPlatform {
  platform::FakePlatform fake;
  RecordingConsole console{fake.screen};
  platform::Platform platform{console,          fake.files, fake.streams,    fake.processes,
                              fake.environment, fake.clock, fake.interrupts};
};

}  // namespace generator

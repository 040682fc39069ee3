// RecordingConsole: a test double that shows a VirtualScreen and also keeps
// the order of what was printed and of the colour changes between.
//
// The log is the printed text with "{f/b}" at each colour change, so a test
// can tell an empty line printed before a colour change from one printed
// after it, which the screen alone does not show.
#pragma once

#include <string>

#include "platform/console.h"
#include "platform/fakes/virtual_screen.h"

namespace platform {

class RecordingConsole : public Console {
 public:
  explicit RecordingConsole(VirtualScreen& screen) : screen_(screen) {}

  void Clear() override {
    log_ += "{clear}";
    screen_.Clear();
  }
  void MoveTo(int row, int column) override {
    log_ += "{at " + std::to_string(row) + "," + std::to_string(column) + "}";
    screen_.MoveTo(row, column);
  }
  CursorPosition Cursor() const override { return screen_.Cursor(); }
  void SetColor(int foreground, int background) override {
    log_ += '{';
    log_ += std::to_string(foreground);
    log_ += '/';
    log_ += std::to_string(background);
    log_ += '}';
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
  VirtualScreen& screen_;
  std::string log_;
};

}  // namespace platform

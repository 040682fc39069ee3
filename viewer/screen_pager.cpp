#include "viewer/screen_pager.h"

#include <algorithm>
#include <string>

namespace viewer {

namespace {

constexpr char kBellByte = '\a';
constexpr int kDefaultForeground = platform::kLightGrey;
constexpr int kDefaultBackground = platform::kBlack;
constexpr int kPromptForeground = platform::kYellow;
constexpr int kPromptBackground = platform::kBlack;
// The fewest rows a pause can keep on screen: the prompt's row and one of text.
constexpr int kFewestVisibleRows = 2;

// New rows a screen can take after a pause before the first of them would
// scroll off: all but the row that holds the next prompt. A terminal
// shorter than the screen scrolls sooner, so it pauses sooner.
int RowsPerScreenful(int visible_rows) {
  return std::clamp(visible_rows, kFewestVisibleRows, platform::kScreenRows) - 1;
}

class Pager {
 public:
  Pager(platform::Console& console, int visible_rows)
      : console_(console), rows_per_screenful_(RowsPerScreenful(visible_rows)) {}

  PagerOutcome Show(const std::vector<DisplayEvent>& events) {
    console_.SetColor(foreground_, background_);
    console_.Clear();
    for (const DisplayEvent& event : events) {
      Play(event);
      if (quit_) break;
    }
    console_.Flush();
    return quit_ ? PagerOutcome::kQuit : PagerOutcome::kShownToEnd;
  }

 private:
  void Play(const DisplayEvent& event) {
    switch (event.kind) {
      case DisplayEventKind::kText:
        for (char character : event.text) {
          PutCharacter(character);
          if (quit_) return;
        }
        break;
      case DisplayEventKind::kLineEnd:
        if (!WaitIfScreenFull()) return;
        console_.Print("\n");
        ++new_rows_;
        break;
      case DisplayEventKind::kCarriageReturn:
        console_.MoveTo(console_.Cursor().row, 1);
        break;
      case DisplayEventKind::kColor:
        foreground_ = event.foreground;
        background_ = event.background;
        console_.SetColor(foreground_, background_);
        break;
      case DisplayEventKind::kClearScreen:
        console_.Clear();
        new_rows_ = 0;
        break;
      case DisplayEventKind::kMore:
        Pause();
        break;
    }
  }

  void PutCharacter(char character) {
    if (character == kBellByte) {
      console_.Bell();
      return;
    }
    if (!WaitIfScreenFull()) return;
    const bool wraps = console_.Cursor().column == platform::kScreenColumns;
    console_.Print(std::string_view(&character, 1));
    if (wraps) ++new_rows_;
  }

  // Pauses when the rows shown since the last pause fill the screen;
  // false when the reader quit.
  bool WaitIfScreenFull() {
    if (new_rows_ >= rows_per_screenful_) Pause();
    return !quit_;
  }

  void Pause() {
    const platform::CursorPosition at = console_.Cursor();
    // Column 80 stays free: printing there would wrap, and on the bottom
    // row scroll.
    const auto room = static_cast<std::size_t>(platform::kScreenColumns - at.column);
    const std::string_view prompt = kMorePrompt.substr(0, room);
    console_.SetColor(kPromptForeground, kPromptBackground);
    console_.Print(prompt);
    const int key = console_.ReadKey();
    console_.MoveTo(at.row, at.column);
    console_.SetColor(foreground_, background_);
    console_.Print(std::string(prompt.size(), ' '));
    console_.MoveTo(at.row, at.column);
    new_rows_ = 0;
    quit_ = key == 'q' || key == 'Q';
  }

  platform::Console& console_;
  const int rows_per_screenful_;
  int foreground_ = kDefaultForeground;
  int background_ = kDefaultBackground;
  int new_rows_ = 0;  // rows begun since the last pause or clear
  bool quit_ = false;
};

}  // namespace

PagerOutcome ShowOnConsole(const std::vector<DisplayEvent>& events, platform::Console& console,
                           int visible_rows) {
  return Pager(console, visible_rows).Show(events);
}

}  // namespace viewer

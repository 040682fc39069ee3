/*
 * Lays the tokenized display file out into pages of coloured cells by replaying each event through
 * a PageLayout. PageLayout holds a cursor, the current colours and the list of pages, and the last
 * page in that list is always the one being written. A clear closes that page only if something
 * touched it. Pages() must come last, because it finishes the open page and drops it if nothing
 * touched it.
 */
#include "viewer/screen_pages.h"

#include <algorithm>

namespace viewer {

namespace {

constexpr char kBellByte = '\a';

class PageLayout {
 public:
  PageLayout() { StartPage(); }

  void Play(const DisplayEvent& event) {
    switch (event.kind) {
      case DisplayEventKind::kText:
        for (char character : event.text) Put(character);
        break;
      case DisplayEventKind::kLineEnd:
        LineEnd();
        break;
      case DisplayEventKind::kCarriageReturn:
        column_ = 1;
        touched_ = true;
        break;
      case DisplayEventKind::kColor:
        color_.foreground = event.foreground;
        color_.background = event.background;
        break;
      case DisplayEventKind::kClearScreen:
        // Untouched means only colour codes or clears came since the last clear, so the same page
        // is repainted instead of leaving an empty one behind.
        if (touched_) {
          Finish();
          pages_.emplace_back();
        }
        StartPage();
        break;
      case DisplayEventKind::kMore:
        break;
    }
  }

  std::vector<ScreenPage> Pages() && {
    Finish();
    // With an empty event list the only page is untouched, so no pages are returned.
    if (!touched_) pages_.pop_back();  // nothing after the last clear
    return std::move(pages_);
  }

 private:
  ScreenPage& page() { return pages_.back(); }

  void StartPage() {
    if (pages_.empty()) pages_.emplace_back();
    page().fill = PageCell{' ', color_.foreground, color_.background};
    // The fill takes the colours in force at the clear, so a colour code just before it paints the
    // whole page.
    page().rows.assign(platform::kScreenRows, Filled());
    row_ = 1;
    column_ = 1;
    used_rows_ = 0;
    touched_ = false;
  }

  PageRow Filled() {
    PageRow row;
    row.fill(page().fill);
    return row;
  }

  void Put(char character) {
    touched_ = true;
    if (character == kBellByte) return;
    while (page().rows.size() < static_cast<std::size_t>(row_)) page().rows.push_back(Filled());
    page().rows[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)] =
        PageCell{character, color_.foreground, color_.background};
    used_rows_ = std::max(used_rows_, row_);
    if (column_ == platform::kScreenColumns) {
      LineEnd();
    } else {
      ++column_;
    }
  }

  void LineEnd() {
    touched_ = true;
    ++row_;
    column_ = 1;
  }

  // Rows below the last written one and below the screen's height would
  // only be empty space left by a final line end.
  void Finish() {
    page().rows.resize(std::max<std::size_t>(platform::kScreenRows,
                                             static_cast<std::size_t>(used_rows_)));
  }

  std::vector<ScreenPage> pages_;
  PageCell color_;
  int row_ = 1;
  int column_ = 1;
  int used_rows_ = 0;
  bool touched_ = false;
};

}  // namespace

std::vector<ScreenPage> LayOutPages(const std::vector<DisplayEvent>& events) {
  PageLayout layout;
  for (const DisplayEvent& event : events) layout.Play(event);
  return std::move(layout).Pages();
}

}  // namespace viewer

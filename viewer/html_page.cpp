#include "viewer/html_page.h"

#include <array>

#include "platform/cp437.h"
#include "viewer/screen_pages.h"

namespace viewer {

namespace {

constexpr int kColorCount = 16;
constexpr int kColorMask = 15;
// The console's blinking forms are the colours plus 16.
constexpr int kBlinkingForm = 16;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';
// The header box's corner and side in code page 437: the box drawn in
// double lines at the top of a listing, its title on the rows between.
constexpr char kBoxTopLeft = '\xC9';
constexpr char kBoxSide = '\xBA';

// The text colours as the screen's video adapter shows them, by DOS number.
constexpr std::array<std::string_view, kColorCount> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

void AppendEscaped(std::string_view text, std::string* html) {
  for (char c : text) {
    switch (c) {
      case '&': *html += "&amp;"; break;
      case '<': *html += "&lt;"; break;
      case '>': *html += "&gt;"; break;
      case '"': *html += "&quot;"; break;
      default: *html += c;
    }
  }
}

// A block of 80 monospace cells is about 48.2 em wide: the font shrinks
// with a narrow window (a phone) instead of the page scrolling sideways.
// A line as tall as the font's box glyphs lets the sides of a box join.
std::string StyleSheet() {
  std::string css =
      "body{background:#1c1c1c;margin:1em}\n"
      ".page{font-family:monospace;font-size:min(16px,calc((100vw - 2em) / 49));"
      "line-height:1.17;width:80ch;margin:0 auto 1em auto;padding:0;overflow:hidden}\n"
      ".page span{display:inline-block}\n"
      ".label{font-family:sans-serif;font-size:12px;color:#aaaaaa;width:fit-content;"
      "margin:0 auto 0.25em auto}\n"
      ".k{animation:blink 1s step-end infinite}\n"
      "@keyframes blink{50%{color:transparent}}\n";
  for (int color = 0; color < kColorCount; ++color) {
    const std::string number = std::to_string(color);
    const std::string_view rgb = kPalette[static_cast<std::size_t>(color)];
    css += ".f" + number + "{color:" + std::string(rgb) + "}";
    css += ".b" + number + "{background-color:" + std::string(rgb) + "}\n";
  }
  return css;
}

// Built by appending: GCC 12 takes `"literal" + std::to_string(...)` for
// an overlapping copy in an optimised build.
std::string ColorClasses(const PageCell& cell) {
  std::string classes = "f";
  classes += std::to_string(cell.foreground & kColorMask);
  classes += " b";
  classes += std::to_string(cell.background & kColorMask);
  if (cell.foreground >= kBlinkingForm) classes += " k";
  return classes;
}

// A blank shows only its background, so its foreground may follow the run.
bool SameLook(const PageCell& run, const PageCell& cell) {
  return run.background == cell.background &&
         (cell.character == ' ' || run.foreground == cell.foreground);
}

void AppendRow(const PageRow& row, const PageCell& fill, std::string* html) {
  std::size_t end = row.size();
  while (end > 0 && row[end - 1].character == ' ' && row[end - 1].background == fill.background) {
    --end;
  }
  std::size_t start = 0;
  while (start < end) {
    std::size_t next = start + 1;
    while (next < end && SameLook(row[start], row[next])) ++next;
    *html += "<span class=\"" + ColorClasses(row[start]) + "\">";
    for (std::size_t i = start; i < next; ++i) {
      AppendEscaped(platform::Cp437Glyph(static_cast<unsigned char>(row[i].character)), html);
    }
    *html += "</span>";
    start = next;
  }
}

bool IsBlank(const PageRow& row, const PageCell& fill) {
  for (const PageCell& cell : row) {
    if (cell.character != ' ' || cell.background != fill.background) return false;
  }
  return true;
}

// Rows below the last one that shows anything are empty space on a web
// page; one row stays, so an empty page still shows.
std::size_t ShownRows(const ScreenPage& page) {
  std::size_t rows = page.rows.size();
  while (rows > 1 && IsBlank(page.rows[rows - 1], page.fill)) --rows;
  return rows;
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The text inside the first header box of the page: the rows that begin
// with the box's side under its top-left corner, from inside one side to
// the next. Empty when the page has no such box.
std::string HeaderBoxText(const ScreenPage& page) {
  std::string title;
  for (std::size_t r = 0; r < page.rows.size(); ++r) {
    std::string text;
    for (const PageCell& cell : page.rows[r]) text += cell.character;
    const std::size_t corner = text.find_first_not_of(' ');
    if (corner == std::string::npos) continue;
    if (text[corner] != kBoxTopLeft) return {};
    for (std::size_t inside = r + 1; inside < page.rows.size(); ++inside) {
      text.clear();
      for (const PageCell& cell : page.rows[inside]) text += cell.character;
      if (text[corner] != kBoxSide) break;
      const std::size_t other_side = text.find(kBoxSide, corner + 1);
      const std::string_view line = Trimmed(std::string_view(text).substr(
          corner + 1, other_side == std::string::npos ? std::string::npos : other_side - corner - 1));
      if (line.empty()) continue;
      if (!title.empty()) title += ' ';
      title += line;
    }
    return title;
  }
  return {};
}

void AppendTitle(const std::vector<ScreenPage>& pages, std::string_view file_name,
                 std::string* html) {
  const std::string box_text = pages.empty() ? std::string() : HeaderBoxText(pages.front());
  if (!box_text.empty()) {
    for (char c : box_text) {
      AppendEscaped(platform::Cp437Glyph(static_cast<unsigned char>(c)), html);
    }
    return;
  }
  for (char c : file_name) {
    const bool printable = c >= kFirstPrintable && c <= kLastPrintable;
    AppendEscaped(printable ? std::string_view(&c, 1) : "?", html);
  }
}

}  // namespace

std::string HtmlPage(const std::vector<DisplayEvent>& events, std::string_view file_name) {
  const std::vector<ScreenPage> pages = LayOutPages(events);
  std::string html =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\" />\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n"
      "<title>";
  AppendTitle(pages, file_name, &html);
  html += "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n";
  const std::string page_count = std::to_string(pages.size());
  for (std::size_t number = 1; number <= pages.size(); ++number) {
    const ScreenPage& page = pages[number - 1];
    html += "<p class=\"label\">page ";
    html += std::to_string(number);
    html += " of " + page_count + "</p>\n";
    // No line end straight after <pre>: HTML would drop it, XML would not.
    html += "<pre class=\"page b";
    html += std::to_string(page.fill.background & kColorMask);
    html += "\">";
    for (std::size_t r = 0; r < ShownRows(page); ++r) {
      if (r > 0) html += '\n';
      AppendRow(page.rows[r], page.fill, &html);
    }
    html += "</pre>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace viewer

#include "viewer/html_page.h"

#include <array>

#include "platform/posix/cp437.h"
#include "viewer/screen_pages.h"

namespace viewer {

namespace {

constexpr int kColorCount = 16;
constexpr int kColorMask = 15;
// The console's blinking forms are the colours plus 16.
constexpr int kBlinkingForm = 16;
constexpr char kFirstPrintable = ' ';
constexpr char kLastPrintable = '~';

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

std::string StyleSheet() {
  std::string css =
      "body{background:#1c1c1c;margin:1em}\n"
      ".page{font-family:monospace;font-size:16px;line-height:1.25;width:80ch;"
      "margin:0 auto 1em auto;padding:0;overflow:hidden}\n"
      ".page span{display:inline-block}\n"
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

std::string ColorClasses(const PageCell& cell) {
  std::string classes = "f" + std::to_string(cell.foreground & kColorMask) + " b" +
                        std::to_string(cell.background & kColorMask);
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

}  // namespace

std::string HtmlPage(const std::vector<DisplayEvent>& events, std::string_view title) {
  std::string html =
      "<!DOCTYPE html>\n"
      "<html lang=\"en\">\n"
      "<head>\n"
      "<meta charset=\"utf-8\" />\n"
      "<title>";
  for (char c : title) {
    const bool printable = c >= kFirstPrintable && c <= kLastPrintable;
    AppendEscaped(printable ? std::string_view(&c, 1) : "?", &html);
  }
  html += "</title>\n<style>\n" + StyleSheet() + "</style>\n</head>\n<body>\n";
  for (const ScreenPage& page : LayOutPages(events)) {
    // No line end straight after <pre>: HTML would drop it, XML would not.
    html += "<pre class=\"page b" + std::to_string(page.fill.background & kColorMask) + "\">";
    for (std::size_t r = 0; r < page.rows.size(); ++r) {
      if (r > 0) html += '\n';
      AppendRow(page.rows[r], page.fill, &html);
    }
    html += "</pre>\n";
  }
  html += "</body>\n</html>\n";
  return html;
}

}  // namespace viewer

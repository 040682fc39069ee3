// The display-code parser with the plain and HTML writers, on any bytes.
// The events keep to their contract, the plain text is valid UTF-8 holding
// every text event in order, and the web page stays well-formed: every tag
// closed, every "&" an entity, one label per page.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/cp437.h"
#include "viewer/display_codes.h"
#include "viewer/html_page.h"
#include "viewer/plain_text.h"

namespace {

// Counts non-overlapping occurrences by resuming after each match: "aaa" holds "aa" once. The
// pieces passed are never empty.
std::size_t Count(std::string_view text, std::string_view piece) {
  std::size_t count = 0;
  for (std::size_t at = text.find(piece); at != std::string_view::npos;
       at = text.find(piece, at + piece.size())) {
    ++count;
  }
  return count;
}

// Every '&' must start one of these four entities; any other text after it fails the check.
bool EntitiesOnly(std::string_view html) {
  for (std::size_t at = html.find('&'); at != std::string_view::npos; at = html.find('&', at + 1)) {
    const std::string_view rest = html.substr(at);
    if (!rest.starts_with("&amp;") && !rest.starts_with("&lt;") && !rest.starts_with("&gt;") &&
        !rest.starts_with("&quot;")) {
      return false;
    }
  }
  return true;
}

bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the length: 0xC3 >> 5 is 6 (two bytes), 0xE2 >> 4 is 0xE (three), 0xF0
    // >> 3 is 0x1E (four). Stray continuation bytes and 0xF8 and above give 0.
    const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                             : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Each continuation byte must be 10xxxxxx, that is 0x80 to 0xBF.
      if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
    }
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<viewer::DisplayEvent> events = viewer::TokenizeDisplay(bytes);

  // Starting at the file's first byte and moving to each text event's end makes the events
  // non-overlapping and in file order.
  const char* previous_end = bytes.data();
  for (const viewer::DisplayEvent& event : events) {
    if (event.kind == viewer::DisplayEventKind::kColor) {
      // Foreground must be 0 to 31 and background 0 to 15.
      FUZZ_CHECK(event.foreground >= 0 && event.foreground < 32 && event.background >= 0 &&
                     event.background < 16,
                 "colour " + std::to_string(event.foreground) + "/" +
                     std::to_string(event.background));
    }
    if (event.kind != viewer::DisplayEventKind::kText) continue;
    FUZZ_CHECK(!event.text.empty(), "an empty text event");
    FUZZ_CHECK(event.text.find_first_of("\r\n") == std::string_view::npos,
               "a line end inside a text event");
    // Text events point into the file, in its order.
    FUZZ_CHECK(event.text.data() >= previous_end &&
                   event.text.data() + event.text.size() <= bytes.data() + bytes.size(),
               "a text event outside the file or out of order");
    previous_end = event.text.data() + event.text.size();
  }

  const std::string plain = viewer::PlainText(events);
  FUZZ_CHECK(ValidUtf8(plain), "the plain text is not UTF-8");
  std::size_t at = 0;
  for (const viewer::DisplayEvent& event : events) {
    if (event.kind != viewer::DisplayEventKind::kText) continue;
    const std::string shown = platform::Cp437ToUtf8(event.text);
    // Searching from the end of the previous match requires the texts in order; other output may
    // sit between them.
    at = plain.find(shown, at);
    FUZZ_CHECK(at != std::string::npos, "text missing from the plain text: " + shown);
    at += shown.size();
  }

  const std::string html = viewer::HtmlPage(events, bytes);
  const std::string_view body = std::string_view(html).substr(html.find("<body>"));
  FUZZ_CHECK(Count(body, "<span") == Count(body, "</span>"), "unbalanced spans");
  FUZZ_CHECK(Count(body, "<pre") == Count(body, "</pre>"), "unbalanced pages");
  // Every page (one <pre>) needs exactly one label paragraph.
  FUZZ_CHECK(Count(body, "<p class=\"label\">") == Count(body, "<pre"), "a page without a label");
  // Each span, page and label adds one '<' for opening and one for closing. Only three other tags
  // may appear after the <body> mark, <body> itself among them.
  FUZZ_CHECK(Count(body, "<") == 2 * (Count(body, "<span") + Count(body, "<pre") +
                                      Count(body, "<p class")) + 3,
             "markup that the writer did not make");
  FUZZ_CHECK(EntitiesOnly(html), "a bare &");
  return 0;
}

/*
 * Turns events into UTF-8 text, converting each run from code page 437 and writing line ends as LF
 * and lone CRs as CR, while colours, clears and pauses add nothing.
 */
#include "viewer/plain_text.h"

#include "platform/cp437.h"

namespace viewer {

std::string PlainText(const std::vector<DisplayEvent>& events) {
  std::string text;
  for (const DisplayEvent& event : events) {
    switch (event.kind) {
      case DisplayEventKind::kText: text += platform::Cp437ToUtf8(event.text); break;
      case DisplayEventKind::kLineEnd: text += '\n'; break;
      case DisplayEventKind::kCarriageReturn: text += '\r'; break;
      case DisplayEventKind::kColor:
      case DisplayEventKind::kClearScreen:
      case DisplayEventKind::kMore: break;
    }
  }
  return text;
}

}  // namespace viewer

#include "sort/help_screen.h"

#include "sort/messages.h"

namespace sort {
namespace {

// Issues messages from `first` on as long as each is an ordinary line; returns
// the number after the last one issued and its severity in `*severity`.
int issue_until_mark(int first, Messages& messages, int* severity) {
  int number = first;
  do {
    *severity = messages.issue_help_line(number++);
  } while (*severity == 0 && number < kMessageCount);
  return number;
}

}  // namespace

int help_screen(Messages& messages, platform::Console& console) {
  if (!messages.has_stream()) return kExitHelpOrParameters;
  int number = message_number(MessageId::kHelpFirstLine);
  int severity = 0;
  while (number < kMessageCount) {
    number = issue_until_mark(number, messages, &severity);
    if (severity == kEndOfHelp) break;
    if (severity == kHelpPageBreak && messages.stream_is_console()) {
      messages.issue_message(MessageId::kMorePrompt);
      console.ReadKey();
      int header_severity = 0;
      issue_until_mark(message_number(MessageId::kHelpFirstLine), messages, &header_severity);
    }
  }
  return kExitHelpOrParameters;
}

}  // namespace sort

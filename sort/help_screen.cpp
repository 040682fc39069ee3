#include "sort/help_screen.h"

#include "sort/messages.h"

namespace sort {
namespace {

constexpr int kMessageMorePrompt = 24;
constexpr int kMessageFirstHelpLine = 60;

// Issues messages from `first` on as long as each is an ordinary line; returns
// the number after the last one issued and its severity in `*severity`.
int issue_until_mark(int first, Messages& messages, int* severity) {
  int number = first;
  do {
    *severity = messages.issue_message(number++);
  } while (*severity == 0 && number < kMessageCount);
  return number;
}

}  // namespace

int help_screen(const SortParameters& parameters, Messages& messages,
                platform::Console& console) {
  if (parameters.message_stream == nullptr) return kExitHelpOrParameters;
  int number = kMessageFirstHelpLine;
  int severity = 0;
  while (number < kMessageCount) {
    number = issue_until_mark(number, messages, &severity);
    if (severity == kEndOfHelp) break;
    if (severity == kHelpPageBreak && parameters.message_stream_is_console) {
      messages.issue_message(kMessageMorePrompt);
      console.ReadKey();
      int header_severity = 0;
      issue_until_mark(kMessageFirstHelpLine, messages, &header_severity);
    }
  }
  return kExitHelpOrParameters;
}

}  // namespace sort
